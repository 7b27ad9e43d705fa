#pragma once

#include <QString>
#include <cstdint>

namespace ulmora {

// The validation and import error codes 0 to 71 and their messages.
namespace General {

// The string id of a code, or 0 outside 0..70.
int CadenaDeCodigoError(int codigo);

// The message of a code in the current language; empty outside 0..70.
QString ObtenerMensajeError(std::int16_t codigo);

} // namespace General

} // namespace ulmora
