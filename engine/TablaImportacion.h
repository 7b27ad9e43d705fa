#pragma once

#include "engine/layouts/FormatoEjercicio.h"
#include "engine/validators/BufferValores.h"
#include "engine/validators/ListaErroresImportacion.h"
#include "engine/validators/ReglasImportacion.h"

#include <QString>

namespace tesmarn {

class AlmacenImportacion;
class ServiciosValidacion;

// What imports one declared-party or lease line of a layout generation:
// its parser, its validator with the summed field length it accepts, the
// builder of the store's record and the store that keeps it. The import
// goes through this row only, so every kind and generation takes the same
// steps in the same order.
struct FilaImportacion
{
    BufferValores (*cargar)(const QString& linea, bool convertir);
    ListaErroresImportacion (*validar)(const BufferValores&, const ParametrosValidacion&, ServiciosValidacion&);
    int limite;
    automation::Variant (*registro)(const BufferValores&, FormatoEjercicio, qint32 declaracion);
    void (AlmacenImportacion::*alta)(const automation::Variant& registro);
};

// The row of a detail kind (Declarado or Arrendamiento) in a generation.
const FilaImportacion& FilaDeImportacion(TipoRegistro tipo, FormatoEjercicio formato);

} // namespace tesmarn
