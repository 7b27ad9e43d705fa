/*
 * Runs the handlers of pending events inside the caller's own call.
 */
#include "platform/ui/MessagePump.h"

#include <QCoreApplication>

namespace ui {

void pumpMessages()
{
    QCoreApplication::processEvents();
}

} // namespace ui
