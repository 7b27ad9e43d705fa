#include "data/Hooks.h"

#include "platform/dao/Connection.h"

namespace tesmarn {

namespace {
BusyCursorHook g_busyCursor = nullptr;
MessageHook g_message = nullptr;
} // namespace

void setBusyCursorHook(BusyCursorHook hook)
{
    g_busyCursor = hook;
    // A wait for another program's lock shows the same cursor.
    dao::setWaitHook(hook);
}

void setMessageHook(MessageHook hook)
{
    g_message = hook;
}

int showMessage(const QString& text, int buttons, const QString& title)
{
    return g_message ? g_message(text, buttons, title) : 1;
}

BusyCursor::BusyCursor()
{
    if (g_busyCursor)
        g_busyCursor(true);
}

BusyCursor::~BusyCursor()
{
    if (g_busyCursor)
        g_busyCursor(false);
}

} // namespace tesmarn
