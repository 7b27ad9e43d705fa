#pragma once

#include <QObject>

class QWidget;

namespace ulmora {

// The keys every window of the program answers alike, whoever built it:
// - Enter on a focused command or picker button presses it;
// - Esc presses the window's Cancelar or Cerrar button (the screen's own
//   handler then asks about unsaved changes as a click would);
// - the keypad's decimal key types the comma in a numeric box;
// - Alt with a key no command letter takes types nothing in a box;
// - an amount box left with text that is no amount (a decimal point typed
//   as in "300.25") keeps the text, selected, and the focus, and says that
//   the decimal separator is the comma; a minus sign where the box takes
//   no negative amount is refused alike (ImporteRechazado below stops a
//   save or a close at such a box however it was left);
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

// True when an amount box of `pantalla` holds a text it refuses, still being
// typed or left without a word (the focus taken by a command's letter or
// own move, another window): the refusal is said now, as leaving the box by
// Tab says it, and the command that asked (a save, a close) stops.
bool ImporteRechazado(QWidget* pantalla);

} // namespace General

} // namespace ulmora
