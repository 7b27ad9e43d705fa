#pragma once

#include <QChar>

#include <array>

namespace tesmarn {

// The characters allowed in imported lines, by Windows-1252 code.
const std::array<bool, 256>& TablaCaracteresValidos();

// True when the character exists in Windows-1252 and its code is allowed.
bool EsCaracterValido(QChar c);

} // namespace tesmarn
