#pragma once

#include <QUrl>

#include <chrono>
#include <functional>

class QObject;

namespace sys {

// Opens a file or an address with the program the desktop associates with
// it. Every such opening of the system goes through here, so that tests can
// replace what really happens. True once the desktop's launcher has started,
// whatever becomes of it.
bool openWithProgram(const QUrl& target);

// How long the launcher is watched: one still running by then runs the
// program in its own place, and ends only with it.
inline constexpr std::chrono::milliseconds kLauncherWatch{10000};

// Opens `target` as above, and tells `done` whether it was opened once that
// is known: false when the launcher could not start or ended in failure (as
// xdg-open does when no program takes the file), true when it ended well or
// still runs after `watch`. `done` runs once, from the event loop (at once
// when a hook answers), and not at all once `context` is gone.
void openWithProgram(const QUrl& target, QObject* context, std::function<void(bool opened)> done,
                     std::chrono::milliseconds watch = kLauncherWatch);

using OpenHook = std::function<bool(const QUrl&)>;
// Replaces the opening (an empty hook restores the desktop's); answers the
// hook that was in place.
OpenHook setOpenHook(OpenHook hook);

} // namespace sys
