/*
 * Works out the widths of a list in a narrow layout and in one with room for a scroll bar, and
 * picks between them by row count.
 */
#include "exchange/DisenoListaDtes.h"

namespace ulmora {

// With the default margins, columns of 300, 1000 and 2000 give a list of 3350 and a frame of 3360.
DisenoListaDtes DisenoListaEstrecha(int icono, int nif, int nombre, const MargenesListaDtes& margenes)
{
    DisenoListaDtes d;
    d.icono = icono;
    d.nif = nif;
    d.nombre = nombre;
    const int columnas = icono + nif + nombre;
    d.lista = columnas + margenes.borde;
    d.marco = columnas + margenes.borde + 10;
    // The headings stand over their columns, past the list's border.
    d.izquierdaNif = icono + 20;
    d.cabeceraNif = nif + 20;
    d.cabeceraNombre = nombre;
    return d;
}

// A narrow list of 3350 becomes 3570, with a frame of 3600.
DisenoListaDtes DisenoListaAncha(const DisenoListaDtes& estrecha, const MargenesListaDtes& margenes)
{
    DisenoListaDtes d = estrecha;
    d.ancho = true;
    d.lista = estrecha.lista + margenes.barra;
    d.marco = estrecha.lista + margenes.barra + 30;
    d.cabeceraNombre = estrecha.cabeceraNombre + margenes.barra + 20;
    return d;
}

// Returns one of its arguments by reference, so both must outlive the result.
const DisenoListaDtes& DisenoListaPorFilas(int filas, const DisenoListaDtes& estrecha, const DisenoListaDtes& ancha)
{
    return filas >= FilasListaAncha ? ancha : estrecha;
}

} // namespace ulmora
