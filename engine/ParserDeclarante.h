#pragma once

#include "engine/validators/BufferValores.h"
#include "engine/validators/ValidarDte.h"

#include <QString>

#include <optional>
#include <vector>

namespace tesmarn {

// A declarants-file line: rows 1 to 17, each value trimmed; "CP" rebuilt as
// the two-digit province followed by the three last digits, or empty when
// the line has no postal digits (no postal code is made up from the
// province alone).
BufferValores CargarBufferDeclarante(const QString& linea);

// The number fields of a declarants-file line that the line ends inside, for
// its validation: their digits are written left-aligned, so once trimmed a
// cut number reads as a shorter one. A field the line ends before is blank.
std::vector<Importacion::CampoCortado> CamposCortadosDeclarante(const QString& linea);

// A declarant line that stops before the end of what its layout needs: the
// text it holds of the field it stops in (trimmed; empty when it stops
// between two fields); nothing when it holds its record. Its fields can be
// neither told from a cut nor stored as they stand.
// - Declarants file: all 162 columns. Its last field is a number, and a
//   line that ends inside one of the numbers CamposCortadosDeclarante
//   reports is told by that number instead.
// - Submission file: up to its year's currency mark, the totals included;
//   only the blank filler after it may be absent. A line whose year is no
//   number is left to the validation.
// - State file (before its conversion): up to the name, and up to 2007 up
//   to the columns that tell a declaration in pesetas.
std::optional<QString> CorteDeclaranteFichero(const QString& linea);
std::optional<QString> CorteDeclaranteSoporte(const QString& linea);
std::optional<QString> CorteDeclaranteEstatal(const QString& linea);

// The declarant record (kind 1) of a submission file: NIF, name and year as
// read (row 18 "Ejercicio"), the markers of an absent address elsewhere.
BufferValores CargarBufferDeclaranteSoporte(const QString& linea);

} // namespace tesmarn
