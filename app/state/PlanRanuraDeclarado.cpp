/*
 * Works out where the captions and values of a draft-sheet party slot go, and prints each value
 * into its place. The cells are listed in millimetres; for each one the planner lays out the
 * caption, stacks its lines by their real glyph bounds and records the space left as a LugarValor.
 * ImprimirValorEnLugar later takes such a place, with the slot's top on the page, and picks a size
 * for the actual text. Measuring goes through the shared printing surface, whose typeface state
 * decides the widths and heights, so a plan fits only the typeface it was measured in.
 */
#include "state/PlanRanuraDeclarado.h"

#include "kit/TablaCadenas.h"
#include "state/ImprimirGeneral.h"

#include "platform/printer/Printer.h"

#include <QRectF>

#include <algorithm>
#include <initializer_list>

namespace ulmora::Imprimir {

using namespace ImprimirGeneral;

namespace {

constexpr float Holgura = 0.25f; // between glyphs and a rule
constexpr float Entre = 0.25f;   // between two lines of glyphs
// Line widths are in printer dots; margen turns them into millimetres through dotMm.
constexpr int Marco = 9;         // the slot's frame
constexpr int Rejilla = 4;       // the lines inside it

// Distance from a cell's nominal edge to its glyphs: half the line's width, as for a line centred
// on that edge, plus the clearance.
float margen(int grosor)
{
    return float(grosor * printer::dotMm / 2) + Holgura;
}

// The surface measures with whatever is set on it, so the style has to be set before the text is
// measured. Nothing is restored here; PlanearRanuraDeclarado does that for its whole run.
void fijar(double tamano, bool negrita, bool cursiva)
{
    auto& s = Superficie();
    s.fontSize = tamano;
    s.fontBold = negrita;
    s.fontItalic = cursiva;
}

// Weight is a parameter because a TextoPlaneado carries its size and italic but not its weight.
double Ancho(const TextoPlaneado& t, bool negrita = false)
{
    fijar(t.tamano, negrita, t.cursiva);
    return Superficie().textWidth(t.texto);
}

// The glyphs of one line of pieces, with its y at 0.
QRectF tintaLinea(const std::vector<TextoPlaneado>& linea, bool negrita)
{
    // A null rectangle is the neutral start for the union: the first piece's bounds come through
    // unchanged, without pulling in the origin.
    QRectF u;
    for (const TextoPlaneado& p : linea) {
        fijar(p.tamano, negrita, p.cursiva);
        u |= Superficie().inkBounds(p.x, 0, p.texto);
    }
    return u;
}

// Stacks the lines from `arriba` down, each line's glyphs below the ones
// before; answers where the glyphs end.
float apilar(std::vector<std::vector<TextoPlaneado>>& lineas, float arriba, bool negrita,
             std::vector<TextoPlaneado>& salida)
{
    float fin = arriba;
    for (auto& linea : lineas) {
        const QRectF u = tintaLinea(linea, negrita);
        // The bounds were measured with y at 0, so u.top() is the offset from y to the highest
        // glyph, and subtracting it puts that glyph at fin. With fin 1, top 0.5 and bottom 2, y is
        // 0.5, the glyphs span 1 to 2.5 and the next line's start at 2.75.
        const float y = float(fin - u.top());
        for (TextoPlaneado& p : linea) {
            p.y = y;
            salida.push_back(p);
        }
        fin = float(y + u.bottom()) + Entre;
    }
    // Takes back the gap added after the last line.
    return fin - Entre;
}

struct Celda
{
    float x1, x2, y1, y2; // y from the slot's top
    int arriba, abajo, izquierda, derecha; // line widths around it
    float xRotulo;
    QString primero;
    QString segundo;
    bool bilingue; // Spanish italic / Basque upright; else two upright lines
    ValorDeclarado valor;
    float xValor;
    bool valorDerecha;
};

// The caption's lines: a bilingual one on one line when it fits at 5
// points or more, else Spanish above and Basque below.
std::vector<std::vector<TextoPlaneado>> lineasRotulo(const Celda& c)
{
    const float disponible = c.x2 - margen(c.derecha) - c.xRotulo;
    if (c.bilingue) {
        for (double tamano = 6; tamano >= 5; tamano -= 0.5) {
            TextoPlaneado es{c.xRotulo, 0, tamano, true, c.primero};
            const TextoPlaneado sinBarra{c.xRotulo, 0, tamano, true, c.primero + QLatin1Char(' ')};
            TextoPlaneado eu{c.xRotulo, 0, tamano, false, QStringLiteral("/ ") + c.segundo};
            // Measured with its trailing space so that the Basque half starts one space further
            // on; the Spanish piece that gets printed carries no space.
            const double w = Ancho(sinBarra);
            if (w + Ancho(eu) <= disponible) {
                eu.x = float(c.xRotulo + w);
                return {{es, eu}};
            }
        }
    }
    const bool cursiva = c.bilingue;
    // The 6 inside each piece has no effect, as TamanoQueCabe puts in the sizes it tries. Both
    // lines share one size, set by the wider of them.
    const double tamano = TamanoQueCabe({{0, 0, 6, cursiva, c.primero}, {0, 0, 6, false, c.segundo}}, 6, disponible, false);
    std::vector<std::vector<TextoPlaneado>> lineas{{{c.xRotulo, 0, tamano, cursiva, c.primero}}};
    if (!c.segundo.isEmpty())
        lineas.push_back({{c.xRotulo, 0, tamano, false, c.segundo}});
    return lineas;
}

struct Descripcion
{
    const char* primera;
    const char* segunda;
};

const Descripcion Claves[7] = {
    {"Compras: adquisición de bienes y", "servicios superiores a 3.005,06 euros"},
    {"Ventas: entregas de bienes y prestaciones", "de servicios superiores a 3.005,06 euros"},
    {"Pagos por mediación superiores a 300,51 euros", ""},
    {"Compras: adquis. efectuadas al margen de cualquier actividad",
     "empresarial o profesional por Entidades Públicas, sup. a 3.005,06 euros"},
    {"Subvenciones, auxilios y ayudas satisfechas por la", "Administraciones Públicas, superiores a 3.005,06 euros"},
    {"Ventas agencia de viajes.", ""},
    {"Compras agencia de viajes", ""},
};

// Each row follows Celda's field order: x1, x2, y1, y2, then the line widths above, below, left
// and right. Cells that meet at an edge give it the same width. Each ValorDeclarado before Cuantos
// has one cell here; a value without one would keep a default place of zero width in the plan.
std::vector<Celda> celdas()
{
    const auto& tabla = TablaCadenas::instancia();
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    using V = ValorDeclarado;
    std::vector<Celda> c = {
        {25, 134, 0, 7, Marco, Rejilla, Marco, Rejilla, 27, s("Apellidos y Nombre o Denominacion o Razón Social"),
         s("Izen-Abizenak edo Enpresaren Izena"), true, V::Nombre, 27, false},
        {134, 164, 0, 7, Marco, Rejilla, Rejilla, Rejilla, 135, s("NIF"), s("IZF"), true, V::Nif, 135, false},
        {164, 192, 0, 7, Marco, Rejilla, Rejilla, Marco, 165, s("Representante"), s("Ordezkaria"), false,
         V::Representante, 178, false},
        {25, 51, 7, 14.5f, Rejilla, Rejilla, Marco, Rejilla, 27, s("Cod. Prov.-Pais"), s("Prob.-Her. aren kodea"), false,
         V::Provincia, 27, false},
        {51, 69, 7, 14.5f, Rejilla, Rejilla, Rejilla, Rejilla, 52, s("No Residente"), s("Ez egoiliarra"), false,
         V::NoResidente, 57, false},
        {69, 157, 7, 14.5f, Rejilla, Rejilla, Rejilla, Rejilla, 70, s("Clave - Descripción de la clave"),
         s("Gakoa - Eragiketa gakoa"), true, V::Clave, 70, false},
        {157, 177, 7, 14.5f, Rejilla, Rejilla, Rejilla, Rejilla, 158, s("Ope. Seguro."), s("Ase. eragiketa"), false,
         V::Seguro, 163, false},
        {177, 192, 7, 14.5f, Rejilla, Rejilla, Rejilla, Marco, 178, s("Arren. Local"), s("Errent."), false, V::Local, 182,
         false},
        {25, 51, 14.5f, 21.5f, Rejilla, Rejilla, Marco, Rejilla, 26, s("Kutxa irizpidearen erag."), s("Op IVA caja"),
         false, V::Caja, 40, false},
        {51, 75, 14.5f, 21.5f, Rejilla, Rejilla, Rejilla, Rejilla, 52, s("Eskudiru zenbatekoa"),
         s("Op. con inv suj pas"), false, V::InversionSujetoPasivo, 64, false},
        {75, 99, 14.5f, 21.5f, Rejilla, Rejilla, Rejilla, Rejilla, 76, s("Aduanaz besteko..."),
         s("Op. reg dep dist adu"), false, V::RegimenAduanero, 88, false},
        {99, 131, 14.5f, 21.5f, Rejilla, Rejilla, Rejilla, Rejilla, 100, s("Imp metálico"), s("Eskudiru zenbatekoa"), true,
         V::Metalico, 130, true},
        {131, 155, 14.5f, 21.5f, Rejilla, Rejilla, Rejilla, Rejilla, 132, s("Ejercicio"), s("Ejercicio"), true,
         V::EjercicioMetalico, 144, false},
        {155, 192, 14.5f, 21.5f, Rejilla, Rejilla, Rejilla, Marco, 156, s("Imp dev crit IVA caj"),
         s("K. irizpi... Bez zeb."), true, V::DevengoCaja, 190, true},
    };
    const float xs[5] = {25, 59, 91, 123, 155};
    // The last two rows share one layout, four amounts and a total. The first spans 21.5 to 28.5
    // with texts 361 to 364, the second 28.5 to 35.5 with 356 to 359; the Basque text has the same
    // number plus 10000, so 361 goes with 10361.
    for (int fila = 0; fila < 2; ++fila) {
        const float y1 = fila == 0 ? 21.5f : 28.5f;
        const int abajo = fila == 0 ? Rejilla : Marco;
        const int id = fila == 0 ? 361 : 356;
        // The cells reach their values by adding i to this one, so the four quarters, and likewise
        // the four property amounts, must stay consecutive in ValorDeclarado.
        const V primero = fila == 0 ? V::Trimestre1 : V::Inmueble1;
        for (int i = 0; i < 4; ++i)
            c.push_back({xs[i], xs[i + 1], y1, y1 + 7, Rejilla, abajo, i == 0 ? Marco : Rejilla, Rejilla, xs[i] + 1,
                         tabla.texto(id + i), tabla.texto(10000 + id + i), true, V(int(primero) + i), xs[i + 1] - 1,
                         true});
        c.push_back({155, 192, y1, y1 + 7, Rejilla, abajo, Rejilla, Marco, 156,
                     fila == 0 ? s("Importe") : s("Imp. inmuebles"), fila == 0 ? s("Zenbatekoa") : s("Ond. higiez. zenbate."),
                     true, fila == 0 ? V::Importe : V::Inmuebles, 190, true});
    }
    return c;
}

} // namespace

// Returns 4 without measuring at that size, so a text may still be wider than `ancho` then. The
// surface is left in the last style measured.
double TamanoQueCabe(std::initializer_list<TextoPlaneado> textos, double mayor, float ancho, bool negrita)
{
    for (double tamano = mayor; tamano > 4; tamano -= 0.5) {
        bool caben = true;
        for (TextoPlaneado t : textos) {
            t.tamano = tamano;
            caben = caben && Ancho(t, negrita) <= ancho;
        }
        if (caben)
            return tamano;
    }
    return 4;
}

PlanRanuraDeclarado PlanearRanuraDeclarado()
{
    auto& s = Superficie();
    // The measurements below overwrite size, weight and italic; the values kept here are put back
    // at the end so that the run goes on with its own.
    const double tamano = s.fontSize;
    const bool negrita = s.fontBold;
    const bool cursiva = s.fontItalic;

    PlanRanuraDeclarado plan;
    for (const Celda& c : celdas()) {
        auto lineas = lineasRotulo(c);
        // plan.rotulos gathers the captions of all cells; the pieces from this index on belong to
        // the current cell, and only their bounds go into its place.
        const std::size_t desde = plan.rotulos.size();
        const float fin = apilar(lineas, c.y1 + margen(c.arriba), false, plan.rotulos);
        LugarValor& l = plan.valores[std::size_t(c.valor)];
        l.celda = c.y1 + margen(c.arriba);
        for (std::size_t i = desde; i < plan.rotulos.size(); ++i) {
            const TextoPlaneado& r = plan.rotulos[i];
            fijar(r.tamano, false, r.cursiva);
            l.rotulos.push_back(s.inkBounds(r.x, r.y, r.texto));
        }
        l.x = c.xValor;
        l.derecha = c.valorDerecha;
        l.izquierda = c.x1 + margen(c.izquierda);
        l.limite = c.x2 - margen(c.derecha);
        l.arriba = fin + Entre;
        l.abajo = c.y2 - margen(c.abajo);
        l.tamano = 4;
        // A bold line box decides, since values are printed in bold. The 4 set above stays when
        // even the smallest size is too tall.
        for (double t = 9; t >= 4; t -= 0.5) {
            fijar(t, true, false);
            if (s.textHeight(QStringLiteral("X")) <= l.abajo - l.arriba) {
                l.tamano = t;
                break;
            }
        }
        if (c.valor != ValorDeclarado::Clave)
            continue;
        // The key descriptions: up to 7 points, as large as both lines fit
        // the cell below its caption.
        for (int k = 0; k < 7; ++k) {
            const QString a = QString::fromUtf8(Claves[k].primera);
            const QString b = QString::fromUtf8(Claves[k].segunda);
            for (double t = 7; t >= 4; t -= 0.5) {
                std::vector<std::vector<TextoPlaneado>> desc{{{c.xValor, 0, t, false, a}}};
                if (!b.isEmpty())
                    desc.push_back({{c.xValor, 0, t, false, b}});
                bool caben = true;
                for (const auto& linea : desc)
                    caben = caben && c.xValor + Ancho(linea[0], true) <= l.limite;
                std::vector<TextoPlaneado> colocados;
                // apilar writes each y into its lines, so desc and colocados are made anew for
                // each size. At 4 points excess height is accepted, but the width must still fit.
                if (caben && (apilar(desc, l.arriba, true, colocados) <= l.abajo || t <= 4)) {
                    plan.descripciones[std::size_t(k)] = std::move(colocados);
                    break;
                }
            }
        }
    }
    fijar(tamano, negrita, cursiva);
    return plan;
}

void ImprimirValorEnLugar(const LugarValor& lugar, float arribaRanura, const QString& texto)
{
    if (texto.isEmpty())
        return;
    auto& s = Superficie();
    // Larger than the band allows, beside the captions it would meet.
    for (double tamano = 9; tamano > lugar.tamano; tamano -= 0.5) {
        fijar(tamano, true, false);
        const double alto = s.textHeight(texto);
        const float y = float(lugar.abajo - alto);
        // Here y is the top of the line box from the slot's top; above the cell's inner edge it
        // would run into the line, so a smaller size is tried.
        if (y < lugar.celda)
            continue;
        float libre = lugar.izquierda;
        // Only captions reaching down to the value's line push it aside. A caption ending at 3
        // with its right edge at 40 blocks a value whose y is 2.8, since 3.25 is greater, and
        // moves the free space to 40.5.
        for (const QRectF& r : lugar.rotulos)
            if (r.bottom() + Entre > y)
                libre = std::max(libre, float(r.right()) + 2 * Entre);
        const double w = s.textWidth(texto);
        // A left-aligned value may slide right, past the captions; a right-aligned one keeps its
        // end at lugar.x and has to shrink instead.
        const float x = lugar.derecha ? float(lugar.x - w) : std::max(lugar.x, libre);
        if (x >= libre && x + w <= lugar.limite) {
            ImprimirTexto(x, arribaRanura + y, texto);
            return;
        }
    }
    // In the band below the captions, shrunk to the cell's width.
    double tamano = lugar.tamano;
    fijar(tamano, true, false);
    const float desde = lugar.derecha ? lugar.izquierda : lugar.x;
    const float hasta = lugar.derecha ? lugar.x : lugar.limite;
    double w = s.textWidth(texto);
    // Stops at 4 points whether or not the text fits by then.
    while (w > hasta - desde && tamano > 4) {
        tamano -= 0.5;
        fijar(tamano, true, false);
        w = s.textWidth(texto);
    }
    const float y = float(arribaRanura + lugar.abajo - s.textHeight(texto));
    ImprimirTexto(lugar.derecha ? float(lugar.x - w) : lugar.x, y, texto);
}

} // namespace ulmora::Imprimir
