#include "platform/system/OpenWithProgram.h"

#include <QDesktopServices>

namespace sys {

namespace {
OpenHook& currentHook()
{
    static OpenHook hook;
    return hook;
}
} // namespace

bool openWithProgram(const QUrl& target)
{
    if (!target.isValid() || target.isEmpty())
        return false;
    if (const OpenHook& hook = currentHook())
        return hook(target);
    return QDesktopServices::openUrl(target);
}

OpenHook setOpenHook(OpenHook hook)
{
    OpenHook previous = std::move(currentHook());
    currentHook() = std::move(hook);
    return previous;
}

} // namespace sys
