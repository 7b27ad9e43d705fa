#pragma once

#include "engine/validators/BufferValores.h"
#include "engine/validators/ValidarDte.h"

#include <QString>

#include <vector>

namespace tesmarn {

// A declarants-file line: rows 1 to 17, each value trimmed; "CP" rebuilt as
// the two-digit province followed by the three last digits.
BufferValores CargarBufferDeclarante(const QString& linea);

// The number fields of a declarants-file line that the line ends inside, for
// its validation: their digits are written left-aligned, so once trimmed a
// cut number reads as a shorter one. A field the line ends before is blank.
std::vector<Importacion::CampoCortado> CamposCortadosDeclarante(const QString& linea);

// The declarant record (kind 1) of a submission file: NIF, name and year as
// read (row 18 "Ejercicio"), the markers of an absent address elsewhere.
BufferValores CargarBufferDeclaranteSoporte(const QString& linea);

} // namespace tesmarn
