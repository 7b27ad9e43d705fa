#pragma once

#include "engine/validators/BufferValores.h"

#include <QString>

namespace tesmarn {

// A declarants-file line: rows 1 to 17, each value trimmed; "CP" rebuilt as
// the two-digit province followed by the three last digits.
BufferValores CargarBufferDeclarante(const QString& linea);

// The declarant record (kind 1) of a submission file: NIF, name and year as
// read (row 18 "Ejercicio"), the markers of an absent address elsewhere.
BufferValores CargarBufferDeclaranteSoporte(const QString& linea);

} // namespace tesmarn
