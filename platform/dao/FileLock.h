#pragma once

#include <QString>

namespace dao {

// An exclusive lock on a database file among the programs that take it (not
// SQLite's own locks, which a request releases when it closes the file). The
// constructor waits until no other holder is left; the lock goes with the
// object, or with the process if it dies.
class FileLock
{
public:
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the file could not be opened to be locked.
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace dao
