#pragma once

#include <QString>

// Numbers to text and back: the system's internal form (no grouping, no
// exponent, '.' as decimal point) and the Spanish form shown to users.
namespace text {

// Rounds to `decimals` places, halves away from zero, on the number as it
// reads in decimal (1.005 → 1.01), not on its binary approximation.
double roundHalfAwayFromZero(double value, int decimals = 0);

// Format for digit patterns: "00000", "0.00". The value is rounded
// to the pattern's decimals, its integer part zero-padded to the pattern's
// integer '0's (a longer one is written whole), '-' in front when negative.
QString Format(double value, const QString& pattern);

// A number as the system writes it in records and fields: "110", "12.5",
// "0.3"; up to 15 significant digits, never an exponent.
QString numberText(double value);

// "1.234,56": '.' groups thousands, ',' before the decimals.
QString formatSpanish(double value, int decimals);
// Reads the Spanish form back; grouping is optional but, when present, must
// fall every three digits. False (and *value untouched) when the text is not a number.
bool parseSpanish(const QString& text, double* value);

} // namespace text
