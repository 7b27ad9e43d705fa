#include "data/Importes.h"

#include "platform/text/NumberFormat.h"

namespace tesmarn {

namespace {
constexpr double kPesetasPorEuro = 166.386;
} // namespace

double RedondearImporte(double centimos)
{
    return text::roundHalfAwayFromZero(centimos, 0);
}

double PesetasAEuros(double centimos)
{
    return RedondearImporte(centimos / kPesetasPorEuro);
}

} // namespace tesmarn
