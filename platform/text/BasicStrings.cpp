#include "platform/text/BasicStrings.h"

#include "platform/automation/AutomationError.h"

#include <charconv>
#include <string>

namespace text {

namespace {

constexpr QChar Blank = QLatin1Char(' ');

[[noreturn]] void invalidArgument()
{
    throw automation::runtimeError(automation::ErrorNumber::InvalidProcedureCall);
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// QChar's simple case mapping keeps one character per character ("ß" stays
// "ß", never "SS"), so field widths do not change. The micro sign has no
// capital in the code page the files use, so it stays as it is.
QChar upperOf(QChar c)
{
    if (c.unicode() == 0x00B5)
        return c;
    return c.toUpper();
}

// Power of ten of the first significant digit of a plain decimal text
// ("123" → 3, "0.05" → -1), so that an out-of-range reading can tell a
// number too large from one too small to be held.
int decimalMagnitude(const std::string& mantissa, int exponent)
{
    const auto pointAt = mantissa.find('.');
    const int integerDigits = static_cast<int>(pointAt == std::string::npos ? mantissa.size() : pointAt);
    for (int k = 0; k < static_cast<int>(mantissa.size()); ++k) {
        const char c = mantissa[static_cast<std::size_t>(k)];
        if (c == '.' || c == '0')
            continue;
        // Digit k of the integer part stands for 10^(integerDigits-k-1); a
        // fraction digit, after the point, for 10^(integerDigits-k).
        return (k < integerDigits ? integerDigits - k : integerDigits - k + 1) + exponent;
    }
    return 0;
}

} // namespace

int Len(const QString& s)
{
    return static_cast<int>(s.size());
}

QString Left(const QString& s, int n)
{
    if (n < 0)
        invalidArgument();
    return s.left(n);
}

QString Right(const QString& s, int n)
{
    if (n < 0)
        invalidArgument();
    return s.right(n);
}

QString Mid(const QString& s, int start, int length)
{
    if (start < 1 || length < -1)
        invalidArgument();
    if (start > s.size())
        return QString();
    return length == -1 ? s.mid(start - 1) : s.mid(start - 1, length);
}

QString UCase(const QString& s)
{
    QString result(s);
    for (QChar& c : result)
        c = upperOf(c);
    return result;
}

QString LCase(const QString& s)
{
    QString result(s);
    for (QChar& c : result)
        c = c.toLower();
    return result;
}

QString LTrim(const QString& s)
{
    qsizetype first = 0;
    while (first < s.size() && s.at(first) == Blank)
        ++first;
    return s.mid(first);
}

QString RTrim(const QString& s)
{
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == Blank)
        --end;
    return s.left(end);
}

QString Trim(const QString& s)
{
    return LTrim(RTrim(s));
}

QString Space(int n)
{
    return StringOf(n, Blank);
}

QString StringOf(int n, QChar c)
{
    if (n < 0)
        invalidArgument();
    return QString(n, c);
}

int InStr(const QString& haystack, const QString& needle, int start)
{
    if (start < 1)
        invalidArgument();
    if (start > haystack.size())
        return 0;
    if (needle.isEmpty())
        return start;
    const qsizetype at = haystack.indexOf(needle, start - 1, Qt::CaseSensitive);
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

double Val(const QString& s)
{
    // Val drops blanks, tabs and line feeds wherever they are, then
    // reads sign, digits, one decimal point and an exponent (E or D) up to
    // the first character that cannot continue the number.
    QString compact;
    compact.reserve(s.size());
    for (QChar c : s) {
        if (c != Blank && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            compact.append(c);
    }

    qsizetype i = 0;
    const qsizetype n = compact.size();
    bool negative = false;
    if (i < n && (compact.at(i) == QLatin1Char('-') || compact.at(i) == QLatin1Char('+')))
        negative = compact.at(i++) == QLatin1Char('-');

    std::string mantissa;
    bool anyDigit = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = compact.at(i);
        if (isAsciiDigit(c)) {
            anyDigit = true;
            mantissa.push_back(static_cast<char>(c.unicode()));
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            mantissa.push_back('.');
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0.0;

    std::string exponent;
    if (i < n) {
        const QChar e = compact.at(i).toUpper();
        if (e == QLatin1Char('E') || e == QLatin1Char('D')) {
            qsizetype j = i + 1;
            std::string sign;
            if (j < n && (compact.at(j) == QLatin1Char('-') || compact.at(j) == QLatin1Char('+')))
                sign = compact.at(j++) == QLatin1Char('-') ? "-" : "";
            std::string digits;
            for (; j < n && isAsciiDigit(compact.at(j)); ++j)
                digits.push_back(static_cast<char>(compact.at(j).unicode()));
            // "1E" or "1E-" has no exponent: the number ends before the letter.
            if (!digits.empty()) {
                // Keep the exponent readable as an int whatever its length.
                const auto firstSignificant = digits.find_first_not_of('0');
                digits = firstSignificant == std::string::npos ? "0" : digits.substr(firstSignificant);
                if (digits.size() > 6)
                    digits = "999999";
                exponent = sign + digits;
            }
        }
    }

    // from_chars, unlike strtod, does not depend on the process's locale.
    const std::string textual = exponent.empty() ? mantissa : mantissa + "e" + exponent;
    double value = 0.0;
    const auto [end, error] = std::from_chars(textual.data(), textual.data() + textual.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        const int magnitude = decimalMagnitude(mantissa, exponent.empty() ? 0 : std::stoi(exponent));
        // A number too large to hold is an Overflow; a tiny one reads as 0.
        if (magnitude > 0)
            throw automation::runtimeError(automation::ErrorNumber::Overflow);
        return 0.0;
    }
    if (error != std::errc())
        return 0.0;
    if (value == 0.0)
        return 0.0;
    return negative ? -value : value;
}

bool IsNumeric(const QString& s)
{
    const QString t = Trim(s);
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        ++i;
    bool anyDigit = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (isAsciiDigit(c))
            anyDigit = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    return anyDigit;
}

} // namespace text
