#pragma once

#include "engine/validators/BufferValores.h"
#include "engine/validators/ListaErroresImportacion.h"
#include "engine/validators/ReglasImportacion.h"

namespace tesmarn::Importacion::detalle {

enum class GeneracionArrendamiento
{
    Antes2008, // numeric country codes, municipality required
    Desde2008, // 2008 to 2013
    Desde2014, // signed amount
};

// The rules of a lease record of the given layout generation; `validador`
// names the source of a failure.
ListaErroresImportacion ValidarArrendamiento(const char* validador, const BufferValores& buffer,
                                             const ParametrosValidacion& p, ServiciosValidacion& servicios,
                                             GeneracionArrendamiento generacion);

} // namespace tesmarn::Importacion::detalle
