#pragma once

#include "platform/automation/Variant.h"

namespace ulmora {

// Numbers to text boxes and back, the Spanish way ("1.234,5").
namespace General {

// The display form of a number: zero shows as an empty box. A blank value
// is first set to 0 in the caller's variable. A value that is neither blank
// nor a number raises its error with "General.CB" in front.
automation::Variant CB(automation::Variant& valor);

// The number of a box: empty text and text that is no number give 0; other
// failures (a null value) are raised with "General.BC" in front.
double BC(const automation::Variant& valor);

// Raises `e` again as the program's handlers do: same number and source,
// "<quien>", a line break and the description it had.
[[noreturn]] void Relanzar(const automation::Error& e, const QString& quien);

} // namespace General

} // namespace ulmora
