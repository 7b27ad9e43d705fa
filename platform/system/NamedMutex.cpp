#include "platform/system/NamedMutex.h"

#include <fcntl.h>
#include <semaphore.h>

namespace sys {

namespace {
QByteArray semaphoreName(const QString& name)
{
    return "/" + name.toUtf8();
}
} // namespace

NamedMutex::NamedMutex(const QString& name)
{
    sem_t* semaphore = sem_open(semaphoreName(name).constData(), O_CREAT, 0600, 1);
    if (semaphore != SEM_FAILED)
        m_handle = semaphore;
}

NamedMutex::~NamedMutex()
{
    // Closed, never unlinked: another copy may still hold the same name.
    if (m_handle)
        sem_close(static_cast<sem_t*>(m_handle));
}

bool NamedMutex::isHeld() const
{
    return m_handle != nullptr;
}

} // namespace sys
