/*
 * Splits one declared-party line into a BufferValores by pairing the record layout of a generation
 * with a table of rows, which LlenarBuffer goes through. Two row tables serve the four
 * generations, since the 2011 and 2007 loaders take only the leading rows of the 2014 and 2008
 * tables. The two older loaders then put the amount row again, so the general fill has to come
 * first.
 */
#include "engine/ParserDeclarado.h"

#include "engine/ParserCampos.h"
#include "engine/layouts/DisenoDeclarado.h"
#include "engine/validators/ComprobacionesCampo.h"

namespace tesmarn {

namespace {

constexpr int filaImporte = kFilasDeclarado2008.Fila("Importe");
constexpr int filaPais = kFilasDeclarado2008.Fila("Pais");

} // namespace

BufferValores CargarBufferDeclarado_2014(const QString& linea)
{
    BufferValores buffer(34);
    LlenarBuffer(linea, disenos::Declarado2014, kFilasDeclarado2014.filas, buffer);
    return buffer;
}

BufferValores CargarBufferDeclarado_2011(const QString& linea)
{
    BufferValores buffer(34);
    // The buffer keeps the size of the 2014 one, but the rows after this leading part stay unset.
    LlenarBuffer(linea, disenos::Declarado2011, std::span(kFilasDeclarado2014.filas).first(kFilasDeclarado2011),
                 buffer);
    return buffer;
}

BufferValores CargarBufferDeclarado_2008(const QString& linea, bool convertir)
{
    BufferValores buffer(15);
    LlenarBuffer(linea, disenos::Declarado2008, kFilasDeclarado2008.filas, buffer);
    buffer.Poner(filaImporte, ImporteEnPesetas(linea, disenos::Declarado2008, "Importe", convertir),
                 buffer.Nombre(filaImporte));
    return buffer;
}

BufferValores CargarBufferDeclarado_2007(const QString& linea, bool convertir)
{
    BufferValores buffer(13);
    LlenarBuffer(linea, disenos::Declarado2007, std::span(kFilasDeclarado2008.filas).first(kFilasDeclarado2007),
                 buffer);
    buffer.Poner(filaImporte, ImporteEnPesetas(linea, disenos::Declarado2007, "Importe", convertir),
                 buffer.Nombre(filaImporte));
    // Reads the row just filled, so it has to follow LlenarBuffer; a country that is not blank
    // stays as read.
    if (Importacion::EsBlanco(buffer.Texto(filaPais)))
        buffer.Poner(filaPais, QStringLiteral("000"), buffer.Nombre(filaPais));
    return buffer;
}

} // namespace tesmarn
