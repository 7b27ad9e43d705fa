#pragma once

#include "engine/validators/BufferValores.h"
#include "data/CodigoError.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "engine/validators/ListaErroresImportacion.h"
#include "engine/validators/ReglasImportacion.h"

#include <QString>

#include <array>
#include <cstddef>

namespace tesmarn::Importacion {

// Each row 1 to the last gets the first rule of the table named as its
// field: `aplicar(regla, fila)`. A row no rule names is passed over.
template <class Regla, std::size_t N, class Aplicar>
void AplicarPorNombre(const BufferValores& buffer, const std::array<Regla, N>& reglas, Aplicar&& aplicar)
{
    for (int fila = 1; fila <= buffer.UltimaFila(); ++fila) {
        for (const Regla& regla : reglas) {
            if (buffer.Nombre(fila) == QLatin1String(regla.nombre)) {
                aplicar(regla, fila);
                break;
            }
        }
    }
}

// What the rules of a declared-party or lease record work on; each
// validator derives its own state with what its rules across rows gather.
struct EstadoValidacion
{
    const BufferValores& b;
    const ParametrosValidacion& p;
    ListaErroresImportacion& lista;
    ServiciosValidacion& servicios;
    // The year read from its row, for the rules that compare with it.
    qint64 ejercicio = 0;

    QString t(int fila) const { return b.Texto(fila); }
};

template <class Estado>
struct ReglaFila
{
    const char* nombre;
    void (*aplicar)(Estado&, int fila); // none: the field has no rule
};

// One validator of a declared-party or lease record: the summed length,
// the rule of each row, then `alFinal` (the rules across rows, may be
// none). `datos` initialise what the state adds after the shared part.
// A failure is raised with the validator's name as its source.
template <class Estado, std::size_t N, class... Datos>
ListaErroresImportacion ValidarPorReglas(const char* validador, const BufferValores& buffer,
                                         const ParametrosValidacion& p, ServiciosValidacion& servicios,
                                         const std::array<ReglaFila<Estado>, N>& reglas, void (*alFinal)(Estado&),
                                         Datos... datos)
{
    return ConFuente(validador, [&] {
        ListaErroresImportacion lista;
        if (!ComprobarLongitudRegistro(buffer, lista, p.limite, codigo::LongitudRegistro))
            return lista;
        Estado e{{buffer, p, lista, servicios}, datos...};
        AplicarPorNombre(buffer, reglas, [&](const ReglaFila<Estado>& regla, int fila) {
            if (regla.aplicar)
                regla.aplicar(e, fila);
        });
        if (alFinal)
            alFinal(e);
        return lista;
    });
}

// The rules of the rows every declared-party and lease layout opens with.
template <class Estado>
void FilaModelo(Estado& e, int fila)
{
    ReglaModelo(e.t(fila), e.lista);
}

template <class Estado>
void FilaEjercicio(Estado& e, int fila)
{
    if (const auto ejercicio = ReglaEjercicio(e.t(fila), e.lista, e.p))
        e.ejercicio = *ejercicio;
}

template <class Estado>
void FilaNombre(Estado& e, int fila)
{
    ComprobarObligatorioSinValor(e.t(fila), e.lista, codigo::FaltaNombre);
}

} // namespace tesmarn::Importacion
