#pragma once

#include <QPixmap>

namespace ulmora {

// The authority's logo as the program draws it, `lado` pixels square.
QPixmap LogoAutoridad(int lado);

} // namespace ulmora
