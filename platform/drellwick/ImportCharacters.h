#pragma once

#include <QString>

namespace drellwick {

// Cleans a line read from an import file: every character that the official
// files do not allow is replaced by `reemplazo`. The allowed characters are
// those of the Windows-1252 codes 32 to 93, 95, 97 to 123, 125, 126, 160,
// 161, 170, 173, 176, 186, 191 and Á Ç É Í Ñ Ó × Ú Ü á ç é í ñ ó ú ü: the
// same set the library checks each line against afterwards, so a cleaned
// line is not refused again for its characters. A character outside the
// Basic Multilingual Plane is one character and gets one replacement.
QString validarCaracErrEnImp(const QString& texto, const QString& reemplazo);

} // namespace drellwick
