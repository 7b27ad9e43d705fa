#pragma once

// The captions of a party slot on the draft sheets and the places of its
// values, fitted to the slot's cells. The captions are the same in every
// slot of a run, so they are measured once per run, not once per page.

#include <QRectF>
#include <QString>

#include <array>
#include <initializer_list>
#include <vector>

namespace ulmora::Imprimir {

// A text placed in the slot: y from the slot's top, ready to print.
struct TextoPlaneado
{
    float x;
    float y;
    double tamano;
    bool cursiva;
    QString texto;
};

// The values of a party, in the order of their cells.
enum class ValorDeclarado {
    Nombre, Nif, Representante,
    Provincia, NoResidente, Clave, Seguro, Local,
    Caja, InversionSujetoPasivo, RegimenAduanero, Metalico, EjercicioMetalico, DevengoCaja,
    Trimestre1, Trimestre2, Trimestre3, Trimestre4, Importe,
    Inmueble1, Inmueble2, Inmueble3, Inmueble4, Inmuebles,
    Cuantos
};

// Where a value goes: from x to the right, or ending at x when `derecha`,
// never past its cell's inner edges `izquierda` and `limite`, with its line
// box ending at `abajo` (from the slot's top). In the band below the
// captions (from `arriba`) it takes `tamano` points; a short value takes up
// to 9 points beside the captions when it clears their glyphs (`rotulos`).
struct LugarValor
{
    float x = 0;
    bool derecha = false;
    float izquierda = 0;
    float limite = 0;
    float celda = 0;
    float arriba = 0;
    float abajo = 0;
    double tamano = 9;
    std::vector<QRectF> rotulos;
};

struct PlanRanuraDeclarado
{
    std::vector<TextoPlaneado> rotulos;
    std::array<LugarValor, std::size_t(ValorDeclarado::Cuantos)> valores;
    // The description of each key A to G, one or two lines, placed in the
    // key's cell.
    std::array<std::vector<TextoPlaneado>, 7> descripciones;

    const LugarValor& lugar(ValorDeclarado v) const { return valores[std::size_t(v)]; }
};

// The largest size from `mayor` down by half points (4 at least) at which
// every text, each in its own italic, fits `ancho` mm.
double TamanoQueCabe(std::initializer_list<TextoPlaneado> textos, double mayor, float ancho, bool negrita);

// Measures with the surface of the run in progress, in its current typeface.
PlanRanuraDeclarado PlanearRanuraDeclarado();

// Bold, in the place's size, shrunk until the text fits the place's width.
void ImprimirValorEnLugar(const LugarValor& lugar, float arribaRanura, const QString& texto);

} // namespace ulmora::Imprimir
