/*
 * Verifies a fixed-width line by cutting it into the fields of its layout. matchesLayout checks
 * the length, then passes each slice to fault, whose empty answer means well formed and whose text
 * otherwise ends the failure message. The first fault stops the walk. field makes the same cut but
 * checks nothing.
 */
#include "support/LayoutChecker.h"

#include "platform/text/Windows1252.h"

namespace layoutcheck {

using tesmarn::CampoRegistro;
using tesmarn::FormaCampo;

namespace {

bool allOf(const QString& text, bool (*ok)(QChar))
{
    // Empty text passes, as no character fails.
    for (QChar c : text) {
        if (!ok(c))
            return false;
    }
    return true;
}

// Only ASCII digits count; QChar::isDigit would also accept those of other scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isBlank(QChar c) { return c == QLatin1Char(' '); }
bool isPrintable1252(QChar c)
{
    const char16_t u = c.unicode();
    // The range drops DEL and the C1 controls by Unicode value, so the euro sign, U+20AC, is not
    // caught by it.
    return u >= 0x20 && !(u >= 0x7F && u <= 0x9F) && text::isWindows1252(c);
}

// Empty when the field is well formed, else why not.
QString fault(const CampoRegistro& c, const QString& value)
{
    switch (c.forma) {
    case FormaCampo::Literal:
        // The match is exact, so a literal narrower than its field fails on the padding.
        if (value != QString::fromLatin1(c.literal.data(), qsizetype(c.literal.size())))
            return QStringLiteral("is not the literal \"%1\"").arg(QString::fromLatin1(c.literal.data(), qsizetype(c.literal.size())));
        return {};
    case FormaCampo::Texto:
        return allOf(value, isPrintable1252) ? QString() : QStringLiteral("holds a character outside printable Windows-1252");
    case FormaCampo::Digitos:
    case FormaCampo::Importe:
        return allOf(value, isDigit) ? QString() : QStringLiteral("is not all digits");
    case FormaCampo::ImporteSigno: {
        // Needs a field at least one column wide, since at(0) on an empty string is out of bounds.
        const QChar sign = value.at(0);
        const QString digits = value.mid(1);
        if (sign != QLatin1Char('N') && sign != QLatin1Char(' '))
            return QStringLiteral("has no sign column (\"N\" or a blank)");
        if (!allOf(digits, isDigit))
            return QStringLiteral("is not all digits after the sign");
        // Zero must carry the blank sign: "N000" fails here, " 000" passes.
        if (sign == QLatin1Char('N') && digits == QString(digits.size(), QLatin1Char('0')))
            return QStringLiteral("is a negative zero");
        return {};
    }
    case FormaCampo::Blancos:
        return allOf(value, isBlank) ? QString() : QStringLiteral("is not all blanks");
    }
    return QStringLiteral("has an unknown encoding");
}

QString nameOf(std::string_view name)
{
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

} // namespace

::testing::AssertionResult matchesLayout(const QString& line, const tesmarn::DisenoRegistro& layout)
{
    // Must precede the cuts: mid past the end yields short or empty text, which the character
    // checks could accept.
    if (line.size() != layout.longitud) {
        return ::testing::AssertionFailure() << nameOf(layout.nombre).toStdString() << ": the line has "
                                             << line.size() << " characters, not " << layout.longitud;
    }
    for (const CampoRegistro& c : layout.campos) {
        const QString value = line.mid(c.desplazamiento(), c.ancho);
        const QString why = fault(c, value);
        if (!why.isEmpty()) {
            return ::testing::AssertionFailure()
                   << nameOf(layout.nombre).toStdString() << ": field " << nameOf(c.nombre).toStdString() << " ("
                   << c.inicio << "-" << c.fin() << ") \"" << value.toStdString() << "\" " << why.toStdString();
        }
    }
    return ::testing::AssertionSuccess();
}

QString field(const QString& line, const tesmarn::DisenoRegistro& layout, std::string_view name)
{
    const CampoRegistro& c = layout.campo(name);
    // A line that is too short gives fewer characters or none, with no error.
    return line.mid(c.desplazamiento(), c.ancho);
}

} // namespace layoutcheck
