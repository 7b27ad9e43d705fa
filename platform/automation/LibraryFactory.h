#pragma once

#include "platform/automation/Dispatch.h"

namespace automation {

// The one factory a loaded library exports: it creates a class by identifier
// or fills `error` and answers nullptr.
using LibraryCreateFunction = DispatchInterface* (*)(const QString& progId, ErrorData& error);
inline constexpr const char* kLibraryCreateSymbol = "tesmarn_create_object";

} // namespace automation
