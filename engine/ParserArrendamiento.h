#pragma once

#include "engine/validators/BufferValores.h"

#include <QString>

namespace tesmarn {

// The lease record (kind 3) split into its 17-row field buffer. "Pais" is
// not read: it follows from whether the lessee has a NIF.

// 2014 and later: signed amount; the conversion flag is not used.
BufferValores CargarBufferArrendamiento_2014(const QString& linea, bool convertir);
// 2008 to 2013 (the 2011 record keeps the same first 175 columns).
BufferValores CargarBufferArrendamiento_2008(const QString& linea, bool convertir);
// Before 2008: numeric country codes.
BufferValores CargarBufferArrendamiento_2007(const QString& linea, bool convertir);

} // namespace tesmarn
