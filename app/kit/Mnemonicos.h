#pragma once

class QWidget;

namespace ulmora::General {

// Gives every command button of `pantalla` without one an Alt-letter
// mnemonic: the first letter of its caption that no other mnemonic of the
// window (menus, buttons, labels) uses. Captions with their own "&" keep it.
void AsignarMnemonicos(QWidget* pantalla);

} // namespace ulmora::General
