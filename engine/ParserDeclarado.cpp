#include "engine/ParserDeclarado.h"

#include "engine/ParserCampos.h"
#include "engine/layouts/DisenoDeclarado.h"
#include "engine/validators/ComprobacionesCampo.h"

#include <array>

namespace tesmarn {

namespace {

// The buffer calls both NIFs "NIF": the validators tell them by their row.
constexpr std::array<FilaParser, 10> cabecera{{
    {"Modelo", "Modelo"},
    {"Ejercicio", "Ejercicio"},
    {"CodProv", "CodProv"},
    {"NIF", "NIFDeclarante"},
    {"ClaveOpe", "ClaveOpe"},
    {"NIF", "NIF"},
    {"Nombre", "Nombre"},
    {"ClaveRep", "ClaveRep"},
    {"Prov", "Prov"},
    {"Pais", "Pais"},
}};

constexpr std::array<FilaParser, 30> filas2014{{
    cabecera[0], cabecera[1], cabecera[2], cabecera[3], cabecera[4],
    cabecera[5], cabecera[6], cabecera[7], cabecera[8], cabecera[9],
    {"ImpOpe", "ImpOpe"},     {"ClaveSeg", "ClaveSeg"}, {"ClaveArr", "ClaveArr"}, {"ImpMet", "ImpMet"},
    {"ImpTra", "ImpTra"},     {"EjerMet", "EjerMet"},   {"ImpOpe1t", "ImpOpe1t"}, {"ImpTra1t", "ImpTra1t"},
    {"ImpOpe2t", "ImpOpe2t"}, {"ImpTra2t", "ImpTra2t"}, {"ImpOpe3t", "ImpOpe3t"}, {"ImpTra3t", "ImpTra3t"},
    {"ImpOpe4t", "ImpOpe4t"}, {"ImpTra4t", "ImpTra4t"}, {"SigIntra", "SigIntra"}, {"NifIntra", "NifIntra"},
    {"OpeCaja", "OpeCaja"},   {"OpeInve", "OpeInve"},   {"OpeRegm", "OpeRegm"},   {"ImpOpeCaja", "ImpOpeCaja"},
}};

constexpr std::array<FilaParser, 15> filas2008{{
    cabecera[0], cabecera[1], cabecera[2], cabecera[3], cabecera[4],
    cabecera[5], cabecera[6], cabecera[7], cabecera[8], cabecera[9],
    {"Importe", "Importe"}, {"ClaveSeg", "ClaveSeg"}, {"ClaveArr", "ClaveArr"}, {"ImpMet", "ImpMet"},
    {"ImpInm", "ImpInm"},
}};

constexpr int filaImporte = 11;
constexpr int filaPais = 10;

} // namespace

BufferValores CargarBufferDeclarado_2014(const QString& linea)
{
    BufferValores buffer(34);
    LlenarBuffer(linea, disenos::Declarado2014, filas2014, buffer);
    return buffer;
}

BufferValores CargarBufferDeclarado_2011(const QString& linea)
{
    BufferValores buffer(34);
    LlenarBuffer(linea, disenos::Declarado2011, std::span(filas2014).first(24), buffer);
    return buffer;
}

BufferValores CargarBufferDeclarado_2008(const QString& linea, bool convertir)
{
    BufferValores buffer(15);
    LlenarBuffer(linea, disenos::Declarado2008, filas2008, buffer);
    buffer.Poner(filaImporte, ImporteEnPesetas(linea, disenos::Declarado2008, "Importe", convertir),
                 buffer.Nombre(filaImporte));
    return buffer;
}

BufferValores CargarBufferDeclarado_2007(const QString& linea, bool convertir)
{
    BufferValores buffer(13);
    LlenarBuffer(linea, disenos::Declarado2007, std::span(filas2008).first(13), buffer);
    buffer.Poner(filaImporte, ImporteEnPesetas(linea, disenos::Declarado2007, "Importe", convertir),
                 buffer.Nombre(filaImporte));
    if (Importacion::EsBlanco(buffer.Texto(filaPais)))
        buffer.Poner(filaPais, QStringLiteral("000"), buffer.Nombre(filaPais));
    return buffer;
}

} // namespace tesmarn
