#pragma once

#include <QString>

#include <functional>

namespace ulmora {

namespace General {

// Runs `accion`; whatever error reaches here is shown in the error report
// with the window and handler it happened in, the cursor is given back, and
// the program goes on. Answers false when an error was reported.
bool Protegido(const QString& ventana, const QString& manejador, const std::function<void()>& accion);

} // namespace General

} // namespace ulmora
