#pragma once

#include "engine/FilasBuffer.h"
#include "engine/layouts/DisenoRegistro.h"
#include "engine/validators/BufferValores.h"

#include <QString>

#include <span>

namespace tesmarn {

// The characters of a layout field as the line holds them: shorter, or
// empty, where the line ends early.
QString LeerCampo(const QString& linea, const DisenoRegistro& diseno, std::string_view campo);

// Fills rows 1, 2, ... of the buffer with the layout fields listed, untrimmed.
void LlenarBuffer(const QString& linea, const DisenoRegistro& diseno, std::span<const FilaParser> filas,
                  BufferValores& buffer);

// A peseta amount of the old layouts, the text of the layout field `campo`:
// when converting and the line holds the whole field in digits, that amount
// in euros, worked out exactly as the export does; otherwise the text
// unchanged, for the validators to judge.
automation::Variant ImporteEnPesetas(const QString& linea, const DisenoRegistro& diseno, std::string_view campo,
                                     bool convertir);

} // namespace tesmarn
