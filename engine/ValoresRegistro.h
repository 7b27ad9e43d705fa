#pragma once

#include "platform/automation/Variant.h"

#include <span>

// How the record writers read the values of a load form: text as it is,
// numbers either plainly (a value that is no number is an error naming the
// field) or leniently (odd text counts as 0). Values arrive as the store
// holds them (numbers as numbers) or as text; amounts are whole hundredths.
namespace tesmarn {

using Ranuras = std::span<const automation::Variant>;

// The slots of a one-dimensional array, checked to hold at least `cuenta`
// values; `que` names the record in the error.
Ranuras RanurasDe(const automation::Variant& buffer, int cuenta, const char* que);

// Raises error 9 naming the record when `r` holds fewer than `cuenta` values.
void ComprobarRanuras(Ranuras r, int cuenta, const char* que);

// The value's text; Null and Empty give "".
QString TextoDe(const automation::Variant& valor);

// The value as a whole number (halves away from zero). Text must read as a
// number; Null, empty or odd text raises error 13 naming `campo`.
qint64 NumeroEstricto(const automation::Variant& valor, const char* campo);

// As NumeroEstricto, but a missing value (Null, Empty or blanks) is 0: an
// amount or a house number that was never given.
qint64 NumeroOCero(const automation::Variant& valor, const char* campo);

// As the lenient field reader: Null, blanks and text that is no number give
// 0. A number's text with a decimal point is read as that number, never as 0.
// A number beyond 64 bits (1e300, infinity) raises overflow naming `campo`.
qint64 NumeroLeniente(const automation::Variant& valor, const char* campo);

// Hundredths of pesetas to hundredths of euro: divided by 166.386, rounded
// to the nearest, a half going to the even neighbour. Exact.
qint64 PesetasAEuros(qint64 centimosPeseta);

// "P" marks a declaration in pesetas.
bool EsMonedaPeseta(const QString& moneda);

} // namespace tesmarn
