#pragma once

#include "platform/automation/AutomationError.h"

namespace tesmarn {

// A save or a load of a key that matches no row: the row was deleted
// meanwhile, or the key was never given. Numbered "no current record"
// (3021), the number callers test for.
automation::Error RegistroInexistente(const char* tabla, qint64 clave);

// A save of a row that another copy of the program changed after the caller
// read it: nothing was stored. Numbered as the engine's "data has changed"
// (3197), the number the program tests for.
automation::Error RegistroCambiado(const char* tabla, qint64 clave);

// A second declaration of a year for a declarant that already has one.
// Numbered as the database's duplicate-key error (3022).
automation::Error DeclaracionRepetida(qint64 declarante, qint64 ejercicio);

// A request that cannot run with what it was given (a copy from a source
// declaration that does not exist, an empty list of declarants).
automation::Error ArgumentoNoValido(const QString& descripcion);

} // namespace tesmarn
