/*
 * Rounds, limits and converts amounts held as hundredths in a double. ImporteGuardable is the gate
 * before storing.
 */
#include "data/Importes.h"

#include "platform/automation/AutomationError.h"
#include "platform/text/NumberFormat.h"

#include <cmath>

namespace tesmarn {

double RedondearImporte(double centimos)
{
    return text::roundHalfAwayFromZero(centimos, 0);
}

double ImporteGuardable(double centimos, const char* columna)
{
    // Infinity and NaN skip the rounding and are refused below; the finite test is needed because
    // NaN compares false with the maximum.
    const double redondeado = std::isfinite(centimos) ? RedondearImporte(centimos) : centimos;
    if (!std::isfinite(redondeado) || std::fabs(redondeado) > kImporteMaximo) {
        throw automation::Error(automation::ErrorNumber::Overflow, QStringLiteral("Tesmarn"),
                                QStringLiteral("Overflow: the amount of %1 is beyond the largest the screens and files "
                                               "hold (13 whole digits).")
                                    .arg(QString::fromLatin1(columna)));
    }
    return redondeado;
}

double PesetasAEuros(double centimos)
{
    // 166386 pesetas are 16638600 hundredths, which give 100000, or 1000.00 euros.
    return RedondearImporte(centimos / kPesetasPorEuro);
}

} // namespace tesmarn
