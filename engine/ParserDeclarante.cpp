#include "engine/ParserDeclarante.h"

#include "engine/ParserCampos.h"
#include "engine/layouts/DisenoDeclarante.h"
#include "engine/layouts/DisenoFicheroDeclarantes.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "platform/text/BasicStrings.h"

#include <array>

namespace tesmarn {

namespace {

constexpr std::array<const char*, 17> nombres{"NIF",       "Nombre",   "Siglas",    "Domicilio", "Numero",
                                              "Letra",     "Escalera", "Piso",      "Mano",      "Provincia",
                                              "CP",        "Municipio", "Prefijo",  "Telefono",  "NombrePD",
                                              "PrefijoPD", "TelefonoPD"};

} // namespace

BufferValores CargarBufferDeclarante(const QString& linea)
{
    const DisenoRegistro& diseno = disenos::FicheroDeclarantes;
    BufferValores buffer(17);
    for (int i = 0; i < int(nombres.size()); ++i) {
        const std::string_view nombre = nombres[size_t(i)];
        QString valor;
        if (nombre == "CP") {
            valor = Importacion::FormatearCeros(text::Trim(LeerCampo(linea, diseno, "Provincia")), 2) +
                    Importacion::FormatearCeros(text::Trim(LeerCampo(linea, diseno, "CPFinal")), 3);
        } else {
            valor = text::Trim(LeerCampo(linea, diseno, nombre));
        }
        buffer.Poner(i + 1, valor, QString::fromLatin1(nombres[size_t(i)]));
    }
    return buffer;
}

BufferValores CargarBufferDeclaranteSoporte(const QString& linea)
{
    const DisenoRegistro& diseno = disenos::Declarante2007;
    BufferValores buffer(18);
    for (int i = 0; i < int(nombres.size()); ++i)
        buffer.Poner(i + 1, QString(), QString::fromLatin1(nombres[size_t(i)]));
    buffer.Poner(1, LeerCampo(linea, diseno, "NIF"), QStringLiteral("NIF"));
    buffer.Poner(2, LeerCampo(linea, diseno, "Nombre"), QStringLiteral("Nombre"));
    for (int fila : {5, 13, 14, 16, 17})
        buffer.Poner(fila, qint32(0), buffer.Nombre(fila));
    for (int fila : {10, 11})
        buffer.Poner(fila, QStringLiteral("0"), buffer.Nombre(fila));
    buffer.Poner(18, LeerCampo(linea, diseno, "Ejercicio"), QStringLiteral("Ejercicio"));
    return buffer;
}

} // namespace tesmarn
