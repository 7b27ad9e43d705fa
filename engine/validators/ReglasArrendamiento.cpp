/*
 * Judges a lease record through a table that ties row names to rule functions, which append their
 * faults to the list in the shared state. The layout generation travels in that state, so one
 * table serves the layouts before 2008, from 2008 and from 2014. The province rule covers the most
 * ground: it also reads the NIF, country and municipality rows, because what is required of one
 * depends on the others.
 */
#include "engine/validators/ReglasArrendamiento.h"

#include "data/CodigoError.h"
#include "engine/FilasBuffer.h"
#include "engine/layouts/FormatoEjercicio.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "engine/validators/ValidacionPorReglas.h"
#include "platform/text/BasicStrings.h"

#include <array>

namespace tesmarn::Importacion::detalle {

using text::Trim;

namespace {

// The rows reglasProvincia reads besides its own, looked up by name so that a change in the row
// order does not reach the rule.
enum Fila
{
    NifPre = kFilasArrendamiento.Fila("NIFPRE"),
    Pais = kFilasArrendamiento.Fila("Pais"),
    Municipio = kFilasArrendamiento.Fila("Municipio"),
};

struct Estado : EstadoValidacion
{
    FormatoEjercicio formato;
};

// Before 2008 a missing NIF ends the rule early; from 2008 both branches go on to the province
// check, and the municipality is no longer looked at.
void reglasProvincia(Estado& e, int fila)
{
    const QString prov = e.t(fila);
    const QString nif = e.t(NifPre);
    const QString pais = e.t(Pais);
    const bool sinNif = EsBlanco(nif);
    if (e.formato < FormatoEjercicio::De2008a2010) {
        if (sinNif) {
            // LeerBC turns a blank or non-numeric country into 0, so the lookup gets a number in
            // either case. The country counts as missing when the name that comes back is blank,
            // and the digit check below may add a second fault for the same field.
            ComprobarObligatorioSinValor(e.servicios.ObtenerDesPais(qint32(LeerBC(pais))), e.lista, codigo::FaltaPais);
            ComprobarNumerico(pais, e.lista, codigo::PaisNoNumerico);
            // A lessee without NIF has no province rule, but the province
            // the line gives is stored as a number: digits, or none at all.
            if (!EsBlanco(prov))
                ComprobarNumerico(prov, e.lista, codigo::ProvinciaNoNumerica);
            return; // nor a municipality rule
        }
        if (NifErroneo(nif, e.servicios))
            e.lista.Agregar(codigo::NifDeclaradoErroneo, Trim(nif));
        ComprobarNumerico(pais, e.lista, codigo::PaisNoNumerico);
        // Only the exact text "000" stands for a resident here. "724" gives one fault, while three
        // blanks give two: not digits, and not "000".
        if (pais != QLatin1String("000"))
            e.lista.Agregar(codigo::PaisDeResidente, pais);
        ReglasCodigoProvincia(prov, e.lista, e.servicios);
        ComprobarObligatorioSinValor(e.t(Municipio), e.lista, codigo::FaltaMunicipio);
        return;
    }
    if (sinNif) {
        ComprobarObligatorioSinValor(pais, e.lista, codigo::FaltaPais);
    } else {
        if (NifErroneo(nif, e.servicios))
            e.lista.Agregar(codigo::NifDeclaradoErroneo, Trim(nif));
        if (!EsBlanco(pais))
            e.lista.Agregar(codigo::PaisDeResidente, pais);
    }
    ReglasCodigoProvincia(prov, e.lista, e.servicios);
}

void reglaImporte(Estado& e, int fila)
{
    const QString v = e.t(fila);
    // The first character is the sign and is judged apart from the 15 digits. In the older layouts
    // the whole field must be digits, so "-00000000001234" is listed twice, as not numeric and as
    // negative.
    if (e.formato >= FormatoEjercicio::Desde2014) {
        ComprobarNumerico(v.mid(1, 15), e.lista, codigo::ImporteNoNumerico);
        ComprobarSigno(v, e.lista);
    } else {
        ComprobarNumerico(v, e.lista, codigo::ImporteNoNumerico);
        ComprobarNoNegativo(v, e.lista, codigo::ImporteNegativo);
    }
    // The empty text passes the checks above, so this is the one that catches it; a field of
    // blanks has already failed the digit check and gets both faults.
    ComprobarObligatorio(v, e.lista, codigo::ImporteSinValor);
}

const std::array<ReglaFila<Estado>, 8> reglas{{
    {"Modelo", FilaModelo<Estado>},
    {"Ejercicio", FilaEjercicio<Estado>},
    {"Prov", reglasProvincia, codigo::ProvinciaNoAdmisible},
    {"Nombre", FilaNombre<Estado>},
    {"Importe", reglaImporte},
    {"Via",
     [](Estado& e, int f) { ComprobarObligatorioSinValor(e.servicios.ObtenerDescriVia(e.t(f)), e.lista, codigo::FaltaTipoVia); }},
    {"Domicilio", [](Estado& e, int f) { ComprobarObligatorioSinValor(e.t(f), e.lista, codigo::FaltaVia); }},
    {"Numero", [](Estado& e, int f) { ComprobarNumerico(e.t(f), e.lista, codigo::NumeroNoNumerico); },
     codigo::NumeroNoNumerico},
}};

} // namespace

ListaErroresImportacion ValidarArrendamiento(const char* validador, const BufferValores& buffer,
                                             const ParametrosValidacion& p, ServiciosValidacion& servicios,
                                             FormatoEjercicio formato)
{
    return ValidarPorReglas<Estado>(validador, buffer, p, servicios, DisenoDe(TipoRegistro::Arrendamiento, formato),
                                    reglas, nullptr, formato);
}

} // namespace tesmarn::Importacion::detalle
