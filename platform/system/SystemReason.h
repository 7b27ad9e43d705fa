#pragma once

#include <QString>

namespace sys {

// Why the system refused to read or write a file, in the few kinds a user
// can act on; anything else is Other, told with the system's own text.
enum class SystemReason {
    NoSpace,      // the disk (or the user's quota) is full
    NoPermission, // the user may not write or read there
    ReadOnly,     // a read-only disk or file system
    Other,
};

// The reason of an errno value.
SystemReason systemReason(int errorCode);

// The reason of a failure known only by its text: the system's own text of
// an errno value (as file errors carry it) or SQLite's text of a result.
SystemReason systemReason(const QString& text);

} // namespace sys
