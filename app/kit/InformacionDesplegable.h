#pragma once

class QWidget;

namespace ulmora {

namespace General {

// The "more information" toggle of the About and first-run windows: shows
// the text box under the line (the window grows by the box's height and
// 100 twips) or hides both again (it shrinks by as much), and fits the
// border shape to the new height. Showing and hiding gives back the height
// from before.
void AlternarInformacion(QWidget& ventana, QWidget& txtVerInfo, QWidget& lnLinea, QWidget& shpBorde);

} // namespace General

} // namespace ulmora
