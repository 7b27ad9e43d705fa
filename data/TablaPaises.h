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

} // namespace tesmarn
