#pragma once

#include <QPixmap>

// The authority's logo as the program draws it, `lado` pixels square.
QPixmap LogoAutoridad(int lado);
