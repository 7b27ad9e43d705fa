/*
 * Defines EnviarDatosWeb with an empty body, so calling it changes nothing.
 */
#include "exchange/EnvioWeb.h"

namespace ulmora::General {

void EnviarDatosWeb(QWidget*) {}

} // namespace ulmora::General
