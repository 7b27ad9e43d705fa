#pragma once

#include <QString>

namespace dao {

// An exclusive lock among the programs that take it, kept on a file of its
// own beside a database ("<database>.lock"), never on the database itself:
// closing any descriptor of a file drops every lock the process holds on it,
// SQLite's own included. The constructor waits until no other holder is
// left; the lock goes with the object, or with the process if it dies.
class FileLock
{
public:
    explicit FileLock(const QString& databasePath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the lock file could not be opened to be locked.
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace dao
