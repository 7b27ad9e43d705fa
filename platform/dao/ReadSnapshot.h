#pragma once

#include <QString>

namespace dao {

// One read transaction on the calling thread's cached handle of `path`, held
// across many requests: whatever they read comes from the moment it began,
// whatever other connections write meanwhile. While it is held the handle
// refuses every write, so none can hide inside it.
//
// Holds nest: only the outermost begins and ends the transaction. Closing
// the cached handles (a backup, a restore) ends it with the handle; the end
// that follows then finds nothing to end.
void beginReadSnapshot(const QString& path);
// Never fails: the snapshot only read.
void endReadSnapshot(const QString& path) noexcept;
bool inReadSnapshot(const QString& path);

} // namespace dao
