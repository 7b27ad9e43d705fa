/*
 * Cuts a lease line into its buffer by the layout of its generation, then overwrites the rows that
 * are not plain copies: the country in each generation and the amount in the two older ones. The
 * overwriting must follow the filling, which writes all the rows.
 */
#include "engine/ParserArrendamiento.h"

#include "engine/ParserCampos.h"
#include "engine/layouts/DisenoArrendamiento.h"
#include "engine/validators/ComprobacionesCampo.h"

namespace tesmarn {

namespace {

constexpr int filaNif = kFilasArrendamiento.Fila("NIFPRE");
constexpr int filaImporte = kFilasArrendamiento.Fila("Importe");
constexpr int filaPais = kFilasArrendamiento.Fila("Pais");

BufferValores cargar(const QString& linea, const DisenoRegistro& diseno, const char* paisConNif,
                     const char* paisSinNif)
{
    BufferValores buffer(kFilasArrendamiento.Cuenta);
    LlenarBuffer(linea, diseno, kFilasArrendamiento.filas, buffer);
    // A NIF of blanks counts as none; in the 2014 layout that gives "OP" instead of an empty
    // country.
    const bool conNif = !Importacion::EsBlanco(buffer.Texto(filaNif));
    buffer.Poner(filaPais, QString::fromLatin1(conNif ? paisConNif : paisSinNif), buffer.Nombre(filaPais));
    return buffer;
}

} // namespace

BufferValores CargarBufferArrendamiento_2014(const QString& linea, bool)
{
    return cargar(linea, disenos::Arrendamiento2014, "", "OP");
}

BufferValores CargarBufferArrendamiento_2008(const QString& linea, bool convertir)
{
    BufferValores buffer = cargar(linea, disenos::Arrendamiento2008, "", "OP");
    // Without conversion this puts back the same text the row already held.
    buffer.Poner(filaImporte, ImporteEnPesetas(linea, disenos::Arrendamiento2008, "Importe", convertir),
                 buffer.Nombre(filaImporte));
    return buffer;
}

BufferValores CargarBufferArrendamiento_2007(const QString& linea, bool convertir)
{
    // "958" is the number the country table pairs with "OP".
    BufferValores buffer = cargar(linea, disenos::Arrendamiento2007, "000", "958");
    // Amounts follow the 2008 path; only the layout and country codes differ.
    buffer.Poner(filaImporte, ImporteEnPesetas(linea, disenos::Arrendamiento2007, "Importe", convertir),
                 buffer.Nombre(filaImporte));
    return buffer;
}

} // namespace tesmarn
