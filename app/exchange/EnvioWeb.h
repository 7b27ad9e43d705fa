#pragma once

class QWidget;

namespace ulmora::General {

// Writes the browser hand-over page of the run in cImprGrabar and opens it
// with the desktop's program for it.
void EnviarDatosWeb(QWidget* pantalla);

} // namespace ulmora::General
