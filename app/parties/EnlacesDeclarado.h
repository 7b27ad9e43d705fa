#pragma once

#include "kit/TablaEnlace.h"
#include "kit/frmListaErrores_347.h"

#include <span>

namespace ulmora {

// The boxes of the declared-party screen: label, caption, tag, field and Tab
// place, one row per box. The field is a cDeclarado::Texto for text boxes
// and tick boxes, a CajaImporte for amount boxes.
std::span<const FilaEnlace> EnlacesDeclarado();

// The box each fault of cDeclarado::ErroresValidacion names.
std::span<const General::CajaDeFalta> CajasDeFaltaDeclarado();

} // namespace ulmora
