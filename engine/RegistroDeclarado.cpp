/*
 * Writes a declared party as one record line, in one of three layouts. Each exporter opens a
 * writer on its layout, lets the shared header step check the slots and put the common fields, and
 * then adds the key, country, amounts and marks in the form its years need. The operation key
 * passes through one check in all three, and a key that fails it throws, so no line is returned.
 */
#include "engine/RegistroDeclarado.h"

#include "data/CamposFichero.h"
#include "engine/EscritorRegistro.h"
#include "engine/RanurasCarga.h"
#include "engine/layouts/DisenoDeclarado.h"

namespace tesmarn {

using D = ranuras::Declarado;
using R = ranuras::Declarante;

namespace {

// Only builds the error; claveDe throws it.
automation::Error claveNoValida(const QString& clave)
{
    return automation::Error(automation::ErrorNumber::InvalidProcedureCall, QStringLiteral("Tesmarn"),
                             QStringLiteral("La clave de operación «%1» del campo ClaveOpe no es ninguna de A a G.")
                                 .arg(clave));
}

// The stored key as one character, checked to be one of A to G.
QString claveDe(Ranuras p)
{
    // Only the first character counts, so a stored "Bx" is written as "B". The error below quotes
    // the whole stored value, so that the user can find it.
    const QString clave = TextoDe(p[D::Claveopo]).left(1);
    // The conversion to the old key set serves here as the test of validity: an empty result means
    // an unknown key. The converted text itself is dropped, and only the 2007 exporter asks for it
    // again.
    if (ConvertirClaveOperacion(clave).isEmpty())
        throw claveNoValida(TextoDe(p[D::Claveopo]));
    return clave;
}

// Fields 1 to 72 but the key, the same in every layout.
void cabecera(EscritorRegistro& w, qint32 ejercicio, Ranuras p, Ranuras d)
{
    ComprobarRanuras(p, D::Cuenta, "del declarado");
    ComprobarRanuras(d, R::Cuenta, "del declarante");
    w.Numero("Ejercicio", ejercicio);
    // The declarant's province; "Prov" below is the declared party's.
    w.Numero("CodProv", NumeroEstricto(d[R::CodProvincia], "CodProv"));
    w.Texto("NIFDeclarante", TextoDe(d[R::Nif]));
    w.Texto("NIF", TextoDe(p[D::Nifo]));
    w.Texto("Nombre", TextoDe(p[D::Razon]));
    w.Texto("ClaveRep", TextoDe(p[D::Claverep]));
    w.Numero("Prov", NumeroEstricto(p[D::Provo], "Prov"));
}

qint64 importeConvertido(const automation::Variant& valor, const char* campo, const QString& moneda)
{
    // Any currency that is not the peseta leaves the amount as stored.
    const qint64 importe = NumeroOCero(valor, campo);
    return EsMonedaPeseta(moneda) ? PesetasAEuros(importe) : importe;
}

} // namespace

QString ExportarReg2_2007(qint32 ejercicio, Ranuras p, Ranuras d, const QString& moneda)
{
    EscritorRegistro w(disenos::Declarado2007);
    cabecera(w, ejercicio, p, d);
    // claveDe has already refused the keys without a conversion, so this text is not empty.
    w.Texto("ClaveOpe", ConvertirClaveOperacion(claveDe(p)));
    w.Numero("Pais", NumeroLeniente(p[D::Paiso], "Pais"));
    w.Numero("Importe", importeConvertido(p[D::Importe], "Importe", moneda));
    w.Texto("ClaveSeg", TextoDe(p[D::Opeseg]));
    w.Texto("ClaveArr", TextoDe(p[D::Opearr]));
    return w.Linea();
}

QString ExportarReg2_2008(qint32 ejercicio, Ranuras p, Ranuras d, const QString& moneda)
{
    EscritorRegistro w(disenos::Declarado2008);
    cabecera(w, ejercicio, p, d);
    w.Texto("ClaveOpe", claveDe(p));
    w.Texto("Pais", TextoDe(p[D::Paiso]));
    w.Numero("Importe", importeConvertido(p[D::Importe], "Importe", moneda));
    w.Texto("ClaveSeg", TextoDe(p[D::Opeseg]));
    w.Texto("ClaveArr", TextoDe(p[D::Opearr]));
    // Declarations of these years are always in euros.
    w.Numero("ImpMet", NumeroOCero(p[D::Impmet], "ImpMet"));
    w.Numero("ImpInm", NumeroOCero(p[D::Impinm], "ImpInm"));
    return w.Linea();
}

QString ExportarReg2_2014(qint32 ejercicio, Ranuras p, Ranuras d, const QString&)
{
    EscritorRegistro w(disenos::Declarado2014);
    cabecera(w, ejercicio, p, d);
    w.Texto("ClaveOpe", claveDe(p));
    // Left-aligned in two characters and filled with "0": a blank gives "00".
    w.Texto("Pais", TextoDe(p[D::Paiso]).trimmed());
    w.ImporteConSigno("ImpOpe", NumeroLeniente(p[D::Importe], "ImpOpe"));
    w.Texto("ClaveSeg", TextoDe(p[D::Opeseg]));
    w.Texto("ClaveArr", TextoDe(p[D::Opearr]));
    w.Numero("ImpMet", NumeroOCero(p[D::Impmet], "ImpMet"));
    // The same slot that the 2008 layout writes as the unsigned "ImpInm" goes out here with its
    // sign.
    w.ImporteConSigno("ImpTra", NumeroLeniente(p[D::Impinm], "ImpTra"));
    // Written as a plain number and not as a signed amount, so the sign is dropped first: a stored
    // -2013 goes out as 2013.
    w.Numero("EjerMet", std::abs(NumeroLeniente(p[D::Ejerimpmet], "EjerMet")));
    static constexpr const char* ope[4] = {"ImpOpe1t", "ImpOpe2t", "ImpOpe3t", "ImpOpe4t"};
    static constexpr const char* tra[4] = {"ImpTra1t", "ImpTra2t", "ImpTra3t", "ImpTra4t"};
    for (int t = 0; t < 4; ++t) {
        // Adding t works because the four slots of each group follow one another in the enum. With
        // t = 2, slot 12 + 2 = 14 is ImpopeT3 and goes to "ImpOpe3t", and slot 16 + 2 = 18 is
        // ImpmobT3 and goes to "ImpTra3t".
        w.ImporteConSigno(ope[t], NumeroLeniente(p[D::ImpopeT1 + t], ope[t]));
        w.ImporteConSigno(tra[t], NumeroLeniente(p[D::ImpmobT1 + t], tra[t]));
    }
    w.Texto("SigIntra", TextoDe(p[D::Siglaspaisintra]));
    w.Texto("NifIntra", TextoDe(p[D::Nifpaisintra]));
    w.Texto("OpeCaja", TextoDe(p[D::Opeivacaja]));
    w.Texto("OpeInve", TextoDe(p[D::Opeinvsujpas]));
    w.Texto("OpeRegm", TextoDe(p[D::Operegposadu]));
    w.ImporteConSigno("ImpOpeCaja", NumeroLeniente(p[D::Impanudevopecaj], "ImpOpeCaja"));
    return w.Linea();
}

} // namespace tesmarn
