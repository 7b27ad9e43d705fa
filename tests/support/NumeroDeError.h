#pragma once

#include "platform/automation/AutomationError.h"

#include <functional>

// The number of the error `f` raises; 0 when it raises none.
inline int numeroDeError(const std::function<void()>& f)
{
    try {
        f();
    } catch (const automation::Error& e) {
        return e.number();
    }
    return 0;
}
