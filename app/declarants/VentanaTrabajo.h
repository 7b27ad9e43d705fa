#pragma once

class QEvent;
class QObject;
class QWidget;

namespace ulmora::declarantes {

// A working screen lives in the main window's MDI area (a plain window when
// there is no main window, as in tests); it has no close box of its own, so
// that it is left only through its commands.
void MostrarEnArea(QWidget* pantalla);
// Unloads the screen (closes its sub-window; the widget goes with it).
void Descargar(QWidget* pantalla);
// Enter on a push button clicks it, as the space bar does; answers whether
// the event was taken (for a screen's event filter).
bool EnterPulsaBoton(QObject* objeto, QEvent* evento);

} // namespace ulmora::declarantes
