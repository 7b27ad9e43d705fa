#include "kit/Idioma.h"

#include "kit/Globales.h"
#include "kit/TablaCadenas.h"

namespace ulmora {

namespace Idioma {

QString Texto(int id)
{
    return TablaCadenas::instancia().texto(id + OffsetIdioma);
}

} // namespace Idioma

} // namespace ulmora
