#pragma once

#include <QString>


namespace sys {

// A system-wide named marker that the running program holds for its whole
// life, so that installers and other tools can tell it is running. It is not
// a single-instance lock: a second copy creates or opens the same name and
// runs normally.
class NamedMutex
{
public:
    // Creates or opens the name; failures are not reported, as nothing
    // depends on the marker.
    explicit NamedMutex(const QString& name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    bool isHeld() const;

private:
    void* m_handle = nullptr;
};

} // namespace sys
