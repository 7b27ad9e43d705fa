#pragma once

#include <cstdint>

namespace ulmora {

// The screen mode shared by the declared-party screen (even values), the
// lease screen (odd values) and their records, which read it to decide
// whether to clear themselves. Held here, below the records, so that they
// need not know the declaration (cDeclaracion.ModoDeclaracion is this value).
std::int32_t& ModoDeclaracionCompartido();

} // namespace ulmora
