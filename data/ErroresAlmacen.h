#pragma once

#include "platform/automation/AutomationError.h"

namespace tesmarn {

// A save or a load of a key that matches no row: the row was deleted
// meanwhile, or the key was never given. Numbered "no current record"
// (3021), the number callers test for.
automation::Error RegistroInexistente(const char* tabla, qint64 clave);

// A second declaration of a year for a declarant that already has one.
// Numbered as the database's duplicate-key error (3022).
automation::Error DeclaracionRepetida(qint64 declarante, qint64 ejercicio);

// A request that cannot run with what it was given (a copy from a source
// declaration that does not exist, an empty list of declarants).
automation::Error ArgumentoNoValido(const QString& descripcion);

} // namespace tesmarn
