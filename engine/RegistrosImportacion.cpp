#include "engine/RegistrosImportacion.h"

#include "data/ColumnasArrendamiento.h"
#include "data/ColumnasDeclarado.h"
#include "data/cTDeclarante.h"
#include "engine/FilasBuffer.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "engine/validators/ReglasImportacion.h"
#include "platform/text/BasicStrings.h"

#include <algorithm>

namespace tesmarn {

using automation::Variant;
using text::RTrim;
using text::Trim;
using text::UCase;

namespace {

QString recortado(const BufferValores& b, int fila)
{
    return Trim(b.Texto(fila));
}

Variant entero(const BufferValores& b, int fila)
{
    return Variant(qint32(std::clamp<qint64>(Importacion::LeerBC(b.Texto(fila)), 0, 2147483647)));
}

// An amount without sign: a number the parser converted, or its digits.
Variant importe(const BufferValores& b, int fila)
{
    const Variant& valor = b.Valor(fila);
    if (valor.type() == automation::VarType::Double)
        return valor;
    return Variant(double(Importacion::LeerDigitos(recortado(b, fila)).value_or(0)));
}

// A signed amount: "N" or "-" in front makes it negative.
Variant importeConSigno(const BufferValores& b, int fila)
{
    return Variant(double(Importacion::LeerImporteConSigno(b.Texto(fila)).value_or(0)));
}

// A party or lessee without a country is stored with one blank, as the
// screens store it.
const QString SinPais = QStringLiteral(" ");

// From 2008 the code is two letters in a field of three: the blank that
// fills the field is no part of the code, or the party's country would match
// nothing in the country list; "00" is the file's "no country".
QString paisLetras(const QString& campo)
{
    const QString pais = RTrim(campo);
    return Trim(pais).isEmpty() || pais == QLatin1String("00") ? SinPais : pais;
}

// Before 2008 the code is a number the file pads to three digits: stored
// as the screen stores it, without the padding ("004" is "4"), "000" being
// no country. Anything else stays as read.
QString paisNumerico(const QString& campo)
{
    const QString pais = Trim(campo);
    if (pais.isEmpty())
        return SinPais;
    if (!std::all_of(pais.begin(), pais.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return campo;
    const QString numero = QString::number(pais.toLongLong());
    return numero == QLatin1String("0") ? SinPais : numero;
}

bool desde(FormatoEjercicio formato, FormatoEjercicio minimo)
{
    return int(formato) >= int(minimo);
}

} // namespace

Variant RegistroDeclarante(const BufferValores& buffer)
{
    constexpr auto& T = kTablaTDeclarante;
    constexpr auto& F = kFilasDeclarante;
    static_assert(T.Cuenta == kFilasDeclaranteFichero + 1, "each row of the buffer is the slot of its value");
    Variant registro = Variant::array(0, T.Cuenta - 1);
    registro.at(T.Posicion("coddec")) = Variant(qint32(0));
    for (int slot = 1; slot < T.Cuenta; ++slot)
        registro.at(slot) = Variant(recortado(buffer, slot));
    // The postal code stays the five-character text the parser rebuilt
    // ("01050"): as a number it would lose the province's leading zero.
    for (int slot : {T.Posicion("numerod"), T.Posicion("cod"), T.Posicion("prefijod"), T.Posicion("prefijopd")})
        registro.at(slot) = entero(buffer, slot);
    // A declarant without an address leaves the postal code blank; it is
    // stored as "no code", as the declarant screen stores it.
    if (recortado(buffer, F.Fila("CP")).isEmpty())
        registro.at(T.Posicion("codpostald")) = Variant(qint32(0));
    return registro;
}

Variant RegistroDeclarado(const BufferValores& b, FormatoEjercicio formato, qint32 declaracion)
{
    using F = FormatoEjercicio;
    constexpr auto& T = kTablaTDeclarados;
    // The rows both buffers hold are at the same place (FilasBuffer.h).
    constexpr auto& F08 = kFilasDeclarado2008;
    constexpr auto& F14 = kFilasDeclarado2014;
    const bool de2008 = desde(formato, F::De2008a2010);
    const bool de2011 = desde(formato, F::De2011a2013);
    const bool de2014 = desde(formato, F::Desde2014);
    Variant r = Variant::array(0, T.Cuenta - 1);
    r.at(T.Posicion("codope")) = Variant(qint32(0));
    r.at(T.Posicion("coddeclar")) = Variant(declaracion);
    r.at(T.Posicion("provo")) = entero(b, F08.Fila("Prov"));
    const QString pais = b.Texto(F08.Fila("Pais"));
    r.at(T.Posicion("paiso")) = Variant(de2008 ? paisLetras(pais) : paisNumerico(pais));
    r.at(T.Posicion("nifo")) = Variant(recortado(b, F08.Fila("NIF")));
    r.at(T.Posicion("razon")) = Variant(recortado(b, F08.Fila("Nombre")));
    r.at(T.Posicion("claveopo")) = Variant(recortado(b, F08.Fila("ClaveOpe")));
    r.at(T.Posicion("importe")) = de2011 ? importeConSigno(b, F14.Fila("ImpOpe")) : importe(b, F08.Fila("Importe"));
    r.at(T.Posicion("impmet")) = de2008 ? importe(b, F08.Fila("ImpMet")) : Variant(0.0);
    r.at(T.Posicion("impinm")) = de2011   ? importeConSigno(b, F14.Fila("ImpTra"))
                                 : de2008 ? importe(b, F08.Fila("ImpInm"))
                                          : Variant(0.0);
    r.at(T.Posicion("claverep")) = Variant(UCase(recortado(b, F08.Fila("ClaveRep"))));
    r.at(T.Posicion("opeseg")) = Variant(UCase(recortado(b, F08.Fila("ClaveSeg"))));
    r.at(T.Posicion("opearr")) = Variant(UCase(recortado(b, F08.Fila("ClaveArr"))));
    struct Trimestre
    {
        int operaciones, transmisiones, filaOperaciones, filaTransmisiones;
    };
    const Trimestre trimestres[] = {
        {T.Posicion("impopeT1"), T.Posicion("impmobT1"), F14.Fila("ImpOpe1t"), F14.Fila("ImpTra1t")},
        {T.Posicion("impopeT2"), T.Posicion("impmobT2"), F14.Fila("ImpOpe2t"), F14.Fila("ImpTra2t")},
        {T.Posicion("impopeT3"), T.Posicion("impmobT3"), F14.Fila("ImpOpe3t"), F14.Fila("ImpTra3t")},
        {T.Posicion("impopeT4"), T.Posicion("impmobT4"), F14.Fila("ImpOpe4t"), F14.Fila("ImpTra4t")},
    };
    for (const Trimestre& t : trimestres) {
        r.at(t.operaciones) = de2011 ? importeConSigno(b, t.filaOperaciones) : Variant(0.0);
        r.at(t.transmisiones) = de2011 ? importeConSigno(b, t.filaTransmisiones) : Variant(0.0);
    }
    r.at(T.Posicion("ejerimpmet")) = de2011 ? entero(b, F14.Fila("EjerMet")) : Variant(qint32(0));
    const std::pair<int, int> textos2014[] = {
        {T.Posicion("siglaspaisintra"), F14.Fila("SigIntra")}, {T.Posicion("nifpaisintra"), F14.Fila("NifIntra")},
        {T.Posicion("opeivacaja"), F14.Fila("OpeCaja")},       {T.Posicion("opeinvsujpas"), F14.Fila("OpeInve")},
        {T.Posicion("operegposadu"), F14.Fila("OpeRegm")},
    };
    for (const auto& [slot, fila] : textos2014)
        r.at(slot) = Variant(de2014 ? recortado(b, fila) : QString());
    r.at(T.Posicion("impanudevopecaj")) = de2014 ? importeConSigno(b, F14.Fila("ImpOpeCaja")) : Variant(0.0);
    return r;
}

Variant RegistroArrendamiento(const BufferValores& b, FormatoEjercicio formato, qint32 declaracion)
{
    constexpr auto& T = kTablaTArrendamientos;
    constexpr auto& F = kFilasArrendamiento;
    const bool hasta2007 = formato == FormatoEjercicio::Hasta2007;
    const QString pais = b.Texto(F.Fila("Pais"));
    const bool provinciaPropia = hasta2007 ? pais == QLatin1String("000") : Trim(pais).isEmpty();
    Variant r = Variant::array(0, T.Cuenta - 1);
    r.at(T.Posicion("codarr")) = Variant(qint32(0));
    r.at(T.Posicion("coddeclar")) = Variant(declaracion);
    r.at(T.Posicion("prova")) = provinciaPropia ? entero(b, F.Fila("Prov")) : Variant(qint32(0));
    // The record carries no country: a lessee with a NIF is resident and
    // has none, one without keeps the parser's "another country".
    r.at(T.Posicion("paiso")) = Variant(provinciaPropia ? SinPais : Trim(pais));
    r.at(T.Posicion("nifa")) = Variant(recortado(b, F.Fila("NIFPRE")));
    r.at(T.Posicion("razon")) = Variant(recortado(b, F.Fila("Nombre")));
    r.at(T.Posicion("importe")) =
        formato == FormatoEjercicio::Desde2014 ? importeConSigno(b, F.Fila("Importe")) : importe(b, F.Fila("Importe"));
    const std::pair<int, int> textos[] = {
        {T.Posicion("municipioa"), F.Fila("Municipio")}, {T.Posicion("refcat"), F.Fila("RefCat")},
        {T.Posicion("viaa"), F.Fila("Via")},             {T.Posicion("domicilioa"), F.Fila("Domicilio")},
        {T.Posicion("escaleraa"), F.Fila("Escalera")},   {T.Posicion("pisoa"), F.Fila("Piso")},
        {T.Posicion("puertaa"), F.Fila("Puerta")},
    };
    for (const auto& [slot, fila] : textos)
        r.at(slot) = Variant(recortado(b, fila));
    r.at(T.Posicion("numeroa")) = entero(b, F.Fila("Numero"));
    r.at(T.Posicion("provi")) = entero(b, F.Fila("Prov"));
    return r;
}

} // namespace tesmarn
