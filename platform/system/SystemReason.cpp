/*
 * Sorts a failure into a few kinds, from its errno value or its message. The text overload looks
 * for known errno wordings, hands a match to the numeric overload, then tries SQLite's.
 */
#include "platform/system/SystemReason.h"

#include <QtGlobal>

#include <sqlite3.h>

#include <cerrno>

namespace sys {

namespace {

// A code with its own case in the numeric overload must also be listed here, or its text goes
// unrecognised.
constexpr int kCodes[] = {ENOSPC, EDQUOT, EACCES, EPERM, EROFS};

} // namespace

SystemReason systemReason(int errorCode)
{
    switch (errorCode) {
    case ENOSPC:
    case EDQUOT:
        return SystemReason::NoSpace;
    case EACCES:
    case EPERM:
        return SystemReason::NoPermission;
    case EROFS:
        return SystemReason::ReadOnly;
    default:
        return SystemReason::Other;
    }
}

SystemReason systemReason(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return SystemReason::Other;
    // The texts come from the same functions, in the same locale.
    for (int code : kCodes) {
        // Contained, not equal: in English, "a.txt: Permission denied" matches EACCES and gives
        // NoPermission.
        if (t.contains(qt_error_string(code), Qt::CaseInsensitive))
            return systemReason(code);
    }
    const struct
    {
        int result;
        SystemReason reason;
    } sqliteResults[] = {{SQLITE_FULL, SystemReason::NoSpace},
                         {SQLITE_PERM, SystemReason::NoPermission},
                         {SQLITE_READONLY, SystemReason::ReadOnly}};
    for (const auto& r : sqliteResults) {
        // SQLite's result texts are fixed English, whatever the locale.
        if (t.contains(QString::fromUtf8(sqlite3_errstr(r.result)), Qt::CaseInsensitive))
            return r.reason;
    }
    return SystemReason::Other;
}

} // namespace sys
