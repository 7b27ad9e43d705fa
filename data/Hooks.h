#pragma once

#include <QString>

namespace tesmarn {

// The library has no windows: the program lends it a busy cursor and a
// message box through these hooks. Without them, both do nothing.
using BusyCursorHook = void (*)(bool busy);
// Shows `text` with the buttons numbered by `buttons` (0 OK, 4 Yes/No); answers the
// button pressed (1 OK, 6 Yes, 7 No), or 1 when no one is asked.
using MessageHook = int (*)(const QString& text, int buttons, const QString& title);

void setBusyCursorHook(BusyCursorHook hook);
void setMessageHook(MessageHook hook);

int showMessage(const QString& text, int buttons, const QString& title);

// Shows the busy cursor for its lifetime.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace tesmarn
