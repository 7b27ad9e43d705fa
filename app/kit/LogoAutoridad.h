#pragma once

#include <QIcon>
#include <QPixmap>

namespace ulmora {

// The authority's logo as the program draws it, `lado` pixels square.
QPixmap LogoAutoridad(int lado);

// The program's icon (the logo at the sizes title bars and task bars ask
// for), which every window of the program shows.
QIcon IconoPrograma();

} // namespace ulmora
