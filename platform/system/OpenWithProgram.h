#pragma once

#include <QUrl>

#include <functional>

namespace sys {

// Opens a file or an address with the program the desktop associates with
// it. Every such opening of the system goes through here, so that tests can
// replace what really happens.
bool openWithProgram(const QUrl& target);

using OpenHook = std::function<bool(const QUrl&)>;
// Replaces the opening (an empty hook restores the desktop's); answers the
// hook that was in place.
OpenHook setOpenHook(OpenHook hook);

} // namespace sys
