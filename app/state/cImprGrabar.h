#pragma once

#include "platform/automation/Variant.h"

#include <QString>

#include <cstdint>
#include <functional>

class QByteArray;
class QIODevice;

namespace ulmora {

// The run state of a print, record or submission run.
class cImprGrabar
{
public:
    static cImprGrabar& instancia();

    std::int32_t CodDecla = 0;
    std::int32_t Ejercicio = 0;
    QString Moneda;
    // The run's declarant keys, a one-dimensional list from index 0.
    automation::Variant vBufferDeclarantes;
    std::int32_t ProcImprimir = 0; // 1 when started from the declarations screen
    std::int32_t TipoEnvio = 0;    // 0 print/record, 1 submission without certificate, 2 with
    std::int32_t IndCol = 0;       // 1 collective run
    bool UnDte = false;            // the run admits one declarant only
    QString Referencia;            // of the last accepted direct submission
    std::int32_t NoTotalDeclarados = 0;
    // Parties and leases of the declarant being written; while the official
    // form is printed, the run's running count for the presenter's sheet.
    std::int32_t NoTotalDeclArren = 0;
    QString FechaPresentacion;  // as typed, in the layout of the language
    std::int32_t Persona = 0;   // 1 while the presenter's sheet is drawn
    std::int32_t Impreso = 0;   // 0 label, 1 draft, 2 interested party's copy, 3 administration's

    // Declarants with a declaration of that year and currency (key, NIF,
    // name), ordered by NIF; Null when none. Year 0 with a blank currency
    // asks for the latest, which comes back in both arguments.
    automation::Variant ObtenerDeclarantes(std::int32_t& lngEjercicio, QString& strMoneda);
    // Year 0 and no currency; nothing else of the run.
    void InicializarDatos();
    // Parties plus leases of the run's declarants into NoTotalDeclarados.
    void TotalDeclarados();
    // Writes the run's submission file to cSelFichero.RutaFichero; true when
    // every declarant was written. The file appears under its name only when
    // complete: a stopped or failed run leaves any earlier file of that name
    // as it was.
    bool GrabarDeclaraciones();
    // Writes the declarants file of the run's declarants.
    void ExportarDte();

    // The comma-joined keys of vBufferDeclarantes, as the library counts them.
    QString ListaClaves() const;

    // Writes a block of whole lines' bytes to the recording's temporary file;
    // tests put a writer here that fails as a full disk does.
    using EscribirBytes = std::function<bool(QIODevice& destino, const QByteArray& bytes)>;
    EscribirBytes escribirBytes;

private:
    cImprGrabar() = default;
};

} // namespace ulmora
