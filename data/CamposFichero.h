#pragma once

#include "platform/automation/Variant.h"

#include <QString>

namespace tesmarn {

// Field work of the fixed-width files: every record writer, parser and line
// converter builds its fields with these.

// Lenient field reader: a text of digits and minus signs only is read as a
// number; anything else (blanks, decimal separators, letters) reads as 0.
// Other errors come back labelled "General.BC".
double BC(const automation::Variant& value);

// The value rounded to a whole number (halves away from zero), padded on the
// left with the pad character to at least `width` digits. A value too long
// for the field is written whole; a negative one gets a minus sign in front.
QString FormatearNumero(double value, int width, const QString& pad);

// The text cut to `width` characters or filled on the right with the first
// character of `pad`. The text's own blanks count.
QString RellenarDerecha(const QString& text, int width, const QString& pad);

// "N" (flag 0) or "-" (other flags) for a negative amount, "" otherwise.
QString ObtenerSigno(double amount, int flag);

// The amount's magnitude, as FormatearNumero writes it; the sign goes to its
// own field through ObtenerSigno.
QString FormatearImporte(double amount, int width, const QString& pad);

// Operation key for the layouts before 2008, which know A to E only.
QString ConvertirClaveOperacion(const QString& key);

// The five-character province/country field: "99" and a letter country code
// become "99" and the numeric country code in three digits ("99FR" gives
// "99001"), as the program's own file before 2008 writes it.
QString ConvertirProvinciaPais(const QString& field);

// Checked forms for the record writers: exactly `width` zero-padded digits,
// or automation::Error 6 (source "Tesmarn") naming `campo` when the value is
// negative, not a finite number or has more digits than the field holds. A
// record never changes length because of a value that does not fit.
QString FormatearNumeroCampo(double value, int width, const QString& campo);
// As above for the magnitude of an amount (the sign has its own field).
QString FormatearImporteCampo(double amount, int width, const QString& campo);

} // namespace tesmarn
