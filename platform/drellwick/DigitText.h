#pragma once

#include <QStringView>

namespace drellwick {

// Helpers for the identity-number checks: only the ASCII digits 0 to 9 count
// as digits (QChar::isDigit would let other scripts' digits through).

inline bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

inline int digitValue(QChar c)
{
    return c.unicode() - u'0';
}

inline bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

} // namespace drellwick
