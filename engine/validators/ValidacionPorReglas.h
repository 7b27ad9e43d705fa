#pragma once

#include "data/CodigoError.h"
#include "engine/layouts/DisenoRegistro.h"
#include "engine/validators/BufferValores.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "engine/validators/ListaErroresImportacion.h"
#include "engine/validators/ReglasImportacion.h"

#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace tesmarn::Importacion {

// Each row 1 to the last gets the first rule of the table named as its
// field: `aplicar(regla, fila)`. A row no rule names is passed over. The
// rows' names are matched to the table once for each layout met (the
// buffers of one layout all carry the same names), not on every line.
template <class Regla, std::size_t N, class Aplicar>
void AplicarPorNombre(const BufferValores& buffer, const std::array<Regla, N>& reglas, Aplicar&& aplicar)
{
    struct Emparejado
    {
        const void* tabla = nullptr;
        std::vector<QString> nombres;
        std::vector<int> regla; // by row; -1 when no rule names the row
    };
    // `aplicar` may validate another buffer on this thread, which may change
    // the list: the matching in use is held by its own pointer.
    thread_local std::vector<std::shared_ptr<const Emparejado>> emparejados;
    const int ultima = buffer.UltimaFila();
    std::shared_ptr<const Emparejado> hallado;
    for (const auto& e : emparejados) {
        if (e->tabla != &reglas || int(e->nombres.size()) != ultima + 1)
            continue;
        bool iguales = true;
        for (int fila = 1; fila <= ultima && iguales; ++fila)
            iguales = e->nombres[std::size_t(fila)] == buffer.Nombre(fila);
        if (iguales) {
            hallado = e;
            break;
        }
    }
    if (!hallado) {
        auto nuevo = std::make_shared<Emparejado>();
        nuevo->tabla = &reglas;
        nuevo->nombres.resize(std::size_t(ultima + 1));
        nuevo->regla.assign(std::size_t(ultima + 1), -1);
        for (int fila = 1; fila <= ultima; ++fila) {
            nuevo->nombres[std::size_t(fila)] = buffer.Nombre(fila);
            for (std::size_t r = 0; r < N; ++r) {
                if (buffer.Nombre(fila) == QLatin1String(reglas[r].nombre)) {
                    nuevo->regla[std::size_t(fila)] = int(r);
                    break;
                }
            }
        }
        // Buffers handed in by a caller may carry names of their own: keep
        // the list small whatever they bring.
        if (emparejados.size() >= 32)
            emparejados.clear();
        emparejados.push_back(nuevo);
        hallado = std::move(nuevo);
    }
    for (int fila = 1; fila <= ultima; ++fila) {
        if (hallado->regla[std::size_t(fila)] >= 0)
            aplicar(reglas[std::size_t(hallado->regla[std::size_t(fila)])], fila);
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
    // The code of a digits field that is missing, for a line that does not
    // hold it whole; none: its own rule judges a short value.
    qint32 incompleto = -1;
};

// A numeric field of the layout that the line does not hold whole (it ends
// inside or before it) is no shorter number: it gets one entry, the code of
// the field missing with the text the line has of it, and no other rule of
// its row. An amount missing is 41; a digits field takes `incompleto`. A
// number the parser made of the field (pesetas turned into euros) was read
// whole.
bool CampoIncompleto(const BufferValores& buffer, int fila, const CampoRegistro* campo, qint32 incompleto,
                     ListaErroresImportacion& lista);

// One validator of a declared-party or lease record of the layout `diseno`:
// the summed length, the rule of each row, then `alFinal` (the rules across
// rows, may be none). `datos` initialise what the state adds after the
// shared part. A failure is raised with the validator's name as its source.
template <class Estado, std::size_t N, class... Datos>
ListaErroresImportacion ValidarPorReglas(const char* validador, const BufferValores& buffer,
                                         const ParametrosValidacion& p, ServiciosValidacion& servicios,
                                         const DisenoRegistro& diseno, const std::array<ReglaFila<Estado>, N>& reglas,
                                         void (*alFinal)(Estado&), Datos... datos)
{
    return ConFuente(validador, [&] {
        ListaErroresImportacion lista;
        if (!ComprobarLongitudRegistro(buffer, lista, p.limite, codigo::LongitudRegistro))
            return lista;
        Estado e{{buffer, p, lista, servicios}, datos...};
        std::array<const CampoRegistro*, N> campos{};
        for (std::size_t r = 0; r < N; ++r)
            campos[r] = diseno.buscar(reglas[r].nombre);
        AplicarPorNombre(buffer, reglas, [&](const ReglaFila<Estado>& regla, int fila) {
            const std::size_t r = std::size_t(&regla - reglas.data());
            if (CampoIncompleto(buffer, fila, campos[r], regla.incompleto, lista))
                return;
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
