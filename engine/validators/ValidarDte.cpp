#include "engine/validators/ValidarDte.h"

#include "data/CodigoError.h"
#include "engine/FilasBuffer.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "engine/validators/ReglasImportacion.h"

#include <array>

namespace tesmarn::Importacion {

namespace {

struct Estado
{
    const BufferValores& buffer;
    ListaErroresImportacion& lista;
    ServiciosValidacion& servicios;
    bool domicilio;
};

// A number left as its blank marker: "0", or as a declarants-file field
// writes it, zeros ("00000") or nothing at all.
bool numeroEnBlanco(const QString& texto)
{
    for (const QChar c : texto)
        if (c != u'0')
            return false;
    return true;
}

// A declarant's address counts as given unless rows 3 to 14 all hold the
// blank markers: a declarant stored with no address, as the declarant screen
// allows, reads back from the program's own declarants file.
bool hayDomicilio(const BufferValores& b)
{
    constexpr auto& F = kFilasDeclarante;
    for (int fila : {F.Fila("Siglas"), F.Fila("Domicilio"), F.Fila("Letra"), F.Fila("Escalera"), F.Fila("Piso"),
                     F.Fila("Mano"), F.Fila("Municipio")})
        if (!b.Texto(fila).isEmpty())
            return true;
    for (int fila : {F.Fila("Numero"), F.Fila("Provincia"), F.Fila("CP"), F.Fila("Prefijo"), F.Fila("Telefono")})
        if (!numeroEnBlanco(b.Texto(fila)))
            return true;
    return false;
}

struct Regla
{
    const char* nombre;
    bool soloConDomicilio;
    void (*aplicar)(Estado&, const QString& valor); // none: the field has no rule
    // The code of the field missing, for a number the line ends inside.
    qint32 incompleto = -1;
};

const std::array<Regla, 12> reglas{{
    {"NIF", false,
     [](Estado& e, const QString& v) {
         if (!e.servicios.ValidaNifCif(v, false))
             e.lista.Agregar(codigo::NifErroneo, v);
     }},
    {"Nombre", false, [](Estado& e, const QString& v) { ComprobarObligatorioSinValor(v, e.lista, codigo::FaltaNombre); }},
    {"Siglas", true, [](Estado& e, const QString& v) { ComprobarObligatorioSinValor(v, e.lista, codigo::FaltaTipoVia); }},
    {"Numero", true, [](Estado& e, const QString& v) { ComprobarNumerico(v, e.lista, codigo::NumeroNoNumerico); },
     codigo::NumeroNoNumerico},
    {"Provincia", true,
     [](Estado& e, const QString& v) {
         ComprobarNumerico(v, e.lista, codigo::ProvinciaNoNumerica);
         ComprobarObligatorio(v, e.lista, codigo::ProvinciaNoAdmisible);
         ComprobarLongitudMinima(FormatearCeros(v, 2), e.lista, 2, codigo::CodigoPostalDeOtraProvincia);
     },
     codigo::ProvinciaNoAdmisible},
    // Too few postal digits is the code a short or empty postal code gets.
    {"CP", true,
     [](Estado& e, const QString& v) {
         ComprobarNumerico(v, e.lista, codigo::CodigoPostalNoNumerico);
         ComprobarLongitudMinima(FormatearCeros(v, 3), e.lista, 3, codigo::CodigoPostalDeOtraProvincia);
     },
     codigo::CodigoPostalDeOtraProvincia},
    {"Municipio", true, [](Estado& e, const QString& v) { ComprobarObligatorioSinValor(v, e.lista, codigo::FaltaMunicipio); }},
    // The prefixes are stored as numbers: a non-digit would be stored as 0.
    // The phones are stored as the text read, which the declarant screen
    // keeps to digits: the blanks the layout pads with are gone already.
    {"Prefijo", true, [](Estado& e, const QString& v) { ComprobarNumerico(v, e.lista, codigo::PrefijoNoNumerico); },
     codigo::PrefijoNoNumerico},
    {"Telefono", true, [](Estado& e, const QString& v) { ComprobarNumerico(v, e.lista, codigo::TelefonoNoNumerico); },
     codigo::TelefonoNoNumerico},
    {"PrefijoPD", false, [](Estado& e, const QString& v) { ComprobarNumerico(v, e.lista, codigo::PrefijoNoNumerico); },
     codigo::PrefijoNoNumerico},
    {"TelefonoPD", false,
     [](Estado& e, const QString& v) { ComprobarNumerico(v, e.lista, codigo::TelefonoNoNumerico); },
     codigo::TelefonoNoNumerico},
    {"Ejercicio", false, [](Estado& e, const QString& v) { ComprobarNumerico(v, e.lista, codigo::EjercicioNoNumerico); }},
}};

const CampoCortado* cortadoEn(std::span<const CampoCortado> cortados, int fila)
{
    for (const CampoCortado& c : cortados)
        if (c.fila == fila)
            return &c;
    return nullptr;
}

} // namespace

ListaErroresImportacion ValidarDte(const BufferValores& buffer, int limite, ServiciosValidacion& servicios,
                                   std::span<const CampoCortado> cortados, const std::optional<QString>& corte)
{
    return ConFuente("ValidarDte", [&] {
        ListaErroresImportacion lista;
        if (!ComprobarLongitudRegistro(buffer, lista, limite, codigo::LongitudRegistro))
            return lista;
        if (corte) {
            lista.Agregar(codigo::LongitudRegistro, *corte);
            return lista;
        }
        Estado estado{buffer, lista, servicios, hayDomicilio(buffer)};
        for (int fila = 1; fila <= buffer.UltimaFila(); ++fila) {
            for (const Regla& regla : reglas) {
                if (buffer.Nombre(fila) != QLatin1String(regla.nombre))
                    continue;
                if (const CampoCortado* cortado = cortadoEn(cortados, fila); cortado && regla.incompleto >= 0)
                    lista.Agregar(regla.incompleto, cortado->leido);
                else if (regla.aplicar && (!regla.soloConDomicilio || estado.domicilio))
                    regla.aplicar(estado, buffer.Texto(fila));
                break;
            }
        }
        return lista;
    });
}

} // namespace tesmarn::Importacion
