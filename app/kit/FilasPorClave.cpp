/*
 * Finds, writes and removes rows of a key-sorted table by binary search. PrimeraNoMenor tells
 * where a key is or belongs and the other lookups rest on it, so rows must stay in ascending key
 * order.
 */
#include "kit/FilasPorClave.h"

namespace ulmora {

namespace General {

using automation::Variant;

namespace {

// The first row whose key is not below `clave` (one past the last row when
// every key is below it).
int PrimeraNoMenor(const Variant& filas, int columnaClave, std::int32_t clave)
{
    // Row 0 is left out. With keys 3, 5, 9 and clave 6, the range 1 to 4 narrows to 3, the row of
    // key 9.
    int bajo = 1;
    int alto = filas.ubound(2) + 1;
    while (bajo < alto) {
        const int medio = bajo + (alto - bajo) / 2;
        if (filas.at(columnaClave, medio).toLong() < clave)
            bajo = medio + 1;
        else
            alto = medio;
    }
    return bajo;
}

} // namespace

int FilaDeClave(const Variant& filas, int columnaClave, std::int32_t clave)
{
    if (!filas.isArray())
        return 0;
    const int fila = PrimeraNoMenor(filas, columnaClave, clave);
    // The bound is tested first because the search may answer one past the last row.
    return fila <= filas.ubound(2) && filas.at(columnaClave, fila).toLong() == clave ? fila : 0;
}

std::int32_t UltimaClave(const Variant& filas, int columnaClave)
{
    if (!filas.isArray() || filas.ubound(2) < 1)
        return 0;
    return filas.at(columnaClave, filas.ubound(2)).toLong();
}

void PonerFilaDeClave(Variant& filas, int columnaClave, std::int32_t clave, const automation::Arguments& valores)
{
    int fila = 1;
    if (!filas.isArray()) {
        filas = Variant::array(0, int(valores.size()), 0, 1);
    } else {
        fila = PrimeraNoMenor(filas, columnaClave, clave);
        if (fila > filas.ubound(2) || filas.at(columnaClave, fila).toLong() != clave)
            filas.insertRows(fila, 1);
    }
    // The key column is written from valores too, so valores must carry the same key as clave or
    // the order is lost.
    for (int c = 0; c < int(valores.size()); ++c)
        filas.at(c, fila) = valores[c];
}

void QuitarFilaDeClave(Variant& filas, int columnaClave, std::int32_t clave)
{
    const int fila = FilaDeClave(filas, columnaClave, clave);
    if (fila == 0)
        return;
    if (filas.ubound(2) <= 1)
        filas = Variant::null();
    else
        filas.removeRows(fila, 1);
}

} // namespace General

} // namespace ulmora
