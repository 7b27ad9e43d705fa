#pragma once

class QWidget;

namespace ulmora::declarantes {

// Unloads the screen (closes its sub-window; the widget goes with it).
void Descargar(QWidget* pantalla);

} // namespace ulmora::declarantes
