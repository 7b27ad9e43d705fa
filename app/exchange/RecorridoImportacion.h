#pragma once

#include "exchange/FicheroErroresImportacion.h"
#include "exchange/LectorLineas.h"
#include "exchange/cImportacion.h"

#include "platform/automation/Object.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace automation {
class Error;
}

namespace ulmora {

// Which file an import screen reads.
enum class TipoImportacion {
    Soporte,     // submission file, all its records
    Declarantes, // declarants file
    OpeArr,      // parties and leases of a submission file into one declaration
};

// Rows and columns of an import screen's counters.
enum FilaImportacion { FilaDte = 0, FilaOpe = 1, FilaArr = 2 };
enum ColumnaImportacion { ColImp = 0, ColSus = 1, ColIgn = 2, ColErr = 3, ColTotal = 4 };

struct ContadoresImportacion
{
    std::array<std::array<std::int32_t, 5>, 3> celdas{};
    std::int32_t total = 0;

    std::int32_t at(FilaImportacion f, ColumnaImportacion c) const { return celdas[f][c]; }
};

// The pre-count of a file, for the bars' maxima.
struct RecuentoLineas
{
    std::int32_t total = 0;
    std::int32_t declarantes = 0;
    std::int32_t declarados = 0;
    std::int32_t arrendamientos = 0;
};

// Called after each block of the file is read; false stops the reading.
using SeguirLectura = std::function<bool()>;

// The kind of a line as the library takes it: by its first character, or
// with `estatal` by the state agency's record and sheet letter.
TipoLinea TipoDeLinea(const QString& linea, bool estatal);

// Counts the lines of a file by kind; with `estatal` the kinds are those of
// the converted lines.
RecuentoLineas ContarLineas(const QString& ruta, bool estatal, const SeguirLectura& seguir = {});

// A look at a submission file: its first party or lease line carries the
// state format's "D" or "I" in column 76.
bool PareceFormatoEstatal(const QString& ruta);

// One import run: the file, the error file, the outside text checker and
// the counters. The screen calls Paso() until it answers false, with the
// window's events in between, and Terminar() at the end (also after an
// error or a cancel).
class RecorridoImportacion
{
public:
    // Opens the file and creates the error file; an error is raised when
    // either cannot be opened. For OpeArr, `declaracion` is the declaration
    // every line goes into, fixed for the whole run.
    // `seguir` is called between blocks of the file, also inside one long
    // line; false ends the run as if the file ended.
    RecorridoImportacion(TipoImportacion tipo, const QString& ruta, std::int32_t arrOpe = 2,
                         std::int32_t declaracion = 0, const SeguirLectura& seguir = {});
    ~RecorridoImportacion();

    // Imports the next line; false when the file has no more. A line longer
    // than any record is not imported: it is one faulty line of the error
    // file, and the run goes on at the next line. A line whose import fails
    // (a full disk, say) stops the run: it counts among the erroneous of its
    // kind, the error file tells it, and the error is raised again.
    bool Paso();
    void Terminar();

    const ContadoresImportacion& contadores() const { return m_contadores; }
    std::int32_t lineas() const { return m_linea; }
    // Some character was replaced by an asterisk.
    bool asteriscos() const { return m_asteriscos; }
    // The error file has something worth reading.
    bool hayErrores() const;

    // The line whose import stopped the run: its number, what it says (the
    // kind of record and why, in the program's language) and whether the
    // system refused a file (a full disk, a permission).
    struct Fallo
    {
        std::int32_t linea = 0;
        QString texto;
        bool sistema = false;
    };
    const std::optional<Fallo>& fallo() const { return m_fallo; }

    // Why the import of a line of kind `tipo` failed with `e`.
    static Fallo DescribirFallo(std::int32_t tipo, const automation::Error& e);

    // Where one line of kind `impAct` and outcome `resultado` counts.
    static void Contar(TipoImportacion tipo, std::int32_t impAct, std::int32_t resultado, ContadoresImportacion& c);

private:
    TipoImportacion m_tipo;
    std::int32_t m_arrOpe;
    std::int32_t m_declaracion;
    // The declaration of an OpeArr run is gone: the run stops, telling it.
    [[noreturn]] void DetenerSinDeclaracion();
    std::unique_ptr<LectorLineas> m_lector;
    FicheroErroresImportacion m_errores;
    automation::Object m_comprobador;
    ContadoresImportacion m_contadores;
    std::int32_t m_linea = 0;
    bool m_asteriscos = false;
    bool m_noRegistro = false;
    bool m_dteConFallo = false;
    std::optional<Fallo> m_fallo;
};

} // namespace ulmora
