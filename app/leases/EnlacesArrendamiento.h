#pragma once

#include "kit/TablaEnlace.h"
#include "kit/frmListaErrores_347.h"

#include <span>

namespace ulmora {

// The boxes of the lease screen: label, caption, tag, the lease's text field
// (cArrendamiento::Campo) and Tab place, one row per box.
std::span<const FilaEnlace> EnlacesArrendamiento();

// The box each fault of cArrendamiento::ErroresValidacion names.
std::span<const General::CajaDeFalta> CajasDeFaltaArrendamiento();

} // namespace ulmora
