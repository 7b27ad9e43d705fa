/*
 * Checks declared-party records of two layout generations with one rule table, the antesDe2008
 * flag choosing between them. ValidarDeclarado180 picks the layout and hands table, final step and
 * flag to ValidarPorReglas, which runs the rules in the buffer's row order on a fresh Estado.
 * Findings are gathered in one list, and the duplicate test runs at a different point in each
 * generation.
 */
#include "engine/validators/ValidarDeclarado_2008.h"

#include "data/CodigoError.h"
#include "data/TablaPaises.h"
#include "engine/layouts/FormatoEjercicio.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "engine/validators/ReglasDeclarado.h"
#include "platform/text/BasicStrings.h"

#include <array>

namespace tesmarn::Importacion {

using text::Trim;
using text::UCase;

namespace {

struct Estado : EstadoValidacion
{
    // Filled by position from the last argument of ValidarPorReglas, so it must stay the first
    // member added here.
    bool antesDe2008;
};

// Judges province, identity number, country and lease key together, reading the other rows
// straight from the buffer, so it need not wait for their rules. Province 99 is a non-resident:
// the number must be blank and a country given. Otherwise the number is checked and no country may
// be given.
void reglasProvincia(Estado& e, int fila)
{
    const QString prov = e.t(fila);
    const QString pais = e.t(FilaPais);
    if (prov == QLatin1String("99")) {
        if (!Trim(e.t(FilaNifDeclarado)).isEmpty())
            e.lista.Agregar(codigo::NifDeNoResidente, prov);
        if (e.antesDe2008) {
            ComprobarObligatorioSinValor(e.servicios.ObtenerDesPais(qint32(LeerBC(pais))), e.lista, codigo::FaltaPais);
            ComprobarNumerico(pais, e.lista, codigo::PaisNoNumerico);
        } else {
            ComprobarObligatorioSinValor(pais, e.lista, codigo::FaltaPais);
            // The blank test keeps a missing country from getting a second entry; a single blank
            // returned by the conversion is taken as an unknown code.
            if (!Trim(pais).isEmpty() && ConvertirCodigoPais(Trim(pais), 1) == QLatin1String(" "))
                e.lista.Agregar(codigo::PaisNoValido, pais);
        }
        if (UCase(e.t(FilaClaveArr)) == QLatin1String("X"))
            e.lista.Agregar(codigo::ArrendamientoDeNoResidente, e.t(FilaClaveArr));
        return;
    }
    if (NifErroneo(e.t(FilaNifDeclarado), e.servicios))
        e.lista.Agregar(codigo::NifDeclaradoErroneo, Trim(e.t(FilaNifDeclarado)));
    if (e.antesDe2008) {
        ComprobarNumerico(pais, e.lista, codigo::PaisNoNumerico);
        // Compared untrimmed, so before 2008 a blank country is reported too; from 2008 blank is
        // the accepted value.
        if (pais != QLatin1String("000"))
            e.lista.Agregar(codigo::PaisDeResidente, pais);
    } else if (!Trim(pais).isEmpty()) {
        e.lista.Agregar(codigo::PaisDeResidente, pais);
    }
    ReglasCodigoProvincia(prov, e.lista, e.servicios);
    // Upper-cased before comparing, so "c" with lease mark "x" is reported just like "C" with "X".
    const QString clave = UCase(e.t(FilaClaveOpe));
    if (UCase(e.t(FilaClaveArr)) == QLatin1String("X") &&
        (clave == QLatin1String("C") || clave == QLatin1String("D") || clave == QLatin1String("E")))
        e.lista.Agregar(codigo::ArrendamientoConClaveCDE, QString());
}

void reglaImporte(Estado& e, int fila)
{
    const QString v = e.t(fila);
    ComprobarNumerico(v, e.lista, codigo::ImporteNoNumerico);
    ComprobarNoNegativo(v, e.lista, codigo::ImporteNegativo);
    ComprobarObligatorio(v, e.lista, codigo::ImporteSinValor);
}

// Only the layouts from 2008 have the field.
void reglaImporteDesde2008(Estado& e, int fila)
{
    if (!e.antesDe2008)
        reglaImporte(e, fila);
}

// The order of entries does not set the order of checks. AplicarPorNombre remembers its matching
// by this array's address, so the table must outlive the calls that use it.
const std::array<ReglaFila<Estado>, 11> reglas{{
    {"Modelo", FilaModelo<Estado>},
    {"Ejercicio", FilaEjercicio<Estado>},
    {"Prov", reglasProvincia, codigo::ProvinciaNoAdmisible},
    {"Nombre", FilaNombre<Estado>},
    {"ClaveOpe", FilaReglaClaveOpe<Estado>},
    {"ClaveRep",
     [](Estado& e, int f) {
         // Not upper-cased: "r" gets an entry, while blank passes.
         const QString v = Trim(e.t(f));
         if (!v.isEmpty() && v != QLatin1String("R"))
             e.lista.Agregar(codigo::ClaveRepresentanteNoValida, v);
     }},
    {"Importe", reglaImporte},
    {"ImpMet", reglaImporteDesde2008},
    {"ImpInm", reglaImporteDesde2008},
    {"ClaveSeg", FilaReglaClaveSeg<Estado>},
    {"ClaveArr",
     [](Estado& e, int f) {
         FilaReglaClaveArr(e, f);
         // Before 2008 the duplicate test is the last rule of this row.
         if (e.antesDe2008)
             PruebaDuplicado(e, {});
     }},
}};

// From 2008 the duplicate test waits until the rows are judged; for earlier years the ClaveArr
// rule has already run it.
void alFinal(Estado& e)
{
    if (!e.antesDe2008)
        PruebaDuplicado(e, {});
}

} // namespace

namespace detalle {

ListaErroresImportacion ValidarDeclarado180(const char* validador, const BufferValores& buffer,
                                            const ParametrosValidacion& p, ServiciosValidacion& servicios,
                                            bool antesDe2008)
{
    const FormatoEjercicio formato = antesDe2008 ? FormatoEjercicio::Hasta2007 : FormatoEjercicio::De2008a2010;
    return ValidarPorReglas(validador, buffer, p, servicios, DisenoDe(TipoRegistro::Declarado, formato), reglas,
                            alFinal, antesDe2008);
}

} // namespace detalle

ListaErroresImportacion ValidarDeclarado_2008(const BufferValores& buffer, const ParametrosValidacion& p,
                                              ServiciosValidacion& servicios)
{
    return detalle::ValidarDeclarado180("ValidarDeclarado_2008", buffer, p, servicios, false);
}

} // namespace tesmarn::Importacion
