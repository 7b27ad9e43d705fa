#pragma once

#include "platform/automation/Variant.h"

namespace tesmarn {

// The table TDeclaraciones: one declarant's declaration of one year.
class cTDeclaraciones
{
public:
    QString SQL_MAX;
    qint32 datTDeclaraciones_CodDecla = 0;
    qint32 datTDeclaraciones_CodDecr = 0;
    qint32 datTDeclaraciones_Ejercicio = 0;
    QString datTDeclaraciones_Moneda;

    // The declarant's declarations by year: (coddecla, ejercicio, moneda,
    // parties, leases) in rows 1 to N, values keeping their types; Null when none.
    automation::Variant ObtenerDeclaraciones();
    // The key of the declarant's declaration of the year, 0 when none.
    qint32 ObtenerDeclaracion();
    // A new declaration for the declarant of CodDecla, with Ejercicio and
    // Moneda; answers its key. A source key without a row is an error.
    qint32 DuplicarDeclaracion();
    // The currency of the source read by the last DuplicarDeclaracion.
    const QString& MonedaOrigen() const { return m_monedaOrigen; }
    // Inserts (CodDecr, Ejercicio, Moneda) and answers the new key.
    qint32 Insertar();
    // Every declaration of the declarant with its parties and leases.
    bool BorrarTodas(qint32 lngDeclarante);
    // The declaration CodDecla with its parties and leases.
    bool Borrar();
    qint32 Seleccion_MAX();
    automation::Variant MaxEjerMon(bool blnSoloEuros, qint16 intEjerMin = 0);
    QString ObtenerMonedaDcion();
    qint32 ObtenerEjercicio();

private:
    qint32 ContarDeclarados(qint32 coddecla);
    qint32 ContarArrendamientos(qint32 coddecla);

    QString m_monedaOrigen;
};

} // namespace tesmarn
