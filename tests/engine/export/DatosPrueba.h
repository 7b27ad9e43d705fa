// Load forms for the record writers' tests: one ordinary declarant, declared
// party and lease, each changed slot by slot by the cases.
#pragma once

#include "engine/RanurasCarga.h"
#include "engine/layouts/FormatoEjercicio.h"
#include "platform/automation/Variant.h"

#include <QString>

#include <utility>
#include <vector>

namespace datosprueba {

using automation::Variant;
using Cambios = std::vector<std::pair<int, Variant>>;

// Builds the flat slot vectors that the record writers take: valid defaults on which a case
// overrides single slots. Each builder passes its defaults and the caller's (slot, value) pairs
// through aplicar, which changes its own copy, so cases share nothing. Pairs are applied in order,
// so a slot named twice keeps the last value; a slot must lie within the defaults, as the index is
// not checked here. The lines written from these slots are then cut with columnas.
inline std::vector<Variant> aplicar(std::vector<Variant> ranuras, const Cambios& cambios)
{
    for (const auto& [ranura, valor] : cambios)
        ranuras[std::size_t(ranura)] = valor;
    return ranuras;
}

inline std::vector<Variant> declarante(const Cambios& cambios = {})
{
    return aplicar({Variant(7), "B12345678", "EMPRESA DE PRUEBA SA", "CL", "MAYOR", Variant(12), " ", " ", "2",
                    "A", Variant(48), "005", "BILBAO", Variant(94), "4123456", "PERSONA DE CONTACTO", Variant(94),
                    "4000000"},
                   cambios);
}

inline std::vector<Variant> declarado(const Cambios& cambios = {})
{
    using D = tesmarn::ranuras::Declarado;
    std::vector<Variant> p(D::Cuenta);
    p[D::Coddeclar] = Variant(3);
    p[D::Provo] = Variant(48);
    p[D::Paiso] = " ";
    p[D::Nifo] = "12345678Z";
    p[D::Razon] = "CLIENTE UNO";
    p[D::Claveopo] = "B";
    p[D::Importe] = Variant(123456);
    p[D::Impmet] = Variant(0);
    p[D::Impinm] = Variant(0);
    p[D::Claverep] = " ";
    p[D::Opeseg] = " ";
    p[D::Opearr] = " ";
    // The slots of the four quarters are reached by adding t, so each run must stay consecutive.
    // Four times 30864 makes the 123456 of Importe.
    for (int t = 0; t < 4; ++t) {
        p[std::size_t(D::ImpopeT1 + t)] = Variant(30864);
        p[std::size_t(D::ImpmobT1 + t)] = Variant(0);
    }
    p[D::Ejerimpmet] = Variant(0);
    p[D::Siglaspaisintra] = " ";
    p[D::Nifpaisintra] = " ";
    p[D::Opeivacaja] = " ";
    p[D::Opeinvsujpas] = " ";
    p[D::Operegposadu] = " ";
    p[D::Impanudevopecaj] = Variant(0);
    return aplicar(p, cambios);
}

inline std::vector<Variant> arrendamiento(const Cambios& cambios = {})
{
    return aplicar({Variant(3), Variant(48), " ", "87654321X", "ARRENDATARIO", Variant(600000), "BILBAO",
                    "1234567AB1234C0001XY", "CL", "GRAN VIA", Variant(1), " ", "3", "B", Variant(48)},
                   cambios);
}

// Columns first to last, counted from 1 as the layouts are printed.
inline QString columnas(const QString& linea, int primera, int ultima)
{
    // mid counts from 0 and takes a length: columns 9 to 10 become mid(8, 2).
    return linea.mid(primera - 1, ultima - primera + 1);
}

} // namespace datosprueba
