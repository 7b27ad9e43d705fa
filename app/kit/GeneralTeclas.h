#pragma once

#include <cstdint>

class QLineEdit;

namespace ulmora {

// Key filters of the entry screens. Key codes are characters of the
// Windows-1252 code page, as the keyboard events of the screens hand them on.
namespace General {

// The key in capitals when it is an accepted character; Esc, Enter and
// Backspace unchanged; 0 (key dropped) for anything else.
std::int16_t ValidarTecla(std::int16_t KeyAscii);

// Drops (sets to 0) every key but the digits and Backspace.
void SoloNumeros(std::int16_t& KeyAscii);

// Selects the whole text of a box, for its focus event.
void SeleccionarTexto(QLineEdit* caja);

} // namespace General

} // namespace ulmora
