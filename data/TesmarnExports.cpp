// The entry points of libTesmarn.so: the class factory and the hooks through
// which the program lends the library its busy cursor and message boxes.
#include "data/Hooks.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/LibraryFactory.h"

using namespace automation;

extern "C" __attribute__((visibility("default"))) DispatchInterface* tesmarn_create_object(const QString& progId,
                                                                                         ErrorData& error)
{
    if (DispatchInterface* object = ClassRegistry::create(progId))
        return object;
    const Error e = runtimeError(ErrorNumber::CannotCreateObject);
    error = {e.number(), e.source(), e.description() + QStringLiteral(": ") + progId};
    return nullptr;
}

extern "C" __attribute__((visibility("default"))) void tesmarn_set_busy_cursor_hook(tesmarn::BusyCursorHook hook)
{
    tesmarn::setBusyCursorHook(hook);
}

extern "C" __attribute__((visibility("default"))) void tesmarn_set_message_hook(tesmarn::MessageHook hook)
{
    tesmarn::setMessageHook(hook);
}
