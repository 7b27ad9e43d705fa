/*
 * Writes a lease as one record line, in the layout of the exporter called. A shared step checks
 * both slot lists and puts every field but the amount, then the exporter adds the amount and takes
 * the finished line from the writer. The three exporters before 2014 differ only in the layout
 * they pass on; the 2014 one writes a signed amount.
 */
#include "engine/RegistroArrendamiento.h"

#include "engine/EscritorRegistro.h"
#include "engine/RanurasCarga.h"
#include "engine/layouts/DisenoArrendamiento.h"

namespace tesmarn {

using A = ranuras::Arrendamiento;
using R = ranuras::Declarante;

namespace {

// Every field but the amount; the country field is fixed by the layout.
void campos(EscritorRegistro& w, qint32 ejercicio, Ranuras a, Ranuras d)
{
    // Both counts are checked before the first read, because the slots below are taken by fixed
    // position.
    ComprobarRanuras(a, A::Cuenta, "del arrendamiento");
    ComprobarRanuras(d, R::Cuenta, "del declarante");
    w.Numero("Ejercicio", ejercicio);
    // This is the declarant's province; "Prov" further down is the one of the lease itself.
    w.Numero("CodProv", NumeroEstricto(d[R::CodProvincia], "CodProv"));
    w.Texto("NIFDeclarante", TextoDe(d[R::Nif]));
    w.Texto("NIFPRE", TextoDe(a[A::Nifa]));
    w.Texto("Nombre", TextoDe(a[A::Razon]));
    w.Numero("Prov", NumeroEstricto(a[A::Provi], "Prov"));
    w.Texto("Municipio", TextoDe(a[A::Municipioa]));
    w.Texto("RefCat", TextoDe(a[A::Refcat]));
    w.Texto("Via", TextoDe(a[A::Viaa]));
    w.Texto("Domicilio", TextoDe(a[A::Domicilioa]));
    w.Numero("Numero", NumeroOCero(a[A::Numeroa], "Numero"));
    w.Texto("Escalera", TextoDe(a[A::Escaleraa]));
    w.Texto("Piso", TextoDe(a[A::Pisoa]));
    w.Texto("Puerta", TextoDe(a[A::Puertaa]));
}

// Before 2014: no sign column; a peseta amount is converted to euros.
QString hasta2013(const DisenoRegistro& diseno, qint32 ejercicio, Ranuras a, Ranuras d, const QString& moneda)
{
    EscritorRegistro w(diseno);
    campos(w, ejercicio, a, d);
    const qint64 importe = NumeroOCero(a[A::Importe], "Importe");
    w.Numero("Importe", EsMonedaPeseta(moneda) ? PesetasAEuros(importe) : importe);
    return w.Linea();
}

} // namespace

QString ExportarReg3_2007(qint32 ejercicio, Ranuras a, Ranuras d, const QString& moneda)
{
    return hasta2013(disenos::Arrendamiento2007, ejercicio, a, d, moneda);
}

QString ExportarReg3_2008(qint32 ejercicio, Ranuras a, Ranuras d, const QString& moneda)
{
    return hasta2013(disenos::Arrendamiento2008, ejercicio, a, d, moneda);
}

QString ExportarReg3_2011(qint32 ejercicio, Ranuras a, Ranuras d, const QString& moneda)
{
    return hasta2013(disenos::Arrendamiento2011, ejercicio, a, d, moneda);
}

// The currency stays in the signature, unnamed, so that the four exporters can be called alike.
QString ExportarReg3_2014(qint32 ejercicio, Ranuras a, Ranuras d, const QString&)
{
    EscritorRegistro w(disenos::Arrendamiento2014);
    campos(w, ejercicio, a, d);
    // The amount keeps its sign up to the writer and goes out without any conversion.
    w.ImporteConSigno("Importe", NumeroLeniente(a[A::Importe], "Importe"));
    return w.Linea();
}

} // namespace tesmarn
