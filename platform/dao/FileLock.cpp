#include "platform/dao/FileLock.h"

#include "platform/dao/SideFile.h"

#include <cerrno>
#include <sys/file.h>
#include <unistd.h>

namespace dao {

FileLock::FileLock(const QString& databasePath)
{
    m_fd = openSideFile(databasePath + QStringLiteral(".lock"));
    if (m_fd < 0)
        return;
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
    }
}

FileLock::~FileLock()
{
    // The file stays: removing it would let a waiter lock a file that a
    // newcomer no longer finds.
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace dao
