#pragma once

#include "platform/automation/Variant.h"

#include <QString>

#include <cstdint>

class QWidget;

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

    // Year 0 and no currency; nothing else of the run.
    void InicializarDatos();
    // Parties plus leases of the run's declarants into NoTotalDeclarados.
    void TotalDeclarados();
    // Writes the run's submission file to cSelFichero.RutaFichero; `completo`
    // is true when every declarant was written.
    void GrabarDeclaraciones(QWidget* pantalla, bool& completo);
    // Writes the declarants file of the run's declarants.
    void ExportarDte();

private:
    cImprGrabar() = default;
};

} // namespace ulmora
