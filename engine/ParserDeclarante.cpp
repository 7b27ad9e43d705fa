/*
 * Loads declarant lines into row buffers and tells where a line that is too short breaks off. The
 * loaders go by the row numbers of kFilasDeclarante: the one for the declarants file trims each
 * value, the one for a submission file stores the fields as read. The cut checks choose a layout,
 * by the year where it matters, and hand it to one helper that finds the field the line stops in.
 * In the declarants file a cut in one of the listed numbers is left to CamposCortadosDeclarante,
 * so the same line is not told twice.
 */
#include "engine/ParserDeclarante.h"

#include "engine/ParserCampos.h"
#include "engine/layouts/DisenoDeclarante.h"
#include "engine/layouts/DisenoDeclaranteEstatal.h"
#include "engine/layouts/DisenoFicheroDeclarantes.h"
#include "engine/layouts/FormatoEjercicio.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "platform/text/BasicStrings.h"

namespace tesmarn {

namespace {

// Rows count from 1 and the array from 0, so row 1 reads filas[0]; row 0 must not be passed.
QString nombre(int fila)
{
    return QString::fromLatin1(kFilasDeclarante.filas[std::size_t(fila - 1)].nombre);
}

// The field a line shorter than `hasta` columns stops in, as it holds it.
std::optional<QString> corte(const QString& linea, const DisenoRegistro& diseno, int hasta)
{
    if (linea.size() >= hasta)
        return std::nullopt;
    // The first field that ends past the line is taken as the one it stops in, which needs the
    // fields in column order. For a field at offset 10 with width 5, a line of 12 characters gives
    // the 2 it holds, and a line of 10 gives an empty text.
    for (const CampoRegistro& c : diseno.campos) {
        if (linea.size() < c.fin())
            return text::Trim(linea.mid(c.desplazamiento(), c.ancho));
    }
    // The line covers the listed fields but not all of `hasta`. That is still a cut, so the answer
    // is an empty text and not nullopt.
    return QString();
}

// The year of columns 5 to 8, when the line holds it as digits.
std::optional<qint32> ejercicio(const QString& linea, const DisenoRegistro& diseno)
{
    // Without this test a year cut to "20" could pass for the year 20 and choose the wrong layout.
    if (linea.size() < diseno.campo("Ejercicio").fin())
        return std::nullopt;
    const std::optional<qint64> valor = Importacion::LeerDigitos(LeerCampo(linea, diseno, "Ejercicio"));
    if (!valor)
        return std::nullopt;
    return qint32(*valor);
}

} // namespace

BufferValores CargarBufferDeclarante(const QString& linea)
{
    const DisenoRegistro& diseno = disenos::FicheroDeclarantes;
    BufferValores buffer(kFilasDeclaranteFichero);
    for (int fila = 1; fila <= kFilasDeclaranteFichero; ++fila) {
        QString valor;
        if (fila == kFilasDeclarante.Fila("CP")) {
            // The last digits decide whether there is a code at all: with none the row stays
            // empty, whatever the province. Province "1" and last digits "5" give "01" and "005",
            // so "01005".
            const QString final = text::Trim(LeerCampo(linea, diseno, "CPFinal"));
            if (!final.isEmpty())
                valor = Importacion::FormatearCeros(text::Trim(LeerCampo(linea, diseno, "Provincia")), 2) +
                        Importacion::FormatearCeros(final, 3);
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
    // The postal digits are not among them: a line that ends inside them
    // is told as the cut line it is (CorteDeclaranteFichero), their own
    // code would say they do not match the province.
    static constexpr Numero numeros[] = {
        {"Numero", F.Fila("Numero")},     {"Provincia", F.Fila("Provincia")}, {"Prefijo", F.Fila("Prefijo")},
        {"Telefono", F.Fila("Telefono")}, {"PrefijoPD", F.Fila("PrefijoPD")}, {"TelefonoPD", F.Fila("TelefonoPD")},
    };
    const DisenoRegistro& diseno = disenos::FicheroDeclarantes;
    std::vector<Importacion::CampoCortado> cortados;
    for (const Numero& n : numeros) {
        const CampoRegistro& c = diseno.campo(n.campo);
        // Both bounds are strict. A field at offset 100 with width 9 is reported for lines of 101
        // to 108 characters; at 100 it is blank and at 109 it is whole.
        if (linea.size() > c.desplazamiento() && linea.size() < c.desplazamiento() + c.ancho)
            cortados.push_back({n.fila, LeerCampo(linea, diseno, n.campo)});
    }
    return cortados;
}

std::optional<QString> CorteDeclaranteFichero(const QString& linea)
{
    const DisenoRegistro& diseno = disenos::FicheroDeclarantes;
    if (linea.size() >= diseno.longitud || !CamposCortadosDeclarante(linea).empty())
        return std::nullopt;
    return corte(linea, diseno, diseno.longitud);
}

std::optional<QString> CorteDeclaranteSoporte(const QString& linea)
{
    const DisenoRegistro& hasta2010 = disenos::Declarante2007;
    // The year chooses the layout, so a line that ends before it is measured against the oldest
    // one. Reading the year with that layout relies on its columns being the same in the later
    // ones.
    if (linea.size() < hasta2010.campo("Ejercicio").fin())
        return corte(linea, hasta2010, hasta2010.longitud);
    const std::optional<qint32> anio = ejercicio(linea, hasta2010);
    if (!anio)
        return std::nullopt;
    const DisenoRegistro& diseno = DisenoDe(TipoRegistro::Declarante, FormatoDeEjercicio(*anio));
    return corte(linea, diseno, diseno.campo("Moneda").fin());
}

std::optional<QString> CorteDeclaranteEstatal(const QString& linea)
{
    const DisenoRegistro& hasta2007 = disenos::DeclaranteEstatal2007;
    const std::optional<qint32> anio = ejercicio(linea, hasta2007);
    // A year that is cut or not numeric falls back to the layout up to 2007, where
    // CorteDeclaranteSoporte would leave a non-numeric one alone.
    const DisenoRegistro& diseno =
        anio && FormatoDeEjercicio(*anio) != FormatoEjercicio::Hasta2007 ? disenos::DeclaranteEstatal2008 : hasta2007;
    return corte(linea, diseno, diseno.longitud);
}

BufferValores CargarBufferDeclaranteSoporte(const QString& linea)
{
    const DisenoRegistro& diseno = disenos::Declarante2007;
    constexpr int nif = kFilasDeclarante.Fila("NIF");
    constexpr int nombreDte = kFilasDeclarante.Fila("Nombre");
    // From here on this row number hides the function of the same name.
    constexpr int ejercicio = kFilasDeclarante.Fila("Ejercicio");
    BufferValores buffer(kFilasDeclarante.Cuenta);
    // Gives every row before the year an empty text first. It must run before the lines below, or
    // it would wipe the NIF, the name and the markers.
    for (int fila = 1; fila < ejercicio; ++fila)
        buffer.Poner(fila, QString(), nombre(fila));
    buffer.Poner(nif, LeerCampo(linea, diseno, "NIF"), nombre(nif));
    buffer.Poner(nombreDte, LeerCampo(linea, diseno, "Nombre"), nombre(nombreDte));
    // The address the line lacks, as its blank markers.
    for (int fila : {kFilasDeclarante.Fila("Numero"), kFilasDeclarante.Fila("Prefijo"),
                     kFilasDeclarante.Fila("Telefono"), kFilasDeclarante.Fila("PrefijoPD"),
                     kFilasDeclarante.Fila("TelefonoPD")})
        buffer.Poner(fila, qint32(0), nombre(fila));
    // These two markers are the text "0", while the rows above hold the number 0.
    for (int fila : {kFilasDeclarante.Fila("Provincia"), kFilasDeclarante.Fila("CP")})
        buffer.Poner(fila, QStringLiteral("0"), nombre(fila));
    buffer.Poner(ejercicio, LeerCampo(linea, diseno, "Ejercicio"), nombre(ejercicio));
    return buffer;
}

} // namespace tesmarn
