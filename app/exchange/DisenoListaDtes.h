#pragma once

namespace ulmora {

// Widths, in twips, of one list of the declarants export screen and of the
// controls drawn around it: the list, its frame and title, and the NIF and
// name headings above its columns.
struct DisenoListaDtes
{
    int icono = 0;   // the columns shown: icon, NIF, name
    int nif = 0;
    int nombre = 0;
    int lista = 0;   // the list itself
    int marco = 0;   // its frame, its title label and the title's frame
    int izquierdaNif = 0;   // NIF heading's left edge, from the list's left edge
    int cabeceraNif = 0;    // NIF heading label and its frame
    int cabeceraNombre = 0; // name heading label; it starts where the NIF heading ends
    bool ancho = false;     // laid out with room for the vertical scroll bar
};

// From this many rows on a list needs its vertical scroll bar.
constexpr int FilasListaAncha = 9;

// What the list needs besides its columns, in twips: its border and the
// vertical scroll bar.
struct MargenesListaDtes
{
    int borde = 50;
    int barra = 220;
};

// The layout with no scroll bar, for these column widths.
DisenoListaDtes DisenoListaEstrecha(int icono, int nif, int nombre, const MargenesListaDtes& margenes = {});

// The layout with room for the scroll bar, worked out from the narrow one.
DisenoListaDtes DisenoListaAncha(const DisenoListaDtes& estrecha, const MargenesListaDtes& margenes = {});

// The layout that a list of this many rows takes.
const DisenoListaDtes& DisenoListaPorFilas(int filas, const DisenoListaDtes& estrecha, const DisenoListaDtes& ancha);

} // namespace ulmora
