/*
 * Writes the presenter record, which carries the presenter's identity and address and the two
 * totals of the run. The three exporters only choose the layout; one helper opens the presenter's
 * value as slots, fills the fields and returns the line. The slots are those of the declarant
 * form, as the presenter's table has the same positions.
 */
#include "engine/RegistroPresentador.h"

#include "data/CodigoProvinciaPropia.h"
#include "engine/EscritorRegistro.h"
#include "engine/RanurasCarga.h"
#include "engine/ValoresRegistro.h"
#include "engine/layouts/DisenoPresentador.h"

namespace tesmarn {

using R = ranuras::Declarante;

namespace {

// The postal code from the province's digits and the last three digits. Both
// are read as numbers and put in their places, so that a province "1" or last
// digits "5" still give 01005 rather than a shifted code.
qint64 codigoPostal(Ranuras p)
{
    const qint64 provincia = NumeroOCero(p[R::CodProvincia], "CP");
    const qint64 ultimos = NumeroOCero(p[R::CodPostal], "CP");
    // Each part must fit its own digits. Without the upper limit, last digits of 1000 would carry
    // into the province: 28 and 1000 would give 29000.
    if (provincia < 0 || provincia > 99 || ultimos < 0 || ultimos > 999) {
        throw automation::Error(automation::ErrorNumber::Overflow, QStringLiteral("Tesmarn"),
                                QStringLiteral("El código postal %1-%2 no cabe en el campo CP (5 posiciones).")
                                    .arg(provincia)
                                    .arg(ultimos));
    }
    // Province 1 and last digits 5 give the number 1005; the leading zero of 01005 belongs to the
    // width of the field, not to this value.
    return provincia * 1000 + ultimos;
}

QString presentador(const DisenoRegistro& diseno, const automation::Variant& buffer, qint32 declarantes,
                    qint32 registros, qint32 ejercicio)
{
    // Has to come first, since every read below goes by slot position.
    const Ranuras p = RanurasDe(buffer, R::Cuenta, "del presentador");
    EscritorRegistro w(diseno);
    w.Numero("Ejercicio", ejercicio);
    // The province code is the program's own constant; the presenter's province slot is used only
    // for the postal code.
    w.Numero("CodProv", NumeroEstricto(automation::Variant(CodigoProvinciaPropia), "CodProv"));
    w.Texto("NIF", TextoDe(p[R::Nif]));
    w.Texto("Nombre", TextoDe(p[R::Nombre]));
    w.Texto("Siglas", TextoDe(p[R::Via]));
    w.Texto("Domicilio", TextoDe(p[R::Domicilio]));
    w.Numero("Numero", NumeroOCero(p[R::Numero], "Numero"));
    w.Numero("CP", codigoPostal(p));
    w.Texto("Municipio", TextoDe(p[R::Municipio]));
    w.Numero("Prefijo", NumeroOCero(p[R::Prefijo], "Prefijo"));
    w.Numero("Telefono", NumeroLeniente(p[R::Telefono], "Telefono"));
    // Both totals are written as the caller gives them, so they must be final before this record
    // is made.
    w.Numero("NumDeclarantes", declarantes);
    w.Numero("NumRegistros", registros);
    return w.Linea();
}

} // namespace

QString ExportarReg0_2007(const automation::Variant& vBufferPresentador, qint32 lngNoTotalDtes, qint32 lngNoTotalDos,
                          qint32 lngEjercicio)
{
    return presentador(disenos::Presentador2007, vBufferPresentador, lngNoTotalDtes, lngNoTotalDos, lngEjercicio);
}

QString ExportarReg0_2011(const automation::Variant& vBufferPresentador, qint32 lngNoTotalDtes, qint32 lngNoTotalDos,
                          qint32 lngEjercicio)
{
    return presentador(disenos::Presentador2011, vBufferPresentador, lngNoTotalDtes, lngNoTotalDos, lngEjercicio);
}

QString ExportarReg0_2014(const automation::Variant& vBufferPresentador, qint32 lngNoTotalDtes, qint32 lngNoTotalDos,
                          qint32 lngEjercicio)
{
    return presentador(disenos::Presentador2014, vBufferPresentador, lngNoTotalDtes, lngNoTotalDos, lngEjercicio);
}

} // namespace tesmarn
