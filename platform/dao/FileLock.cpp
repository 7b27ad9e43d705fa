#include "platform/dao/FileLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace dao {

FileLock::FileLock(const QString& databasePath)
{
    const QByteArray path = QFile::encodeName(lockPathOf(databasePath));
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Left by another user who shares the folder: reading is enough to lock.
    if (m_fd < 0 && errno == EACCES)
        m_fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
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
