#pragma once

#include "platform/automation/AutomationError.h"

class QWidget;

namespace ulmora::General {

// Whether `e` is the library's refusal of a save whose record another copy
// of the program changed after this copy read it: nothing was stored.
bool EsRegistroCambiado(const automation::Error& e);

// Tells the user that the save stored nothing, because another copy of the
// program changed the record meanwhile, and that the record as stored is
// shown now, to be changed and saved again if the user wishes.
void AvisarRegistroCambiado(QWidget* padre = nullptr);

} // namespace ulmora::General
