#pragma once

class QEvent;
class QObject;
class QWidget;

namespace ulmora::declarantes {

// Unloads the screen (closes its sub-window; the widget goes with it).
void Descargar(QWidget* pantalla);
// Enter on a push button clicks it, as the space bar does; answers whether
// the event was taken (for a screen's event filter).
bool EnterPulsaBoton(QObject* objeto, QEvent* evento);

} // namespace ulmora::declarantes
