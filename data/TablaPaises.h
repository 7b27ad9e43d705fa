#pragma once

#include <QString>

#include <span>

namespace tesmarn {

// One country: its two-letter code (forms from 2008) and its numeric code
// (forms up to 2007).
struct FilaPais
{
    const char* letras;
    int numero;
};

// The countries the library knows, in the library's order (by Spanish name).
std::span<const FilaPais> TablaPaises();
int CantidadPaises();

// Mode 0: numeric code to letters; any other mode: letters to numeric code.
// A blank code comes back unchanged; a code not in the table gives " ".
QString ConvertirCodigoPais(const QString& code, int mode);

// The form a stored code is in, told by its last character: a digit for the
// numeric form, a capital letter or a blank for the letters.
bool EnFormaNumerica(QChar ultimo);
bool EnFormaLetras(QChar ultimo);

} // namespace tesmarn
