/*
 * Turns the loosely typed values of a record into text and whole numbers, and checks that a record
 * has enough slots before it is read. The three number readers differ in what they do with a value
 * that is no number: NumeroEstricto throws, NumeroOCero first lets missing values pass as 0, and
 * NumeroLeniente gives 0. They share one rounding helper, so a value too big for 64 bits is
 * refused by each of them. No state is kept between calls.
 */
#include "engine/ValoresRegistro.h"

#include "data/CamposFichero.h"

#include <cmath>

namespace tesmarn {

using automation::Error;
using automation::Variant;
using automation::VarType;
namespace ErrorNumber = automation::ErrorNumber;

namespace {

Error noEsNumero(const Variant& valor, const char* campo)
{
    const QString texto = valor.isNull() ? QStringLiteral("Null") : QStringLiteral("«%1»").arg(valor.toString());
    return Error(ErrorNumber::TypeMismatch, QStringLiteral("Tesmarn"),
                 QStringLiteral("El valor %1 del campo %2 no es un número.").arg(texto, QString::fromLatin1(campo)));
}

// Rounds halves away from zero; values outside 64 bits cannot be written in
// any field and are refused here.
bool entero(double v, qint64* resultado)
{
    // The limit lies just under the largest qint64, about 9.22e18, so llround cannot leave its
    // range; NaN and the infinities stop at isfinite. 2.5 becomes 3 and -2.5 becomes -3.
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e18)
        return false;
    *resultado = std::llround(v);
    return true;
}

// The place and number of the minus signs are not looked at, and an empty text passes too because
// the loop finds nothing to reject.
bool soloCifrasYMenos(const QString& t)
{
    for (QChar c : t) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

} // namespace

namespace {

Error faltanValores(int cuenta, const char* que)
{
    return Error(ErrorNumber::SubscriptOutOfRange, QStringLiteral("Tesmarn"),
                 QStringLiteral("El registro %1 no tiene sus %2 valores.").arg(QString::fromLatin1(que)).arg(cuenta));
}

} // namespace

void ComprobarRanuras(Ranuras r, int cuenta, const char* que)
{
    if (r.size() < std::size_t(cuenta))
        throw faltanValores(cuenta, que);
}

Ranuras RanurasDe(const Variant& buffer, int cuenta, const char* que)
{
    // The size comes from both bounds, so the array may start at any index: bounds 1 to 18 give 18
    // values. More than cuenta is accepted.
    if (!buffer.isArray() || buffer.dimensions() != 1 || buffer.ubound() - buffer.lbound() + 1 < cuenta)
        throw faltanValores(cuenta, que);
    const int n = buffer.ubound() - buffer.lbound() + 1;
    // The span only points into the array of the buffer, which must outlive it and keep its size.
    return Ranuras(&buffer.at(buffer.lbound()), std::size_t(n));
}

QString TextoDe(const Variant& valor)
{
    if (valor.isNull() || valor.isEmpty())
        return QString();
    return valor.toString();
}

qint64 NumeroEstricto(const Variant& valor, const char* campo)
{
    qint64 n = 0;
    switch (valor.type()) {
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return valor.toLong();
    case VarType::Double:
        if (!entero(valor.toDouble(), &n))
            throw Error(ErrorNumber::Overflow, QStringLiteral("Tesmarn"),
                        QStringLiteral("El valor del campo %1 no cabe en ningún campo.").arg(QString::fromLatin1(campo)));
        return n;
    case VarType::String: {
        bool ok = false;
        // The conversion takes a point as the decimal sign whatever the user's locale: "1234.5"
        // gives 1235, while "1234,5" is refused.
        const double v = valor.toString().trimmed().toDouble(&ok);
        if (ok && entero(v, &n))
            return n;
        // Numeric text beyond 64 bits also lands here, so "1e300" is reported as no number,
        // whereas the same value held as a Double raises overflow.
        break;
    }
    default: break;
    }
    throw noEsNumero(valor, campo);
}

// Only missing values are forgiven: text such as "abc" still goes to NumeroEstricto and throws.
qint64 NumeroOCero(const Variant& valor, const char* campo)
{
    if (valor.isNull() || valor.isEmpty())
        return 0;
    if (valor.type() == VarType::String && valor.toString().trimmed().isEmpty())
        return 0;
    return NumeroEstricto(valor, campo);
}

qint64 NumeroLeniente(const Variant& valor, const char* campo)
{
    // Lenient with what is no number; a number too large for any field is
    // refused, never written as zeros.
    const auto fuera = [&] {
        return Error(ErrorNumber::Overflow, QStringLiteral("Tesmarn"),
                     QStringLiteral("El valor del campo %1 no cabe en ningún campo.").arg(QString::fromLatin1(campo)));
    };
    qint64 n = 0;
    switch (valor.type()) {
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return valor.toLong();
    case VarType::Double:
        if (!entero(valor.toDouble(), &n))
            throw fuera();
        return n;
    case VarType::String: {
        const QString t = valor.toString();
        if (soloCifrasYMenos(t)) {
            if (!entero(BC(valor), &n))
                throw fuera();
            return n;
        }
        bool ok = false;
        const double v = t.trimmed().toDouble(&ok);
        if (!ok)
            return 0;
        if (!entero(v, &n))
            throw fuera();
        return n;
    }
    // Null, Empty and the types not listed above end here as 0.
    default: return 0;
    }
}

qint64 PesetasAEuros(qint64 centimosPeseta)
{
    // x / 166.386 = x * 1000 / 166386, in whole numbers.
    const bool negativo = centimosPeseta < 0;
    // The product needs 128 bits, since times 1000 leaves 64 bits from about 9.2e15 on. Widening
    // before the sign change also keeps the lowest qint64 valid.
    const unsigned __int128 numerador = (unsigned __int128)(negativo ? -(__int128)centimosPeseta : centimosPeseta) * 1000;
    constexpr unsigned __int128 divisor = 166386;
    unsigned __int128 cociente = numerador / divisor;
    const unsigned __int128 resto = numerador % divisor;
    // 50000 (500 pesetas) gives 50000000 / 166386 = 300, remainder 84200; twice that exceeds the
    // divisor, so the result is 301, or 3.01 euros.
    if (resto * 2 > divisor || (resto * 2 == divisor && (cociente & 1)))
        ++cociente;
    const qint64 euros = qint64(cociente);
    return negativo ? -euros : euros;
}

bool EsMonedaPeseta(const QString& moneda)
{
    return moneda.trimmed().compare(QLatin1String("P"), Qt::CaseInsensitive) == 0;
}

} // namespace tesmarn
