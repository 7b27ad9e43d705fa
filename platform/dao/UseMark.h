#pragma once

#include <QString>

namespace dao {

// Which running copies of the program work on a database. Each one marks it
// in use for its whole life with a shared lock on a file of its own beside
// it ("<database>.enuso"); a restore, which replaces the data under every
// copy, needs the mark exclusive. The locks belong to the open file, not to
// the process, so no other descriptor closed anywhere drops them, and they
// go with the process however it ends.

enum class UseState {
    Alone,   // no other process marks the database in use
    Shared,  // another process marks it in use too
    Unknown, // the mark file could not be opened or locked
};

// Marks `databasePath` in use by this process until unmarkInUse or the end
// of the process; waits while a restore holds the mark exclusive. Marking
// again only asks who else is there.
UseState markInUse(const QString& databasePath);
void unmarkInUse(const QString& databasePath);

// The database for this process alone while the object lives: taken only
// when no other process marks it in use, and turned back into this
// process's shared mark (if it had one) when the object goes. Never waits.
class ExclusiveUse
{
public:
    explicit ExclusiveUse(const QString& databasePath);
    ~ExclusiveUse();
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;

    UseState state() const { return m_state; }
    bool held() const { return m_state == UseState::Alone; }

private:
    QString m_path;
    int m_fd = -1;
    bool m_ownFd = false;
    UseState m_state = UseState::Unknown;
};

} // namespace dao
