#pragma once

#include "engine/validators/BufferValores.h"

#include <QString>

namespace tesmarn {

// The declared-party record (kind 2) split into the field buffer of its
// layout generation. No value is trimmed; a short line gives short fields.

// 2014 and later: rows 0 to 34, rows 1 to 30 set.
BufferValores CargarBufferDeclarado_2014(const QString& linea);
// 2011 to 2013: rows 0 to 34, rows 1 to 24 set.
BufferValores CargarBufferDeclarado_2011(const QString& linea);
// 2008 to 2010: rows 0 to 15; "Importe" converted from pesetas when asked.
BufferValores CargarBufferDeclarado_2008(const QString& linea, bool convertir);
// Before 2008: rows 0 to 13; a blank country is "000".
BufferValores CargarBufferDeclarado_2007(const QString& linea, bool convertir);

} // namespace tesmarn
