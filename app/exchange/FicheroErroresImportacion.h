#pragma once

#include "platform/automation/Variant.h"

#include <QString>

#include <cstdint>

namespace ulmora {

// The import error file "347_ErrImp.txt" of the working folder: the errors
// of the last run only, Windows-1252 with CR LF line ends. It is created
// afresh by each run (an old file, or a link left in its place, is removed
// first), so a run never writes through a link into another file.
// "Linea" or "Lerroa": how the error file and the import messages name a
// line of the imported file.
QString PalabraLinea();

class FicheroErroresImportacion
{
public:
    FicheroErroresImportacion() = default;
    ~FicheroErroresImportacion();
    FicheroErroresImportacion(const FicheroErroresImportacion&) = delete;
    FicheroErroresImportacion& operator=(const FicheroErroresImportacion&) = delete;

    static QString Ruta();

    // Creates the file empty; raises an error when it cannot.
    void Abrir();
    void Cerrar();
    bool abierto() const { return m_fd >= 0; }

    // One line per entry of a (0 To 1, 0 To n) error list, in its order;
    // nothing for a list that is not an array.
    void EscribirErroresImportacion(const automation::Variant& lista, std::int32_t linea, const QString& prefijo);
    // The line of a line that is not a record.
    void EscribirNoRegistro(std::int32_t linea);
    // The line of a line whose import failed, with why.
    void EscribirFallo(std::int32_t linea, const QString& motivo);

    // The text of the error lines, without writing them (what the file gets).
    static QString LineasErrores(const automation::Variant& lista, std::int32_t linea, const QString& prefijo);

private:
    void escribir(const QString& texto);

    int m_fd = -1;
};

} // namespace ulmora
