#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace ulmora {

namespace General {

// Shows a window modally and returns when it closes. Every modal window of
// the update check, preferences, About and first-run language goes through
// here, so that tests can answer them without a user.
void MostrarModal(QDialog& ventana);

using PresentadorModal = std::function<void(QDialog&)>;
// Replaces the presentation (an empty one restores exec()); answers the one
// that was in place.
PresentadorModal FijarPresentadorModal(PresentadorModal presentador);

// The window a message or report opens over: the running modal window or
// the active one, only while it is shown. A window already closed (and maybe
// about to be deleted) would take the message down with it.
QWidget* VentanaPropietaria();

// The width a window needs to show its whole title on its frame's title
// bar (the title bar's font, the frame's icon and buttons), bounded by the
// window's screen.
int AnchoTitulo(const QWidget& ventana);

// The most a dialog's growing part (a text, a list) may take so that the
// whole dialog, `resto` pixels besides that part and its title bar, stays
// within four fifths of the screen's free height; never below `minimo`.
int AltoMaximoEnPantalla(int resto, int minimo);

// The system's information box (an OK button), shown through MostrarModal.
void InformacionSistema(QWidget* padre, const QString& titulo, const QString& texto);

// The system's warning box (exclamation sign, an OK button), shown through
// MostrarModal: for input the user must correct.
void ExclamacionSistema(QWidget* padre, const QString& titulo, const QString& texto);

// The system's critical-error box (an OK button), shown through MostrarModal.
void ErrorSistema(QWidget* padre, const QString& titulo, const QString& texto);

} // namespace General

} // namespace ulmora
