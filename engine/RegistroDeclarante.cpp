/*
 * Writes the declarant record, a short header followed by a count and an amount for each key
 * group. GruposClave collects those pairs from a totals table into arrays indexed by key letter,
 * and the exporters go through them in the same order. The 2007 and 2008 exporters share one
 * layout and may convert pesetas; the 2011 and 2014 ones share a helper that writes signed
 * amounts.
 */
#include "engine/RegistroDeclarante.h"

#include "engine/EscritorRegistro.h"
#include "engine/RanurasCarga.h"
#include "engine/layouts/DisenoDeclarante.h"

namespace tesmarn {

using R = ranuras::Declarante;

namespace {

// Position k must stand for the same group here, in NombresImporte and in the arrays of
// GruposClave: 0 for A up to 4 for E.
constexpr const char* NombresNum[5] = {"NumA", "NumB", "NumC", "NumD", "NumE"};
constexpr const char* NombresImporte[5] = {"ImporteA", "ImporteB", "ImporteC", "ImporteD", "ImporteE"};

void cabecera(EscritorRegistro& w, Ranuras d, qint32 ejercicio)
{
    ComprobarRanuras(d, R::Cuenta, "del declarante");
    w.Numero("Ejercicio", ejercicio);
    w.Numero("CodProv", NumeroEstricto(d[R::CodProvincia], "CodProv"));
    w.Texto("NIF", TextoDe(d[R::Nif]));
    w.Texto("Nombre", TextoDe(d[R::Nombre]));
}

// Before 2011: no sign column; a peseta total is converted once, as a whole.
QString hasta2010(Ranuras d, const GruposClave& t, const QString& moneda, qint32 ejercicio)
{
    EscritorRegistro w(disenos::Declarante2007);
    cabecera(w, d, ejercicio);
    const bool pesetas = EsMonedaPeseta(moneda);
    for (int k = 0; k < 5; ++k) {
        w.Numero(NombresNum[k], t.numero[k]);
        w.Numero(NombresImporte[k], pesetas ? PesetasAEuros(t.importe[k]) : t.importe[k]);
    }
    return w.Linea();
}

QString desde2011(const DisenoRegistro& diseno, Ranuras d, const GruposClave& t, qint32 ejercicio)
{
    EscritorRegistro w(diseno);
    cabecera(w, d, ejercicio);
    for (int k = 0; k < 5; ++k) {
        w.Numero(NombresNum[k], t.numero[k]);
        w.ImporteConSigno(NombresImporte[k], t.importe[k]);
    }
    return w.Linea();
}

} // namespace

void GruposClave::Anotar(const QString& clave, qint64 numeroDeClave, qint64 importeDeClave)
{
    const QString k = clave.toUpper();
    // The arrays have five places, so anything but a single letter A to E must leave before the
    // index is worked out. A "c" becomes "C" and gives index 2; "F", "AB" or an empty key changes
    // nothing.
    if (k.size() != 1 || k.front() < QLatin1Char('A') || k.front() > QLatin1Char('E'))
        return;
    const int i = k.front().unicode() - 'A';
    numero[std::size_t(i)] = numeroDeClave;
    importe[std::size_t(i)] = importeDeClave;
}

GruposClave GruposClave::DeTotales(const automation::Variant& totalesClave)
{
    GruposClave grupos;
    // Without a table all the groups stay at zero, and a record can still be written from them.
    if (!totalesClave.isArray())
        return grupos;
    // Columns are the first dimension and rows the second, with the upper bound included. A table
    // whose bound is below 1 leaves the zeros.
    for (int fila = 1; fila <= totalesClave.ubound(2); ++fila) {
        using C = ColumnasTotalesClave;
        // Both numbers are read before Anotar looks at the key, so even a row whose key belongs to
        // no group goes through NumeroEstricto.
        grupos.Anotar(TextoDe(totalesClave.at(C::Clave, fila)),
                      NumeroEstricto(totalesClave.at(C::Numero, fila), "NumClave"),
                      NumeroEstricto(totalesClave.at(C::Importe, fila), "ImporteClave"));
    }
    return grupos;
}

QString ExportarReg1_2007(Ranuras declarante, const GruposClave& totales, const QString& moneda, qint32 ejercicio)
{
    return hasta2010(declarante, totales, moneda, ejercicio);
}

QString ExportarReg1_2008(Ranuras declarante, const GruposClave& totales, const QString& moneda, qint32 ejercicio)
{
    return hasta2010(declarante, totales, moneda, ejercicio);
}

QString ExportarReg1_2011(Ranuras declarante, const GruposClave& totales, const QString&, qint32 ejercicio)
{
    return desde2011(disenos::Declarante2011, declarante, totales, ejercicio);
}

QString ExportarReg1_2014(Ranuras declarante, const GruposClave& totales, const QString&, qint32 ejercicio)
{
    return desde2011(disenos::Declarante2014, declarante, totales, ejercicio);
}

} // namespace tesmarn
