#pragma once

#include "engine/validators/BufferValores.h"
#include "engine/validators/ListaErroresImportacion.h"
#include "engine/validators/ServiciosValidacion.h"

#include <optional>
#include <span>

namespace tesmarn::Importacion {

// A number field that a declarants-file line ends inside: the buffer row it
// fills and the text the line holds of it.
struct CampoCortado
{
    int fila;
    QString leido;
};

// Judges an imported declarant (a declarants-file line or the declarant
// record of a submission file) before it is stored. A row among `cortados`
// is no shorter number: it gets one entry, the code of its field missing
// with the text read, in place of its rules, address or not. A line that
// stops before the end of its record (`corte`: the text it holds of the
// field it stops in) gets that one entry with the record length's code, as
// a record too long does: none of its fields can be judged as it stands.
ListaErroresImportacion ValidarDte(const BufferValores& buffer, int limite, ServiciosValidacion& servicios,
                                   std::span<const CampoCortado> cortados = {},
                                   const std::optional<QString>& corte = std::nullopt);

} // namespace tesmarn::Importacion
