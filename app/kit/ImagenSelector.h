#pragma once

class QToolButton;

namespace ulmora {

namespace General {

// A pick button's picture: highlighted while the button or its code box has
// the focus, plain otherwise.
void ImagenSelector(QToolButton* boton, bool conFoco);

} // namespace General

} // namespace ulmora
