/*
 * Opens a lock file without following a final symbolic link, and retries read-only, without
 * creating, when read-write access is denied.
 */
#include "platform/dao/SideFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>

namespace dao {

int openSideFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EACCES)
        fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    return fd;
}

} // namespace dao
