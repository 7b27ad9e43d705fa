#include "engine/ParserDeclarante.h"

#include "engine/ParserCampos.h"
#include "engine/layouts/DisenoDeclarante.h"
#include "engine/layouts/DisenoFicheroDeclarantes.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "platform/text/BasicStrings.h"

namespace tesmarn {

namespace {

QString nombre(int fila)
{
    return QString::fromLatin1(kFilasDeclarante.filas[std::size_t(fila - 1)].nombre);
}

} // namespace

BufferValores CargarBufferDeclarante(const QString& linea)
{
    const DisenoRegistro& diseno = disenos::FicheroDeclarantes;
    BufferValores buffer(kFilasDeclaranteFichero);
    for (int fila = 1; fila <= kFilasDeclaranteFichero; ++fila) {
        QString valor;
        if (fila == kFilasDeclarante.Fila("CP")) {
            valor = Importacion::FormatearCeros(text::Trim(LeerCampo(linea, diseno, "Provincia")), 2) +
                    Importacion::FormatearCeros(text::Trim(LeerCampo(linea, diseno, "CPFinal")), 3);
        } else {
            valor = text::Trim(LeerCampo(linea, diseno, kFilasDeclarante.filas[std::size_t(fila - 1)].campoDiseno));
        }
        buffer.Poner(fila, valor, nombre(fila));
    }
    return buffer;
}

std::vector<Importacion::CampoCortado> CamposCortadosDeclarante(const QString& linea)
{
    struct Numero
    {
        std::string_view campo;
        int fila;
    };
    constexpr auto& F = kFilasDeclarante;
    static constexpr Numero numeros[] = {
        {"Numero", F.Fila("Numero")},       {"Provincia", F.Fila("Provincia")}, {"CPFinal", F.Fila("CP")},
        {"Prefijo", F.Fila("Prefijo")},     {"Telefono", F.Fila("Telefono")},   {"PrefijoPD", F.Fila("PrefijoPD")},
        {"TelefonoPD", F.Fila("TelefonoPD")},
    };
    const DisenoRegistro& diseno = disenos::FicheroDeclarantes;
    std::vector<Importacion::CampoCortado> cortados;
    for (const Numero& n : numeros) {
        const CampoRegistro& c = diseno.campo(n.campo);
        if (linea.size() > c.desplazamiento() && linea.size() < c.desplazamiento() + c.ancho)
            cortados.push_back({n.fila, LeerCampo(linea, diseno, n.campo)});
    }
    return cortados;
}

BufferValores CargarBufferDeclaranteSoporte(const QString& linea)
{
    const DisenoRegistro& diseno = disenos::Declarante2007;
    constexpr int nif = kFilasDeclarante.Fila("NIF");
    constexpr int nombreDte = kFilasDeclarante.Fila("Nombre");
    constexpr int ejercicio = kFilasDeclarante.Fila("Ejercicio");
    BufferValores buffer(kFilasDeclarante.Cuenta);
    for (int fila = 1; fila < ejercicio; ++fila)
        buffer.Poner(fila, QString(), nombre(fila));
    buffer.Poner(nif, LeerCampo(linea, diseno, "NIF"), nombre(nif));
    buffer.Poner(nombreDte, LeerCampo(linea, diseno, "Nombre"), nombre(nombreDte));
    // The address the line lacks, as its blank markers.
    for (int fila : {kFilasDeclarante.Fila("Numero"), kFilasDeclarante.Fila("Prefijo"),
                     kFilasDeclarante.Fila("Telefono"), kFilasDeclarante.Fila("PrefijoPD"),
                     kFilasDeclarante.Fila("TelefonoPD")})
        buffer.Poner(fila, qint32(0), nombre(fila));
    for (int fila : {kFilasDeclarante.Fila("Provincia"), kFilasDeclarante.Fila("CP")})
        buffer.Poner(fila, QStringLiteral("0"), nombre(fila));
    buffer.Poner(ejercicio, LeerCampo(linea, diseno, "Ejercicio"), nombre(ejercicio));
    return buffer;
}

} // namespace tesmarn
