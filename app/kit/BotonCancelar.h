#pragma once

#include <initializer_list>

class QAbstractButton;
class QWidget;

namespace ulmora::General {

// The buttons Esc presses in `pantalla`, the first of them that is shown and
// enabled (a screen's Cancelar before its Cerrar). A later call replaces them.
void RegistrarBotonCancelar(QWidget* pantalla, std::initializer_list<QAbstractButton*> botones);
inline void RegistrarBotonCancelar(QWidget* pantalla, QAbstractButton* boton)
{
    RegistrarBotonCancelar(pantalla, {boton});
}

// The button Esc presses in the screen or dialog that holds `control`: the
// first shown and enabled one of those its nearest screen registered;
// nullptr when there is none.
QAbstractButton* BotonCancelar(QWidget* control);

} // namespace ulmora::General
