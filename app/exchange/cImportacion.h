#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace ulmora {

class FicheroErroresImportacion;

// The kind of an imported line, by the library's numbers (its Sujeto): the
// file's record type 0 or 1, a party or a lease line, or no record at all.
enum TipoLinea : std::int32_t {
    LineaTipo0 = 0,
    LineaDeclarante = 1,
    LineaDeclarado = 3,
    LineaArrendamiento = 4,
    LineaNoRegistro = 5,
};

// The outcome of an imported line, by the library's numbers (its Resultado).
enum ResultadoLinea : std::int32_t {
    LineaImportada = 0,
    LineaSustituida = 1,    // an existing declarant overwritten
    LineaIgnorada = 2,      // left out: not overwritten, or not of the kinds imported
    LineaConFallos = 3,     // its fields broke the rules
    LineaRechazada = 4,     // its declaration exists already, or was rejected
    LineaCaracteres = 6,    // characters the file may not hold
};

// The state of an import run, carried from one line to the next: each line
// goes to a fresh library import object that is handed this state and
// answers it back. One instance for the whole program.
class cImportacion
{
public:
    static cImportacion& instancia();

    bool RecDeclaracion = false;  // the current declaration is rejected
    // The last line of importOpeArr was refused because its declaration is
    // no longer stored (another copy of the program deleted it).
    bool DeclaracionPerdida = false;
    bool Convertir = false;       // amounts that follow are pesetas
    std::int32_t ImpAct = 0;      // kind of the last line (TipoLinea)
    std::int32_t ResultImp = 0;   // outcome of the last line (ResultadoLinea)
    std::int32_t CodDecla = 0;    // the current or target declaration
    bool Estatal = false;         // lines are in the state agency's format

    // What every run starts from: no declaration, nothing rejected, no
    // conversion and no outcome carried from an earlier run.
    void IniciarEjecucion();

    // One line of a declarants file. An existing declarant is overwritten
    // only when the user says so; once the user stopped the question, the
    // last answer given stands for the rest of the run.
    void ImportarDtes(const QString& strLineaLectura, FicheroErroresImportacion& fichero, std::int32_t intLineaError);
    // One line of a submission file (or a state-format file).
    void importSoporte(const QString& strLineaLectura, FicheroErroresImportacion& fichero,
                       std::int32_t intLineaError);
    // One line of a submission file into the declaration CodDecla: parties
    // (ArrOpe 0), leases (1) or both (2).
    void importOpeArr(const QString& strLineaLectura, FicheroErroresImportacion& fichero,
                      std::int32_t intLineaError, std::int32_t ArrOpe);

    // The record kind a state-format line will have once converted: "1",
    // "2", "3" or empty.
    static QString ConvertirLinea(const QString& linea);

    // The overwrite question (message, title), answering 1 Aceptar or 2
    // Cancelar. The program's message box unless a test replaces it.
    using Pregunta = std::function<std::int16_t(const QString&, const QString&)>;
    static Pregunta FijarPregunta(Pregunta pregunta);

private:
    cImportacion() = default;

    std::int16_t m_ultimaRespuesta = 0; // last overwrite answer of the run
};

} // namespace ulmora
