#include "engine/validators/ValidarDte.h"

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

// A declarant's address counts as given unless rows 3 to 14 all hold the
// markers a submission-file declarant line leaves there.
bool hayDomicilio(const BufferValores& b)
{
    for (int fila : {3, 4, 6, 7, 8, 9, 12})
        if (!b.Texto(fila).isEmpty())
            return true;
    for (int fila : {5, 10, 11, 13, 14})
        if (b.Texto(fila) != QLatin1String("0"))
            return true;
    return false;
}

struct Regla
{
    const char* nombre;
    bool soloConDomicilio;
    void (*aplicar)(Estado&, const QString& valor);
};

const std::array<Regla, 8> reglas{{
    {"NIF", false,
     [](Estado& e, const QString& v) {
         if (!e.servicios.ValidaNifCif(v, false))
             e.lista.Agregar(0, v);
     }},
    {"Nombre", false, [](Estado& e, const QString& v) { ComprobarObligatorioSinValor(v, e.lista, 1); }},
    {"Siglas", true, [](Estado& e, const QString& v) { ComprobarObligatorioSinValor(v, e.lista, 2); }},
    {"Numero", true, [](Estado& e, const QString& v) { ComprobarNumerico(v, e.lista, 19); }},
    {"Provincia", true,
     [](Estado& e, const QString& v) {
         ComprobarNumerico(v, e.lista, 20);
         ComprobarObligatorio(v, e.lista, 4);
         ComprobarLongitudMinima(FormatearCeros(v, 2), e.lista, 2, 6);
     }},
    {"CP", true,
     [](Estado& e, const QString& v) {
         ComprobarNumerico(v, e.lista, 21);
         ComprobarLongitudMinima(FormatearCeros(v, 3), e.lista, 3, 6);
     }},
    {"Municipio", true, [](Estado& e, const QString& v) { ComprobarObligatorioSinValor(v, e.lista, 7); }},
    {"Ejercicio", false, [](Estado& e, const QString& v) { ComprobarNumerico(v, e.lista, 43); }},
}};

} // namespace

ListaErroresImportacion ValidarDte(const BufferValores& buffer, int limite, ServiciosValidacion& servicios)
{
    return ConFuente("ValidarDte", [&] {
        ListaErroresImportacion lista;
        if (!ComprobarLongitudRegistro(buffer, lista, limite, 24))
            return lista;
        Estado estado{buffer, lista, servicios, hayDomicilio(buffer)};
        for (int fila = 1; fila <= buffer.UltimaFila(); ++fila) {
            for (const Regla& regla : reglas) {
                if (buffer.Nombre(fila) != QLatin1String(regla.nombre))
                    continue;
                if (!regla.soloConDomicilio || estado.domicilio)
                    regla.aplicar(estado, buffer.Texto(fila));
                break;
            }
        }
        return lista;
    });
}

} // namespace tesmarn::Importacion
