#include "engine/ParserArrendamiento.h"

#include "engine/ParserCampos.h"
#include "engine/layouts/DisenoArrendamiento.h"
#include "engine/validators/ComprobacionesCampo.h"

#include <array>

namespace tesmarn {

namespace {

constexpr std::array<FilaParser, 17> filas{{
    {"Modelo", "Modelo"},       {"Ejercicio", "Ejercicio"}, {"CodProv", "CodProv"}, {"NIF", "NIFDeclarante"},
    {"NIFPRE", "NIFPRE"},       {"Nombre", "Nombre"},       {"Importe", "Importe"}, {"Prov", "Prov"},
    {"Pais", "Pais"},           {"Municipio", "Municipio"}, {"RefCat", "RefCat"},   {"Via", "Via"},
    {"Domicilio", "Domicilio"}, {"Numero", "Numero"},       {"Escalera", "Escalera"}, {"Piso", "Piso"},
    {"Puerta", "Puerta"},
}};

constexpr int filaNif = 5;
constexpr int filaImporte = 7;
constexpr int filaPais = 9;

BufferValores cargar(const QString& linea, const DisenoRegistro& diseno, const char* paisConNif,
                     const char* paisSinNif)
{
    BufferValores buffer(17);
    LlenarBuffer(linea, diseno, filas, buffer);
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
    buffer.Poner(filaImporte, ImporteEnPesetas(linea, disenos::Arrendamiento2008, "Importe", convertir),
                 buffer.Nombre(filaImporte));
    return buffer;
}

BufferValores CargarBufferArrendamiento_2007(const QString& linea, bool convertir)
{
    // "958" is the number the country table pairs with "OP".
    BufferValores buffer = cargar(linea, disenos::Arrendamiento2007, "000", "958");
    buffer.Poner(filaImporte, ImporteEnPesetas(linea, disenos::Arrendamiento2007, "Importe", convertir),
                 buffer.Nombre(filaImporte));
    return buffer;
}

} // namespace tesmarn
