#pragma once

#include <QString>

#include <cstdint>

namespace ulmora {

// Amounts typed in the entry boxes are held as whole hundredths of the
// currency unit. These read a box's text the Spanish way and write it back.
namespace General {

// "1.234,56", "1234,5", "-7": grouping by points is optional but, when
// present, must fall every three digits; a comma starts the decimals. The
// value is rounded to whole hundredths, halves away from zero, on the decimal
// digits as typed. Empty (or blank) text is 0. False, with *centesimas
// untouched, when the text is not such a number ("1,234.56", "12.5", "A").
bool LeerCentesimas(const QString& texto, std::int64_t* centesimas);

// Why the text of an amount box is refused: it is no amount at all, or a
// negative amount where the box takes none (a minus dropped would turn the
// amount's sign). Ninguno when it is taken.
enum class RechazoImporte { Ninguno, NoNumerico, Negativo };

// LeerCentesimas, refusing also a negative amount unless `admiteNegativo`;
// *centesimas is set only when the text is taken.
RechazoImporte LeerImporte(const QString& texto, bool admiteNegativo, std::int64_t* centesimas);

// What the user is told of a refusal, in the language in force: the message
// and, on its own line, how amounts are written; or that the amount of the
// box named `caja` cannot be negative (some boxes take no minus in any
// year, so the box is named, not the year).
QString TextoRechazo(RechazoImporte rechazo, const QString& caja);

// A whole number (a year): digits with an optional leading minus sign, no
// grouping, no decimals. Empty text is 0. False when the text is no such number.
bool LeerEntero(const QString& texto, std::int32_t* valor);

// The display form of an amount in hundredths: "1.234,56"; zero shows as an
// empty box when `vacioSiCero`.
QString TextoCentesimas(std::int64_t centesimas, bool vacioSiCero = true);

// Hundredths of a value in currency units, halves away from zero.
std::int64_t ACentesimas(double unidades);

} // namespace General

} // namespace ulmora
