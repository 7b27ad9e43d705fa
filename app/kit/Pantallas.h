#pragma once

#include <QString>

#include <functional>

namespace ulmora::General {

// Working screens open one another by name ("frmDeclarados_347"), so that an
// area needs no other area's screen classes: each area registers how to show
// its screens when it registers itself with the main window.
void RegistrarPantalla(const QString& nombre, std::function<void()> mostrar);

// Shows the screen registered under `nombre`; false when none is.
bool MostrarPantalla(const QString& nombre);

// Whether a screen of that name is registered.
bool HayPantalla(const QString& nombre);

} // namespace ulmora::General
