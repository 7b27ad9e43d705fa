#pragma once

#include <QString>

namespace drellwick {

// Checks a Spanish tax identity number: DNI (8 digits + letter), NIE (X, Y
// or Z + 7 digits + letter), the K, L and M personal numbers (letter + 7
// digits + the DNI letter of the seven digits; the CIF letter is accepted too)
// and the CIF of entities (letter + 7 digits + control character).
//
// The text is trimmed and upper-cased first; nothing else is forgiven (no
// inner blanks, dots or hyphens).
//
// With `sinLetra` false the number must carry its control character, and the
// number with its control character is always nine characters long: a DNI
// shortened to fewer than eight digits is refused, because the forms this
// number goes into hold it in nine positions and a short one is the typing
// slip the check is there to catch.
//
// With `sinLetra` true the control character may be missing: the text passes
// as a bare number (a DNI of 1 to 8 digits; X, Y or Z + 7 digits; a K, L, M
// or CIF letter + 7 digits) and, as well, as a complete number whose control
// character is right. Callers set the flag from a guess on the text's first
// and last characters, or for whole files where most numbers are complete,
// so a complete number must not fail for carrying what the flag says it
// lacks; a wrong control character still fails.
//
// A DNI number made only of zeros is never valid.
bool validaNifCif(const QString& cadena, bool sinLetra);

} // namespace drellwick
