#pragma once

#include <QObject>

#include <initializer_list>

class QAbstractButton;
class QWidget;

namespace ulmora {

// The keys every window of the program answers alike, whoever built it:
// - Enter on a focused command or picker button presses it;
// - Esc presses the window's Cancelar or Cerrar button (the screen's own
//   handler then asks about unsaved changes as a click would);
// - the keypad's decimal key types the comma in a numeric box;
// - an amount box left with text that is no amount (a decimal point typed
//   as in "300.25") keeps the text, selected, and the focus, and says that
//   the decimal separator is the comma; a minus sign where the box takes
//   no negative amount is refused alike;
// - the command buttons of a window get Alt-letter mnemonics when it shows.
// Installed once on the application.
class TeclasPrograma : public QObject
{
    Q_OBJECT
public:
    static void Instalar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    using QObject::QObject;
};

namespace General {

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

// The screen or dialog that holds `control`: its window, or the working
// screen inside the main window's area.
QWidget* PantallaDe(QWidget* control);

} // namespace General

} // namespace ulmora
