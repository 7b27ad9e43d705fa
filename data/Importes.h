#pragma once

namespace tesmarn {

// Amounts are held as whole hundredths: a value is rounded, halves away
// from zero, before it is stored.
double RedondearImporte(double centimos);

// Hundredths of a peseta to hundredths of a euro (1 euro = 166.386 pesetas).
double PesetasAEuros(double centimos);

} // namespace tesmarn
