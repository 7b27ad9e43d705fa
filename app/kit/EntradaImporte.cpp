/*
 * Converts between the text of entry boxes and whole hundredths held in 64 bits. LeerCentesimas
 * does the parsing; LeerImporte adds the sign rule and gives the reason for a refusal, which
 * TextoRechazo words for the user. The readers work on digits rather than floating point, so only
 * ACentesimas, which starts from a double, has to absorb binary error.
 */
#include "kit/EntradaImporte.h"

#include "kit/Idioma.h"

#include "platform/automation/AutomationError.h"

#include <QRegularExpression>

#include <cmath>
#include <iterator>
#include <limits>

namespace ulmora {

namespace General {

bool LeerCentesimas(const QString& texto, std::int64_t* centesimas)
{
    // Captures sign, whole part and decimals. "1.234,5" gives "1.234" and "5"; "12.5" fits neither
    // the grouped nor the plain form.
    static const QRegularExpression forma(
        QStringLiteral("^(-?)([0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]*)(?:,([0-9]*))?$"));
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty()) {
        *centesimas = 0;
        return true;
    }
    const QRegularExpressionMatch m = forma.match(limpio);
    if (!m.hasMatch())
        return false;
    QString entera = m.captured(2);
    const QString decimales = m.captured(3);
    // Both parts are optional in the pattern, so a lone "-" or "," gets this far and is refused
    // here.
    if (entera.isEmpty() && decimales.isEmpty())
        return false;
    entera.remove(QLatin1Char('.'));
    // 18 digits keep the hundredths inside 64 bits.
    if (entera.size() > 16)
        return false;
    std::int64_t valor = 0;
    for (QChar c : entera)
        valor = valor * 10 + (c.unicode() - u'0');
    for (int i = 0; i < 2; ++i)
        valor = valor * 10 + (i < decimales.size() ? decimales.at(i).unicode() - u'0' : 0);
    // The third decimal alone decides the rounding: "1,995" is 199 here and becomes 200. The sign
    // is applied afterwards, so "-1,995" gives -200, away from zero.
    if (decimales.size() > 2 && decimales[2] >= u'5')
        ++valor;
    *centesimas = m.captured(1).isEmpty() ? valor : -valor;
    return true;
}

RechazoImporte LeerImporte(const QString& texto, bool admiteNegativo, std::int64_t* centesimas)
{
    std::int64_t valor = 0;
    // Parsed into a local so that a refused negative leaves the caller's value untouched.
    if (!LeerCentesimas(texto, &valor))
        return RechazoImporte::NoNumerico;
    if (valor < 0 && !admiteNegativo)
        return RechazoImporte::Negativo;
    *centesimas = valor;
    return RechazoImporte::Ninguno;
}

QString TextoRechazo(RechazoImporte rechazo, const QString& caja)
{
    switch (rechazo) {
    case RechazoImporte::NoNumerico: return Idioma::Texto(152) + QLatin1Char('\n') + Idioma::Texto(407);
    case RechazoImporte::Negativo: return Idioma::Texto(510).arg(caja);
    case RechazoImporte::Ninguno: break;
    }
    return QString();
}

bool LeerEntero(const QString& texto, std::int32_t* valor)
{
    // Nine digits at most keep toInt inside 32 bits.
    static const QRegularExpression forma(QStringLiteral("^-?[0-9]{1,9}$"));
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty()) {
        *valor = 0;
        return true;
    }
    if (!forma.match(limpio).hasMatch())
        return false;
    *valor = limpio.toInt();
    return true;
}

QString TextoCentesimas(std::int64_t centesimas, bool vacioSiCero)
{
    if (centesimas == 0 && vacioSiCero)
        return QString();
    const bool negativo = centesimas < 0;
    // Negating as unsigned also gives the right magnitude for the lowest 64-bit value, which has
    // no positive counterpart.
    std::uint64_t resto = negativo ? std::uint64_t(0) - std::uint64_t(centesimas) : std::uint64_t(centesimas);
    // Written from its last digit into one buffer: a long list shows an
    // amount on every row.
    char16_t texto[32];
    int i = int(std::size(texto));
    for (int decimal = 0; decimal < 2; ++decimal, resto /= 10)
        texto[--i] = char16_t(u'0' + resto % 10);
    texto[--i] = u',';
    // Runs at least once, so 5 shows as "0,05"; 123456 shows as "1.234,56".
    for (int cifras = 0; cifras == 0 || resto > 0; ++cifras, resto /= 10) {
        if (cifras > 0 && cifras % 3 == 0)
            texto[--i] = u'.';
        texto[--i] = char16_t(u'0' + resto % 10);
    }
    if (negativo)
        texto[--i] = u'-';
    return QString(reinterpret_cast<const QChar*>(texto + i), qsizetype(std::size(texto)) - i);
}

std::int64_t ACentesimas(double unidades)
{
    // The product of a two-decimal amount lies within a hair of a whole
    // number (0.29 * 100 is 28.999...): rounding it gives the hundredths.
    const double centesimas = unidades * 100.0;
    // The bound lies just under 2^63, so llround cannot overflow; NaN and infinity are caught
    // first.
    if (!std::isfinite(centesimas) || std::fabs(centesimas) >= 9.2e18)
        throw automation::runtimeError(automation::ErrorNumber::Overflow);
    return std::llround(centesimas);
}

} // namespace General

} // namespace ulmora
