#pragma once

#include "data/Ejercicios.h"
#include "engine/validators/BufferValores.h"
#include "engine/validators/ListaErroresImportacion.h"
#include "engine/validators/ReglasImportacion.h"

namespace tesmarn::Importacion::detalle {

// The rules of a lease record of the given layout generation; `validador`
// names the source of a failure. Before 2008 countries are numeric codes;
// from 2014 the amount is signed; the lease record did not change in 2011.
ListaErroresImportacion ValidarArrendamiento(const char* validador, const BufferValores& buffer,
                                             const ParametrosValidacion& p, ServiciosValidacion& servicios,
                                             FormatoEjercicio formato);

} // namespace tesmarn::Importacion::detalle
