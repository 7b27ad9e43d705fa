/*
 * Serves the general requests of the program: tax number checks, catalogue descriptions, pick
 * lists and two stored preferences. The checks go to an outside component and open no database
 * here. Descriptions and lists run inside Atender on the catalogue (bd347lec), the single-text
 * ones through buscarEnCatalogo and a cTLecMDB whose fields are filled before the lookup. The
 * preferences and the count of declarants use the working database (bd347mod) instead. Results are
 * turned into plain values before the request ends, so no recordset leaves this class.
 */
#include "data/cDatosGenerales.h"

#include "data/CargarBuffer.h"
#include "data/cTLecMDB.h"
#include "data/cTPersonalizacion.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/CreateObject.h"

namespace tesmarn {

using automation::Arguments;
using automation::CallKind;
using automation::requiredArgument;
using automation::Variant;

AUTOMATION_CLASS(cDatosGenerales, "Tesmarn.cDatosGenerales");

namespace {

// The outside component's checks, created for each call.
bool comprobarConComponente(const char* member, const QString& cadena, const Variant& segundo)
{
    // Both checks share this path and differ in the member name and the second argument, a country
    // text for one and a flag for the other. The component's answer is converted to a bool,
    // whatever type it comes back as.
    automation::Object miscelaneos = automation::CreateObject(QStringLiteral("Drellwick.cMiscelaneos"));
    Arguments args{cadena, segundo};
    return miscelaneos.call(QString::fromLatin1(member), args).toBool();
}

// The pick lists pass constant queries; anything but one SELECT is refused
// before it reaches the engine.
bool esUnaConsulta(const QString& sql)
{
    QString text = sql.trimmed();
    // Semicolons at the very end are harmless to the one-statement rule and are dropped: "SELECT
    // 1;;" is judged as "SELECT 1".
    while (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    // A semicolon left anywhere refuses the text, even inside a quoted value, since quotes are not
    // parsed: "SELECT 1; DELETE" and "SELECT ';'" both fail. An empty text fails on the prefix,
    // and so does a query that opens with WITH or a comment.
    return text.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && !text.contains(QLatin1Char(';'));
}

} // namespace

const std::vector<automation::Member<cDatosGenerales>>& cDatosGenerales::members()
{
    using Self = cDatosGenerales;
    // The lambdas convert each argument to the method's type, so a conversion error is raised
    // before the method runs and before a database is involved.
    static const auto list = MiembrosConRutas<Self>({
        {"ValidaNifIntra", CallKind::Method,
         [](Self& s, Arguments& a) {
             return Variant(s.ValidaNifIntra(requiredArgument(a, 0).toString(), requiredArgument(a, 1).toString()));
         }},
        {"NumeroDeclarantes", CallKind::Method, [](Self& s, Arguments&) { return Variant(s.NumeroDeclarantes()); }},
        {"CargarResultado", CallKind::Method,
         [](Self& s, Arguments& a) { return s.CargarResultado(requiredArgument(a, 0).toString()); }},
        {"ObtenerDescriVia", CallKind::Method,
         [](Self& s, Arguments& a) {
             return Variant(s.ObtenerDescriVia(requiredArgument(a, 0).toString(), requiredArgument(a, 1).toLong()));
         }},
        {"ObtenerNombreProvincia", CallKind::Method,
         [](Self& s, Arguments& a) {
             return Variant(
                 s.ObtenerNombreProvincia(requiredArgument(a, 0).toString(), requiredArgument(a, 1).toLong()));
         }},
        {"ObtenerDesClave", CallKind::Method,
         [](Self& s, Arguments& a) {
             return Variant(s.ObtenerDesClave(requiredArgument(a, 0).toString(), requiredArgument(a, 1).toString(),
                                              requiredArgument(a, 2).toLong()));
         }},
        {"ObtenerDescripciones", CallKind::Method,
         [](Self& s, Arguments& a) { return s.ObtenerDescripciones(requiredArgument(a, 0).toLong()); }},
        {"ObtenerDesPais", CallKind::Method,
         [](Self& s, Arguments& a) {
             return Variant(s.ObtenerDesPais(requiredArgument(a, 0).toLong(), requiredArgument(a, 1).toLong()));
         }},
        {"ObtenerNombrePaisIntra", CallKind::Method,
         [](Self& s, Arguments& a) {
             return Variant(
                 s.ObtenerNombrePaisIntra(requiredArgument(a, 0).toString(), requiredArgument(a, 1).toLong()));
         }},
        {"RecogerRutaURL", CallKind::Method,
         [](Self& s, Arguments& a) { return Variant(s.RecogerRutaURL(requiredArgument(a, 0).toByte())); }},
        {"ValidaNifCif", CallKind::Method,
         [](Self& s, Arguments& a) {
             // The second argument may be left out: an empty one counts as false, and only a
             // present one is converted.
             const Variant& sinLetra = automation::argument(a, 1);
             return Variant(s.ValidaNifCif(requiredArgument(a, 0).toString(), sinLetra.isEmpty() ? false : sinLetra.toBool()));
         }},
        {"ObtenerIdioma", CallKind::Method, [](Self& s, Arguments&) { return Variant(s.ObtenerIdioma()); }},
        {"ObtenerActOnline", CallKind::Method, [](Self& s, Arguments&) { return Variant(s.ObtenerActOnline()); }},
        {"CambiarIdioma", CallKind::Method,
         [](Self& s, Arguments& a) {
             s.CambiarIdioma(requiredArgument(a, 0).toString());
             // The method answers nothing, but each entry must return a Variant, hence the empty
             // one.
             return Variant();
         }},
        {"GuardarActOnline", CallKind::Method,
         [](Self& s, Arguments& a) {
             s.GuardarActOnline(requiredArgument(a, 0).toInteger());
             return Variant();
         }},
        {"ObtenerURLAct", CallKind::Method, [](Self& s, Arguments&) { return Variant(s.ObtenerURLAct()); }},
    });
    return list;
}

bool cDatosGenerales::ValidaNifIntra(const QString& Cadena, const QString& strPais)
{
    return comprobarConComponente("ValidarForeignNIf", Cadena, strPais);
}

bool cDatosGenerales::ValidaNifCif(const QString& Cadena, bool blnSinLetra)
{
    return comprobarConComponente("ValidaNifCif", Cadena, blnSinLetra);
}

qint32 cDatosGenerales::NumeroDeclarantes()
{
    return Atender({nullptr, bd347mod, mdbmod}, [] {
        // A count query yields one row even for an empty table, so field 0 can be read without
        // testing for the end; no declarants gives 0.
        return Conexion().openRecordset(QStringLiteral("SELECT count(*) FROM TDeclarante")).field(0).toLong();
    });
}

Variant cDatosGenerales::CargarResultado(const QString& strCadena)
{
    return Atender({nullptr, bd347lec, mdblec}, [&] {
        // The test stands inside the request, so a refusal leaves through Atender just as an
        // engine error would.
        if (!esUnaConsulta(strCadena))
            throw automation::runtimeError(automation::ErrorNumber::InvalidProcedureCall);
        dao::Recordset rs = Conexion().openRecordset(strCadena);
        // The rows are copied into the buffer while the request is still running; the recordset is
        // local and ends with the lambda.
        return CargarBuffer(rs, FormaTabla);
    });
}

namespace {

// The path comes in as a parameter because this free function cannot reach the facade's own
// mdblec. The lookup receives a fresh cTLecMDB for each call, so no key from an earlier request
// can remain in its fields.
template <class Lookup>
QString buscarEnCatalogo(const QString& mdblec, Lookup&& lookup)
{
    return Atender({nullptr, bd347lec, mdblec}, [&] {
        cTLecMDB lec;
        // The explicit QString fixes the result type whatever the lookup returns, and makes it a
        // value of its own before lec is destroyed.
        return QString(lookup(lec));
    });
}

} // namespace

QString cDatosGenerales::ObtenerDescriVia(const QString& strCod, qint32 lngIdioma)
{
    // The lookup takes no arguments: code and language must be in the fields before it is called.
    // The methods below follow the same pattern with their own code field.
    return buscarEnCatalogo(mdblec, [&](cTLecMDB& lec) {
        lec.datTViaCod = strCod;
        lec.datTIdioma = lngIdioma;
        return lec.ObtenerDescriVia();
    });
}

QString cDatosGenerales::ObtenerNombreProvincia(const QString& strCod, qint32 lngIdioma)
{
    return buscarEnCatalogo(mdblec, [&](cTLecMDB& lec) {
        lec.datTProvCod = strCod;
        lec.datTIdioma = lngIdioma;
        return lec.ObtenerNombreProvincia();
    });
}

QString cDatosGenerales::ObtenerDesClave(const QString& strCod, const QString& strMoneda, qint32 lngIdioma)
{
    return buscarEnCatalogo(mdblec, [&](cTLecMDB& lec) {
        lec.datTClaveCod = strCod;
        // This lookup needs the currency as well as the code and the language; leaving it unset
        // would run the lookup with the field's initial value.
        lec.datTMoneda = strMoneda;
        lec.datTIdioma = lngIdioma;
        return lec.ObtenerDesClave();
    });
}

QString cDatosGenerales::ObtenerDesPais(qint32 lngCodPais, qint32 lngIdioma)
{
    // The country code is a 16-bit number: outside it, overflow before any read.
    const qint16 code = Variant(lngCodPais).toInteger();
    return buscarEnCatalogo(mdblec, [&](cTLecMDB& lec) {
        // This field takes the converted 16-bit code, not lngCodPais: 11 passes through unchanged,
        // while 40000 exceeds 32767 and has already failed above.
        lec.datTPaisCod = code;
        lec.datTIdioma = lngIdioma;
        return lec.ObtenerDesPais();
    });
}

QString cDatosGenerales::ObtenerNombrePaisIntra(const QString& strCod, qint32 lngIdioma)
{
    return buscarEnCatalogo(mdblec, [&](cTLecMDB& lec) {
        lec.datTPaisIntra = strCod;
        lec.datTIdioma = lngIdioma;
        return lec.ObtenerNombrePaisIntra();
    });
}

Variant cDatosGenerales::ObtenerDescripciones(qint32 lngIdioma)
{
    return Atender({nullptr, bd347lec, mdblec}, [&] {
        // Language 0 selects descripcionc and every other value descripcione, so 1 and 7 give the
        // same list. Both queries return two columns in the same order, so callers can read the
        // buffer alike. There is no ORDER BY, so the row order is not guaranteed.
        dao::Recordset rs = Conexion().openRecordset(
            lngIdioma == 0 ? QStringLiteral("SELECT codigo, descripcionc FROM TOperaciones")
                           : QStringLiteral("SELECT codigo, descripcione FROM TOperaciones"));
        return CargarBuffer(rs, FormaTabla);
    });
}

QString cDatosGenerales::RecogerRutaURL(quint8 btRegistro)
{
    // No language is set here: the register number is the only input and goes straight to the
    // lookup as an argument.
    return buscarEnCatalogo(mdblec, [&](cTLecMDB& lec) { return lec.RecogerRutaURL(btRegistro); });
}

QString cDatosGenerales::ObtenerURLAct()
{
    return buscarEnCatalogo(mdblec, [&](cTLecMDB& lec) { return lec.URLAct(); });
}

QString cDatosGenerales::ObtenerIdioma()
{
    // The preferences live in the working database, hence bd347mod and mdbmod, unlike the
    // catalogue lookups above. The temporary object lasts until its answer has been taken.
    return Atender({nullptr, bd347mod, mdbmod}, [] { return cTPersonalizacion().ObtenerIdioma(); });
}

qint16 cDatosGenerales::ObtenerActOnline()
{
    return Atender({nullptr, bd347mod, mdbmod}, [] { return cTPersonalizacion().ObtenerActOnline(); });
}

void cDatosGenerales::CambiarIdioma(const QString& sidioma)
{
    Atender({nullptr, bd347mod, mdbmod}, [&] {
        cTPersonalizacion personalizacion;
        // The new value has to be in the field before GuardarIdioma, which takes no argument.
        personalizacion.Idioma = sidioma;
        personalizacion.GuardarIdioma();
    });
}

void cDatosGenerales::GuardarActOnline(qint16 intActOnline)
{
    Atender({nullptr, bd347mod, mdbmod}, [&] {
        // A new object for this save: only ActOnline is set on it, so Idioma does not hold the
        // stored language here. Use GuardarActOnline alone, and do not add GuardarIdioma without
        // setting that field first.
        cTPersonalizacion personalizacion;
        personalizacion.ActOnline = intActOnline;
        personalizacion.GuardarActOnline();
    });
}

} // namespace tesmarn
