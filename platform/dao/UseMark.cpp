#include "platform/dao/UseMark.h"

#include "platform/dao/SideFile.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace dao {

namespace {

QString markPathOf(const QString& databasePath)
{
    return QFileInfo(databasePath).absoluteFilePath() + QStringLiteral(".enuso");
}

// The descriptors of this process's shared marks, by database.
struct Marks
{
    QMutex mutex;
    QHash<QString, int> fds;
};

Marks& marks()
{
    static Marks m;
    return m;
}

// Open-file-description locks over the whole file: a shared or exclusive
// request on a descriptor that already holds one turns it into the other at
// once, without a moment unlocked.
int lockMark(int fd, short type, bool wait)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    int rc;
    do {
        rc = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// Whether a descriptor other than `fd` holds a lock that an exclusive one
// would meet.
UseState othersOn(int fd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return UseState::Unknown;
    return lock.l_type == F_UNLCK ? UseState::Alone : UseState::Shared;
}

} // namespace

UseState markInUse(const QString& databasePath)
{
    Marks& m = marks();
    QMutexLocker guard(&m.mutex);
    const QString key = markPathOf(databasePath);
    int fd = m.fds.value(key, -1);
    if (fd < 0) {
        fd = openSideFile(markPathOf(databasePath));
        if (fd < 0)
            return UseState::Unknown;
        if (lockMark(fd, F_RDLCK, true) != 0) {
            ::close(fd);
            return UseState::Unknown;
        }
        m.fds.insert(key, fd);
    }
    return othersOn(fd);
}

void unmarkInUse(const QString& databasePath)
{
    Marks& m = marks();
    QMutexLocker guard(&m.mutex);
    const int fd = m.fds.take(markPathOf(databasePath));
    if (fd >= 0)
        ::close(fd);
}

ExclusiveUse::ExclusiveUse(const QString& databasePath)
    : m_path(markPathOf(databasePath))
{
    Marks& m = marks();
    QMutexLocker guard(&m.mutex);
    m_fd = m.fds.value(m_path, -1);
    if (m_fd < 0) {
        m_fd = openSideFile(markPathOf(databasePath));
        m_ownFd = true;
        if (m_fd < 0)
            return;
    }
    if (lockMark(m_fd, F_WRLCK, false) == 0) {
        m_state = UseState::Alone;
        return;
    }
    m_state = (errno == EAGAIN || errno == EACCES) ? UseState::Shared : UseState::Unknown;
    if (m_ownFd) {
        ::close(m_fd);
        m_fd = -1;
    }
}

ExclusiveUse::~ExclusiveUse()
{
    if (m_fd < 0)
        return;
    if (m_ownFd) {
        ::close(m_fd);
        return;
    }
    Marks& m = marks();
    QMutexLocker guard(&m.mutex);
    if (m_state == UseState::Alone && m.fds.value(m_path, -1) == m_fd)
        lockMark(m_fd, F_RDLCK, false);
}

} // namespace dao
