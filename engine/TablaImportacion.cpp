/*
 * Maps a record kind and a layout generation to the functions that import one line of it. Two
 * constant tables, one for declared parties and one for leases, hold a row per generation, and
 * FilaDeImportacion returns a reference to the row the caller then works through: parse, validate
 * against the limit, build the record, store it. A row's place in its table is its only link to a
 * generation, so rows must stay in the order of FormatoEjercicio.
 */
#include "engine/TablaImportacion.h"

#include "engine/AlmacenImportacion.h"
#include "engine/ParserArrendamiento.h"
#include "engine/ParserDeclarado.h"
#include "engine/RegistrosImportacion.h"
#include "engine/validators/ValidarArrendamiento_2007.h"
#include "engine/validators/ValidarArrendamiento_2008.h"
#include "engine/validators/ValidarArrendamiento_2014.h"
#include "engine/validators/ValidarDeclarado_2007.h"
#include "engine/validators/ValidarDeclarado_2008.h"
#include "engine/validators/ValidarDeclarado_2011.h"
#include "engine/validators/ValidarDeclarado_2014.h"

namespace tesmarn {

namespace {

// The limits of the summed field lengths each validator accepts.
constexpr int LimiteDeclarado180 = 164;
constexpr int LimiteDeclarado500 = 500;
constexpr int LimiteArrendamiento = 174;

// The 500-character party records carry their amounts in euros only.
BufferValores cargarDeclarado2011(const QString& linea, bool)
{
    // The unnamed flag exists only to fit the cargar signature of the row; the 2011 parser takes
    // no conversion choice, so the caller's value is dropped here.
    return CargarBufferDeclarado_2011(linea);
}

BufferValores cargarDeclarado2014(const QString& linea, bool)
{
    return CargarBufferDeclarado_2014(linea);
}

using namespace Importacion;

// Indexed by FormatoEjercicio, in its order.
const FilaImportacion Declarados[] = {
    {CargarBufferDeclarado_2007, ValidarDeclarado_2007, LimiteDeclarado180, RegistroDeclarado,
     &AlmacenImportacion::AltaDeclarado},
    {CargarBufferDeclarado_2008, ValidarDeclarado_2008, LimiteDeclarado180, RegistroDeclarado,
     &AlmacenImportacion::AltaDeclarado},
    {cargarDeclarado2011, ValidarDeclarado_2011, LimiteDeclarado500, RegistroDeclarado,
     &AlmacenImportacion::AltaDeclarado},
    {cargarDeclarado2014, ValidarDeclarado_2014, LimiteDeclarado500, RegistroDeclarado,
     &AlmacenImportacion::AltaDeclarado},
};

// The 2011 lease record keeps the first 175 columns of 2008's.
const FilaImportacion Arrendamientos[] = {
    {CargarBufferArrendamiento_2007, ValidarArrendamiento_2007, LimiteArrendamiento, RegistroArrendamiento,
     &AlmacenImportacion::AltaArrendamiento},
    {CargarBufferArrendamiento_2008, ValidarArrendamiento_2008, LimiteArrendamiento, RegistroArrendamiento,
     &AlmacenImportacion::AltaArrendamiento},
    {CargarBufferArrendamiento_2008, ValidarArrendamiento_2008, LimiteArrendamiento, RegistroArrendamiento,
     &AlmacenImportacion::AltaArrendamiento},
    {CargarBufferArrendamiento_2014, ValidarArrendamiento_2014, LimiteArrendamiento, RegistroArrendamiento,
     &AlmacenImportacion::AltaArrendamiento},
};

// A generation added at the end of the enum stops the build until both tables have a row for it.
// Only the counts are compared: two rows swapped would still compile.
static_assert(std::size(Declarados) == std::size(Arrendamientos) &&
              std::size(Declarados) == std::size_t(FormatoEjercicio::Desde2014) + 1);

} // namespace

const FilaImportacion& FilaDeImportacion(TipoRegistro tipo, FormatoEjercicio formato)
{
    const std::size_t generacion = std::size_t(formato);
    // The lookup has no range check.
    return tipo == TipoRegistro::Arrendamiento ? Arrendamientos[generacion] : Declarados[generacion];
}

} // namespace tesmarn
