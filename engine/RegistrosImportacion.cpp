#include "engine/RegistrosImportacion.h"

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
    Variant registro = Variant::array(0, 17);
    registro.at(0) = Variant(qint32(0));
    for (int slot = 1; slot <= 17; ++slot)
        registro.at(slot) = Variant(recortado(buffer, slot));
    // The postal code stays the five-character text the parser rebuilt
    // ("01050"): as a number it would lose the province's leading zero.
    for (int slot : {5, 10, 13, 16})
        registro.at(slot) = entero(buffer, slot);
    // A declarant without an address leaves the postal code blank; it is
    // stored as "no code", as the declarant screen stores it.
    if (recortado(buffer, 11).isEmpty())
        registro.at(11) = Variant(qint32(0));
    return registro;
}

Variant RegistroDeclarado(const BufferValores& b, FormatoEjercicio formato, qint32 declaracion)
{
    using F = FormatoEjercicio;
    const bool de2008 = desde(formato, F::De2008a2010);
    const bool de2011 = desde(formato, F::De2011a2013);
    const bool de2014 = desde(formato, F::Desde2014);
    Variant r = Variant::array(0, 27);
    r.at(0) = Variant(qint32(0));
    r.at(1) = Variant(declaracion);
    r.at(2) = entero(b, 9);
    r.at(3) = Variant(de2008 ? paisLetras(b.Texto(10)) : paisNumerico(b.Texto(10)));
    r.at(4) = Variant(recortado(b, 6));
    r.at(5) = Variant(recortado(b, 7));
    r.at(6) = Variant(recortado(b, 5));
    r.at(7) = de2011 ? importeConSigno(b, 11) : importe(b, 11);
    r.at(8) = de2008 ? importe(b, 14) : Variant(0.0);
    r.at(9) = de2011 ? importeConSigno(b, 15) : de2008 ? importe(b, 15) : Variant(0.0);
    r.at(10) = Variant(UCase(recortado(b, 8)));
    r.at(11) = Variant(UCase(recortado(b, 12)));
    r.at(12) = Variant(UCase(recortado(b, 13)));
    for (int t = 0; t < 4; ++t) {
        r.at(13 + t) = de2011 ? importeConSigno(b, 17 + 2 * t) : Variant(0.0);
        r.at(17 + t) = de2011 ? importeConSigno(b, 18 + 2 * t) : Variant(0.0);
    }
    r.at(21) = de2011 ? entero(b, 16) : Variant(qint32(0));
    for (int slot = 22; slot <= 26; ++slot)
        r.at(slot) = Variant(de2014 ? recortado(b, slot + 3) : QString());
    r.at(27) = de2014 ? importeConSigno(b, 30) : Variant(0.0);
    return r;
}

Variant RegistroArrendamiento(const BufferValores& b, FormatoEjercicio formato, qint32 declaracion)
{
    const bool hasta2007 = formato == FormatoEjercicio::Hasta2007;
    const QString pais = b.Texto(9);
    const bool provinciaPropia = hasta2007 ? pais == QLatin1String("000") : Trim(pais).isEmpty();
    Variant r = Variant::array(0, 15);
    r.at(0) = Variant(qint32(0));
    r.at(1) = Variant(declaracion);
    r.at(2) = provinciaPropia ? entero(b, 8) : Variant(qint32(0));
    // The record carries no country: a lessee with a NIF is resident and
    // has none, one without keeps the parser's "another country".
    r.at(3) = Variant(provinciaPropia ? SinPais : Trim(pais));
    r.at(4) = Variant(recortado(b, 5));
    r.at(5) = Variant(recortado(b, 6));
    r.at(6) = formato == FormatoEjercicio::Desde2014 ? importeConSigno(b, 7) : importe(b, 7);
    for (int slot = 7; slot <= 14; ++slot)
        r.at(slot) = Variant(recortado(b, slot + 3));
    r.at(11) = entero(b, 14);
    r.at(15) = entero(b, 8);
    return r;
}

} // namespace tesmarn
