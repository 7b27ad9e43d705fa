#pragma once

#include "platform/automation/Dispatch.h"

namespace automation {

using ClassFactory = DispatchInterface* (*)();

// The classes this binary serves by programmatic identifier.
class ClassRegistry
{
public:
    static void add(const char* progId, ClassFactory factory);
    // nullptr when this binary has no class of that identifier.
    static DispatchInterface* create(const QString& progId);
};

struct ClassRegistration
{
    ClassRegistration(const char* progId, ClassFactory factory) { ClassRegistry::add(progId, factory); }
};

} // namespace automation

// Registers `Type` under `progId` when the binary that holds it is loaded.
#define AUTOMATION_CLASS(Type, progId)                                                                       \
    static const ::automation::ClassRegistration automationRegistration_##Type(                             \
        progId, []() -> ::automation::DispatchInterface* { return new Type(); })
