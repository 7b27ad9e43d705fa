#pragma once

namespace tesmarn {

// Amounts are held as whole hundredths: a value is rounded, halves away
// from zero, before it is stored.
double RedondearImporte(double centimos);

// The largest amount the screens and the files hold: 13 whole digits and
// two decimals, in hundredths.
constexpr double kImporteMaximo = 999999999999999.0;

// `centimos` rounded for storing in `columna`; beyond the largest amount (or
// not a number at all) it raises overflow (6) naming the column.
double ImporteGuardable(double centimos, const char* columna);

// The fixed rate of the euro: 1 euro = 166.386 pesetas.
constexpr double kPesetasPorEuro = 166.386;

// Hundredths of a peseta to hundredths of a euro.
double PesetasAEuros(double centimos);

} // namespace tesmarn
