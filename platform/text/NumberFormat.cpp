#include "platform/text/NumberFormat.h"

#include "platform/automation/AutomationError.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace text {

namespace {

constexpr int SignificantDigits = 15;

[[noreturn]] void invalidArgument()
{
    throw automation::runtimeError(automation::ErrorNumber::InvalidProcedureCall);
}

void requireFinite(double value)
{
    if (!std::isfinite(value))
        throw automation::runtimeError(automation::ErrorNumber::Overflow);
}

// The 15 significant digits of |value| and the power of ten of the first:
// 0.125 → "125000000000000", -1. Fifteen digits are what a double holds
// faithfully, so 1.005 reads as 1.005 and not as 1.00499999999999989...
struct DecimalDigits
{
    std::string digits;
    int exponent = 0;
};

DecimalDigits decimalDigits(double magnitude)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*e", SignificantDigits - 1, magnitude);
    // "d.dddddddddddddde±XX": no locale touches the 'e' format's digits, but
    // the point may be a comma; skip whatever stands at index 1.
    DecimalDigits result;
    result.digits.push_back(buffer[0]);
    const char* p = buffer + 2;
    while (*p >= '0' && *p <= '9')
        result.digits.push_back(*p++);
    if (*p == 'e')
        result.exponent = std::atoi(p + 1);
    return result;
}

double fromDecimal(const std::string& text)
{
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "-" in front, except when the written digits are all zeros: a value that
// rounds to nothing is written without a sign, so fields keep their width.
QString withSign(bool negative, const QString& digits)
{
    bool allZero = true;
    for (QChar c : digits)
        allZero = allZero && (c == QLatin1Char('0') || c == QLatin1Char('.') || c == QLatin1Char(','));
    return negative && !allZero ? QLatin1Char('-') + digits : digits;
}

// |value| in fixed notation with `decimals` places, '.' as decimal point.
QString fixedMagnitude(double value, int decimals)
{
    const double rounded = std::fabs(roundHalfAwayFromZero(value, decimals));
    return QString::number(rounded, 'f', decimals);
}

} // namespace

double roundHalfAwayFromZero(double value, int decimals)
{
    if (decimals < 0)
        invalidArgument();
    if (!std::isfinite(value) || value == 0.0)
        return value == 0.0 ? 0.0 : value;
    // Past the smallest double's places every digit is already kept; the cap
    // also keeps the digit count below from overflowing.
    if (decimals > 400)
        return value;

    const bool negative = value < 0;
    const DecimalDigits d = decimalDigits(std::fabs(value));
    // Digits to keep: those down to the decimals-th place after the point.
    const int keep = d.exponent + 1 + decimals;
    if (keep >= SignificantDigits)
        return value;
    if (keep < 0)
        return 0.0;

    std::int64_t kept = 0;
    for (int k = 0; k < keep; ++k)
        kept = kept * 10 + (d.digits[static_cast<std::size_t>(k)] - '0');
    if (d.digits[static_cast<std::size_t>(keep)] >= '5')
        ++kept;
    if (kept == 0)
        return 0.0;
    const double result = fromDecimal(std::to_string(kept) + "e-" + std::to_string(decimals));
    return negative ? -result : result;
}

QString Format(double value, const QString& pattern)
{
    if (pattern.isEmpty())
        return numberText(value);
    requireFinite(value);

    int integerZeros = 0;
    int decimalZeros = 0;
    bool point = false;
    for (QChar c : pattern) {
        if (c == QLatin1Char('0'))
            ++(point ? decimalZeros : integerZeros);
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            invalidArgument(); // only the digit patterns the system uses are known
    }

    const QString fixed = fixedMagnitude(value, decimalZeros);
    const qsizetype pointAt = fixed.indexOf(QLatin1Char('.'));
    QString integerPart = pointAt < 0 ? fixed : fixed.left(pointAt);
    const QString fraction = pointAt < 0 ? QString() : fixed.mid(pointAt + 1);

    if (integerZeros == 0 && integerPart == QLatin1String("0"))
        integerPart.clear(); // ".00" writes 0.5 as ".50"
    else if (integerPart.size() < integerZeros)
        integerPart.prepend(QString(integerZeros - integerPart.size(), QLatin1Char('0')));

    QString digits = integerPart;
    if (point)
        digits += QLatin1Char('.') + fraction;
    return withSign(value < 0, digits);
}

QString numberText(double value)
{
    requireFinite(value);
    if (value == 0.0)
        return QStringLiteral("0");
    // Whole numbers that fit 64 bits are written exactly: amounts in
    // hundredths may need all 16 digits a double holds.
    if (std::trunc(value) == value && std::fabs(value) < 9.0e18)
        return QString::number(static_cast<std::int64_t>(value));

    const DecimalDigits d = decimalDigits(std::fabs(value));
    std::string digits = d.digits;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int integerDigits = d.exponent + 1;

    std::string out;
    if (integerDigits <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-integerDigits), '0') + digits;
    } else if (integerDigits >= static_cast<int>(digits.size())) {
        out = digits + std::string(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<std::size_t>(integerDigits)) + "."
            + digits.substr(static_cast<std::size_t>(integerDigits));
    }
    return withSign(value < 0, QString::fromLatin1(out));
}

QString formatSpanish(double value, int decimals)
{
    if (decimals < 0)
        invalidArgument();
    requireFinite(value);

    const QString fixed = fixedMagnitude(value, decimals);
    const qsizetype pointAt = fixed.indexOf(QLatin1Char('.'));
    const QString integerPart = pointAt < 0 ? fixed : fixed.left(pointAt);

    QString grouped;
    for (qsizetype k = 0; k < integerPart.size(); ++k) {
        if (k > 0 && (integerPart.size() - k) % 3 == 0)
            grouped += QLatin1Char('.');
        grouped += integerPart.at(k);
    }
    if (pointAt >= 0)
        grouped += QLatin1Char(',') + fixed.mid(pointAt + 1);
    return withSign(value < 0, grouped);
}

bool parseSpanish(const QString& text, double* value)
{
    static const QRegularExpression form(QStringLiteral(
        "^([-+]?)([0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]*)(?:,([0-9]*))?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return false;

    QString integerPart = m.captured(2);
    const QString fraction = m.captured(3);
    if (integerPart.isEmpty() && fraction.isEmpty())
        return false; // a sign or a comma alone is no number
    integerPart.remove(QLatin1Char('.'));

    const std::string internal = (integerPart.isEmpty() ? QStringLiteral("0") : integerPart).toStdString()
        + (fraction.isEmpty() ? std::string() : "." + fraction.toStdString());
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(internal.data(), internal.data() + internal.size(), parsed);
    if (error != std::errc() || end != internal.data() + internal.size())
        return false;
    if (value)
        *value = m.captured(1) == QLatin1String("-") && parsed != 0.0 ? -parsed : parsed;
    return true;
}

} // namespace text
