#pragma once

// The two-digit province code of the authority's own province. The library
// and the program both read it from here, so it is held in one place.
namespace tesmarn {
inline constexpr const char* CodigoProvinciaPropia = "48";
} // namespace tesmarn
