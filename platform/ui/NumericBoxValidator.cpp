/*
 * Checks the whole text of a numeric box in one pass, counting the digits on each side of the
 * comma.
 */
#include "platform/ui/NumericBoxValidator.h"

namespace ui {

NumericBoxValidator::NumericBoxValidator(int integerDigits, int decimals, bool allowSign, QObject* parent)
    : QValidator(parent), m_integerDigits(integerDigits), m_decimals(decimals), m_allowSign(allowSign)
{
}

QValidator::State NumericBoxValidator::validate(QString& input, int&) const
{
    int integerCount = 0;
    int decimalCount = 0;
    bool inDecimals = false;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c == u'-') {
            if (!m_allowSign || i != 0)
                return Invalid;
        } else if (c == u'.') {
            if (inDecimals)
                return Invalid;
        } else if (c == u',') {
            if (inDecimals || m_decimals <= 0)
                return Invalid;
            inDecimals = true;
        } else if (c >= u'0' && c <= u'9') {
            // The counter goes up before the comparison: with three integer digits allowed,
            // "1.234" is refused at the 4.
            if (inDecimals ? ++decimalCount > m_decimals : ++integerCount > m_integerDigits)
                return Invalid;
        } else {
            return Invalid;
        }
    }
    // An empty text, "-" or "," also passes, since the number may still be half typed.
    return Acceptable;
}

} // namespace ui
