/*
 * Compares a member name with a plain C string, folding only A to Z, so the result does not depend
 * on the locale and a name with a non-ASCII character never matches.
 */
#include "platform/automation/Dispatch.h"

namespace automation {

bool sameName(const QString& a, const char* b)
{
    const qsizetype n = a.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = b[i];
        if (c == '\0')
            return false;
        const char16_t u = a.at(i).unicode();
        if (u >= 0x80)
            return false;
        const char lu = (u >= 'A' && u <= 'Z') ? char(u - 'A' + 'a') : char(u);
        const char lc = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        if (lu != lc)
            return false;
    }
    // The name has run out; `b` must end here too, or "Get" would match "GetAll".
    return b[n] == '\0';
}

} // namespace automation
