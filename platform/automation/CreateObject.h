#pragma once

#include "platform/automation/Object.h"

namespace automation {

// Creates an automation object by its programmatic identifier. Classes of this
// binary are served directly; "Tesmarn." classes load libTesmarn.so from the
// program's folder on first use. Unknown classes raise 429.
Object CreateObject(const QString& progId);

// A symbol exported by libTesmarn.so (loading it when needed), or nullptr.
void* tesmarnSymbol(const char* name);

// The folder of the running executable.
QString programFolder();

} // namespace automation
