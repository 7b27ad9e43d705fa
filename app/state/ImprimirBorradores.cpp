#include "state/Imprimir.h"
#include "state/ImprimirPiezas.h"
#include "state/PlanRanuraDeclarado.h"

#include "data/ColumnasListaCompleta.h"
#include "data/Importes.h"
#include "kit/Globales.h"
#include "kit/MomentoDatos.h"
#include "state/ImprimirGeneral.h"
#include "state/cArrendamiento.h"
#include "state/cDeclarado.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cListaDeclaraciones.h"

#include "platform/printer/Printer.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <tuple>

namespace ulmora::Imprimir {

using automation::Variant;
using namespace ImprimirGeneral;

namespace {

// --- Draft sheets: shared parts ------------------------------------------------

int paginas(int filas)
{
    return (filas + 5) / 6;
}

int ultimaFila(const Variant& tabla)
{
    return tabla.isArray() ? tabla.ubound(2) : 0;
}

// What the header of every sheet of a run prints the same: the
// department's name and the sizes at which the texts fit beside the logo
// and in the declarant's box.
struct Cabecera
{
    QString departamento[2];
    double tamanoAutoridad = 8;
    double tamanoDepartamento = 7;
    QString declarante;
    float xDeclarante = 11;
    double tamanoDeclarante = 9;
};

// Beside the 14 mm logo, before the title's line at 70; the declarant's box
// ends at the line at 98.
constexpr float XJuntoAlLogo = 26;
constexpr float FinBloqueLogo = 69.5f;
constexpr float FinCajaDeclarante = 97.5f;
const QString Autoridad[2] = {QStringLiteral("Arbendiako Foru Aldundia"), QStringLiteral("Diputación Foral de Arbendia")};

Cabecera PlanearCabecera(const QString& declarante, float xDeclarante)
{
    auto& s = Superficie();
    const double tamano = s.fontSize;
    const bool negrita = s.fontBold;
    const bool cursiva = s.fontItalic;
    const auto recto = [](const QString& t) { return TextoPlaneado{0, 0, 0, false, t}; };
    Cabecera c;
    std::tie(c.departamento[0], c.departamento[1]) = NombresDepartamento();
    c.tamanoAutoridad = TamanoQueCabe({recto(Autoridad[0]), recto(Autoridad[1])}, 8, FinBloqueLogo - XJuntoAlLogo, true);
    c.tamanoDepartamento =
        TamanoQueCabe({recto(c.departamento[0]), recto(c.departamento[1])}, 7, FinBloqueLogo - XJuntoAlLogo, true);
    c.declarante = declarante;
    c.xDeclarante = xDeclarante;
    c.tamanoDeclarante = TamanoQueCabe({recto(declarante)}, 9, FinCajaDeclarante - xDeclarante, true);
    s.fontSize = tamano;
    s.fontBold = negrita;
    s.fontItalic = cursiva;
    return c;
}

void CabeceraBorrador(const Cabecera& c, float arriba, float tamanoTitulo, const char* tituloEs, const char* tituloEu,
                      int q, int r)
{
    auto& s = Superficie();
    Negrita(false);
    Grosor(9);
    DibujarCajaBlanca(10, arriba, 192, arriba + 34);
    Tamano(8);
    s.paintPicture(Logo(), 10.5, arriba + 0.5);
    // The authority's and the department's names beside the logo.
    Negrita(true);
    Cursiva(false);
    Tamano(c.tamanoAutoridad);
    ImprimirTexto(XJuntoAlLogo, arriba + 1, Autoridad[0]);
    ImprimirTexto(XJuntoAlLogo, arriba + 4.4f, Autoridad[1]);
    Tamano(c.tamanoDepartamento);
    ImprimirTexto(XJuntoAlLogo, arriba + 8.4f, c.departamento[0]);
    ImprimirTexto(XJuntoAlLogo, arriba + 11.4f, c.departamento[1]);
    Grosor(1);
    DibujarLinea(70, arriba, 70, arriba + 24);
    Tamano(tamanoTitulo);
    Negrita(true);
    const bool espanol = OffsetIdioma == 0;
    ImprimirTextoCentradoAncho(70, arriba + 2, 100, espanol ? QStringLiteral("BORRADOR") : QStringLiteral("ZIRRIBORROA"));
    ImprimirTextoCentradoAncho(70, arriba + 12, 100, QString::fromUtf8(espanol ? tituloEs : tituloEu));
    Negrita(false);
    DibujarLinea(170, arriba, 170, arriba + 24);
    Tamano(30);
    Negrita(true);
    ImprimirTextoCentradoAncho(170, arriba + 6, 22, QStringLiteral("347"));
    Negrita(false);
    Grosor(8);
    DibujarLinea(10, arriba + 24, 192, arriba + 24);
    Tamano(7);
    Cursiva(true);
    ImprimirTexto(11, arriba + 25, QStringLiteral("Aitortzailearen IFK/NA / N.I.F./D.N.I. del declarante"));
    Grosor(1);
    DibujarLinea(98, arriba + 24, 98, arriba + 34);
    ImprimirTexto(100, arriba + 25, QStringLiteral("Ekitaldia / Ejercicio"));
    DibujarLinea(148, arriba + 24, 148, arriba + 34);
    ImprimirTexto(150, arriba + 25, QStringLiteral("Orri zkia / Hoja nº"));
    Tamano(c.tamanoDeclarante);
    Negrita(true);
    Cursiva(false);
    ImprimirTexto(c.xDeclarante, arriba + 29, c.declarante);
    Tamano(9);
    ImprimirTexto(130, arriba + 29, QString::number(cListaDeclaraciones::instancia().Ejercicio));
    ImprimirTexto(180, arriba + 29, QStringLiteral("%1/%2").arg(q).arg(r));
    Negrita(false);
}

// The frame, the line after the record number and the number itself.
void MarcoRanura(float y1, float y2, float alto, const QString& numeroFila)
{
    Grosor(9);
    DibujarCajaBlanca(10, y1, 192, y2);
    Tamano(20);
    DibujarLinea(25, y1, 25, y2);
    Grosor(5);
    Negrita(true);
    ImprimirTextoCentrado(10, y1, 15, alto, numeroFila);
    Negrita(false);
}

void PieBorrador(float y)
{
    // Its whole style: the slot above may have left the captions' italics.
    Fuente(Arial);
    Tamano(12);
    Negrita(true);
    Cursiva(false);
    ImprimirTextoCentradoAncho(1.21f, y, 196.63f, QStringLiteral("ZIRRIBORROA / BORRADOR"));
    Negrita(false);
}

// --- Draft sheets of declared parties ------------------------------------------

void DibujarCajaDeclarado(const PlanRanuraDeclarado& plan, float y1, const QString& numeroFila)
{
    MarcoRanura(y1, y1 + 35.5f, 22, numeroFila);
    for (const TextoPlaneado& r : plan.rotulos) {
        Tamano(r.tamano);
        Cursiva(r.cursiva);
        ImprimirTexto(r.x, y1 + r.y, r.texto);
    }
    Tamano(6);
    Cursiva(false);
}

void RejillaDeclarado(float t)
{
    Grosor(4);
    for (float dy : {7.0f, 14.5f, 21.5f, 28.5f})
        DibujarLinea(25, t + dy, 192, t + dy);
    for (float x : {134.0f, 164.0f})
        DibujarLinea(x, t, x, t + 7);
    for (float x : {51.0f, 69.0f, 157.0f, 177.0f})
        DibujarLinea(x, t + 7, x, t + 14.5f);
    for (float x : {51.0f, 75.0f, 99.0f, 131.0f, 155.0f})
        DibujarLinea(x, t + 14.5f, x, t + 21.5f);
    for (float x : {59.0f, 91.0f, 123.0f, 155.0f})
        DibujarLinea(x, t + 21.5f, x, t + 35.5f);
}

// Positions in the library's all-columns list of parties.
consteval int D(std::string_view columna)
{
    return tesmarn::PosicionEn(tesmarn::kListaCompletaDeclarado, columna);
}

void ValoresDeclarado(const PlanRanuraDeclarado& plan, const Variant& b, int c, float t)
{
    using V = ValorDeclarado;
    const auto col = [&](int k) { return texto(b.at(k, c)); };
    const auto valor = [&](V v, const QString& texto) { ImprimirValorEnLugar(plan.lugar(v), t, texto); };
    valor(V::Nombre, col(D("razon")));
    valor(V::Nif, col(D("nifo")));
    valor(V::Representante, col(D("claverep")));
    // A province in two digits, as its box shows it: a narrower one would
    // print beside the caption, away from the others.
    bool esNumero = false;
    const int provincia = col(D("provo")).toInt(&esNumero);
    if (!esNumero) {
        valor(V::Provincia, col(D("provo")));
    } else if (provincia != 99) {
        valor(V::Provincia, QStringLiteral("%1").arg(provincia, 2, 10, QLatin1Char('0')));
    } else {
        bool paisNumerico = false;
        const int pais = col(D("paiso")).toInt(&paisNumerico);
        valor(V::Provincia, QStringLiteral("99")
                                + (paisNumerico ? QStringLiteral("%1").arg(pais, 3, 10, QLatin1Char('0')) : col(D("paiso"))));
        valor(V::NoResidente, QStringLiteral("X"));
    }
    const QString clave = col(D("claveopo")).toUpper();
    if (clave.size() == 1 && clave[0] >= QLatin1Char('A') && clave[0] <= QLatin1Char('G')) {
        Negrita(true);
        Cursiva(false);
        for (const TextoPlaneado& linea : plan.descripciones[std::size_t(clave[0].unicode() - 'A')]) {
            Tamano(linea.tamano);
            ImprimirTexto(linea.x, t + linea.y, linea.texto);
        }
    }
    valor(V::Seguro, col(D("opeseg")));
    valor(V::Local, col(D("opearr")));
    valor(V::Caja, col(D("opeivacaja")));
    valor(V::InversionSujetoPasivo, col(D("opeinvsujpas")));
    valor(V::RegimenAduanero, col(D("operegposadu")));
    valor(V::Metalico, importe(b.at(D("impmet"), c)));
    // No cash year (stored as 0) leaves its box empty.
    if (col(D("ejerimpmet")).toInt() != 0)
        valor(V::EjercicioMetalico, col(D("ejerimpmet")));
    valor(V::DevengoCaja, importe(b.at(D("impanudevopecaj"), c)));
    constexpr int trimestres[4] = {D("impopeT1"), D("impopeT2"), D("impopeT3"), D("impopeT4")};
    constexpr int inmuebles[4] = {D("impmobT1"), D("impmobT2"), D("impmobT3"), D("impmobT4")};
    for (int i = 0; i < 4; ++i) {
        valor(V(int(V::Trimestre1) + i), importe(b.at(trimestres[i], c)));
        valor(V(int(V::Inmueble1) + i), importe(b.at(inmuebles[i], c)));
    }
    valor(V::Importe, importe(b.at(D("importe"), c)));
    valor(V::Inmuebles, importe(b.at(D("impinm"), c)));
    Tamano(9);
}

// Page q of r. The page's parties are rows of `tramo`, the part of the list
// read for it, whose row 1 is the party numbered `antes` + 1.
void ImprimirHojaBorradorDeclarados(const Cabecera& cabecera, const PlanRanuraDeclarado& plan, const Variant& tramo,
                                     int antes, int n, int& q, int r)
{
    auto& s = Superficie();
    const EstadoGuardado guardado;
    s.scaleMode = 6;
    s.drawStyle = 0;
    s.fillStyle = 1;
    CabeceraBorrador(cabecera, 6, 30, "DECLARADOS", "AITORTUAK", q, r);
    double suma = 0;
    int ranura = 1;
    // A party deleted since the count leaves its slot empty.
    const int hasta = std::min(n, antes + ultimaFila(tramo));
    for (int c = 6 * (q - 1) + 1; c <= hasta; ++c, ++ranura) {
        const float t = float(18 + 35.5 * ranura);
        DibujarCajaDeclarado(plan, t, QString::number(c));
        ValoresDeclarado(plan, tramo, c - antes, t);
        RejillaDeclarado(t);
        suma += numero(tramo.at(D("importe"), c - antes));
        if (c == 6 * q) {
            ++ranura;
            break;
        }
    }
    Negrita(false);
    for (; ranura <= 6; ++ranura) {
        const float t = float(18 + 35.5 * ranura);
        RejillaDeclarado(t);
        DibujarCajaDeclarado(plan, t, QString());
    }
    ++q;
    Tamano(9);
    Negrita(true);
    ImprimirTexto(40, 268.5f, QStringLiteral("Eragiketen zenbatekoa orrian, guztira"));
    ImprimirTexto(40, 272.5f, QStringLiteral("Total importe operaciones de la hoja ........"));
    Grosor(9);
    DibujarCajaBlanca(105, 268.5f, 192, 276.5f);
    Tamano(10);
    ImprimirTextoDerecha(188, 270.5f, FormatoImporteConCero(suma / 100.0));
    PieBorrador(280);
    guardado.Restaurar(false);
    s.endDoc();
}

// --- Draft sheets of leases ----------------------------------------------------

void DibujarCajaArrendamiento(float y1, const QString& numeroFila)
{
    MarcoRanura(y1, y1 + 34, 34, numeroFila);
    Tamano(6);
    Cursiva(true);
    const auto t = [&](float x, float dy, const char* a) { ImprimirTexto(x, y1 + dy, QString::fromUtf8(a)); };
    t(27, 0.5f, "Errentariaren IFZ/NA");
    t(27, 3, "N.I.F./D.N.I. del Arrendatario");
    t(65, 3, "Errentariaren izen-abizenak edo enpresaren izena / Apellidos y Nombre o Denominación o Razón Social del Arrendatario");
    t(27, 12.5f, "Eragiketaren zenbatekoa / Importe de la operación");
    t(80, 12.5f, "Katastro erreferentzia / Referencia catastral");
    t(160, 12.5f, "Probintzia kod. / Cód. Provincia");
    t(27, 24.5f, "Udalerria / Municipio");
    t(80, 22, "Kalea, Plaza, Hirib.");
    t(80, 24.5f, "Calle, Plaza, Avda.");
    t(100, 24.5f, "Kalearen izena / Nombre de la vía pública");
    t(161, 22, "Zenbakia");
    t(161, 24.5f, "Número");
    t(171, 22, "Esk.");
    t(171, 24.5f, "Esc.");
    t(178, 22, "Oina");
    t(178, 24.5f, "Piso");
    t(185, 22, "Atea");
    t(185, 24.5f, "Prta.");
}

// Positions in the library's all-columns list of leases.
consteval int A(std::string_view columna)
{
    return tesmarn::PosicionEn(tesmarn::kListaCompletaArrendamiento, columna);
}

// Between a value and the caption or value that follows it on its line.
constexpr float EntreValores = 0.5f;
// The slot's right edge, inside its frame.
constexpr float FinRanura = 192 - 9 * float(printer::dotMm) / 2 - EntreValores;

void ValoresArrendamiento(const Variant& b, int c, float t)
{
    const auto col = [&](int k) { return texto(b.at(k, c)); };
    const auto hasta = [](float x) { return x - EntreValores; };
    // Each at 9 points, smaller when it would reach what follows it.
    Tamano(9);
    Cursiva(false);
    Negrita(true);
    ImprimirAjustado(27, hasta(65), t + 7, Alinear::Izquierda, col(A("nifa")));
    ImprimirAjustado(65, FinRanura, t + 7, Alinear::Izquierda, col(A("razon")));
    const double factor = cImprGrabar::instancia().Moneda == QLatin1String("E") ? 1.0 : tesmarn::kPesetasPorEuro;
    ImprimirAjustado(27, 75, t + 17, Alinear::Derecha,
                       FormatoImporteConCero(numero(b.at(A("importe"), c)) / 100.0 / factor));
    ImprimirAjustado(80, hasta(160), t + 17, Alinear::Izquierda, col(A("refcat")));
    // The premises province in two digits, as the party draft prints it;
    // none (blank, or stored as 0) leaves its box empty.
    bool esNumero = false;
    const int provincia = col(A("provi")).toInt(&esNumero);
    if (!esNumero)
        ImprimirAjustado(160, 190, t + 17, Alinear::Centro, col(A("provi")));
    else if (provincia != 0)
        ImprimirAjustado(160, 190, t + 17, Alinear::Centro, QStringLiteral("%1").arg(provincia, 2, 10, QLatin1Char('0')));
    ImprimirAjustado(27, hasta(80), t + 28, Alinear::Izquierda, col(A("municipioa")));
    ImprimirAjustado(85, hasta(100), t + 28, Alinear::Izquierda, col(A("viaa")));
    ImprimirAjustado(100, hasta(161), t + 28, Alinear::Izquierda, col(A("domicilioa")));
    if (numero(b.at(A("numeroa"), c)) > 0)
        ImprimirAjustado(161, hasta(171), t + 28, Alinear::Izquierda, col(A("numeroa")));
    ImprimirAjustado(171, hasta(178), t + 28, Alinear::Izquierda, col(A("escaleraa")));
    ImprimirAjustado(178, hasta(185), t + 28, Alinear::Izquierda, col(A("pisoa")));
    ImprimirAjustado(185, FinRanura, t + 28, Alinear::Izquierda, col(A("puertaa")));
}

// Page q of r. The page's leases are rows of `tramo`, the part of the list
// read for it, whose row 1 is the lease numbered `antes` + 1.
void ImprimirHojaBorradorArrendamientos(const Cabecera& cabecera, const Variant& tramo, int antes, int n, int& q, int r)
{
    auto& s = Superficie();
    const EstadoGuardado guardado;
    s.scaleMode = 6;
    s.drawStyle = 0;
    s.fillStyle = 1;
    CabeceraBorrador(cabecera, 14, 28, "ARRENDAMIENTOS", "ERRENTAMENDUAK", q, r);
    Tamano(12);
    Negrita(true);
    ImprimirTextoCentradoAncho(10, 49, 182, QStringLiteral("Eraskin orria. Negoziolekuen errentamendua. Higiezinen zerrenda"));
    ImprimirTextoCentradoAncho(10, 54, 182, QStringLiteral("Hoja anexo. Arrendamiento de locales de negocios. Relación de inmuebles"));
    Negrita(false);
    int ranura = 1;
    // A lease deleted since the count leaves its slot empty.
    const int hasta = std::min(n, antes + ultimaFila(tramo));
    for (int c = 6 * (q - 1) + 1; c <= hasta; ++c, ++ranura) {
        const float t = float(28 + 34 * ranura);
        DibujarCajaArrendamiento(t, QString::number(c));
        ValoresArrendamiento(tramo, c - antes, t);
        if (c == 6 * q) {
            ++ranura;
            break;
        }
    }
    Negrita(false);
    for (; ranura <= 6; ++ranura)
        DibujarCajaArrendamiento(float(28 + 34 * ranura), QString());
    ++q;
    PieBorrador(270);
    guardado.Restaurar(false);
    s.endDoc();
}

// Records asked of the library at a time, whole pages of them: a draft holds
// one part of a declaration's parties or leases, never the whole list.
constexpr std::int32_t FilasPorTramo = 6 * 100;
static_assert(FilasPorTramo % 6 == 0, "a page's records come from one part");

// Prints the r pages of a draft whose records `leer` hands out a part at a
// time; `hoja` prints the next page from the part that holds it, whose row 1
// is the record numbered `antes` + 1.
void PorTramos(int r, const std::function<Variant()>& leer, const std::function<void(const Variant&, int)>& hoja)
{
    Variant tramo;
    int antes = 0; // records of the parts before `tramo`
    for (int i = 0; i < r; ++i) {
        if (6 * i >= antes + ultimaFila(tramo)) {
            antes += ultimaFila(tramo);
            tramo = Variant(); // the part before is let go first
            tramo = leer();
        }
        hoja(tramo, antes);
    }
}

} // namespace

void ImprimirBorradorDeclarados()
{
    // The count and every part are read from one moment of the data: a
    // record another copy of the program deletes or adds meanwhile changes
    // neither the pages nor what they hold.
    const MomentoDatos momento;
    auto& declarado = cDeclarado::instancia();
    const int n = declarado.ContarDeclaradosOpe();
    if (n == 0)
        return;
    TrabajoImpresion trabajo(nombrePdf("BorradorDeclarados"));
    Fuente(Arial);
    const Cabecera cabecera = PlanearCabecera(cDeclarante::instancia().nombre + QLatin1Char(' ') + cDeclarante::instancia().NIF, 11);
    const PlanRanuraDeclarado plan = PlanearRanuraDeclarado();
    const int r = paginas(n);
    int q = 1;
    std::int32_t desde = 0;
    PorTramos(
        r, [&] { return declarado.ObtenerDeclaradosOpeTramo(desde, FilasPorTramo); },
        [&](const Variant& tramo, int antes) { ImprimirHojaBorradorDeclarados(cabecera, plan, tramo, antes, n, q, r); });
    trabajo.Terminar();
}

void ImprimirBorradorArrendamientos()
{
    const MomentoDatos momento;
    auto& arrendamiento = cArrendamiento::instancia();
    const std::int32_t declaracion = cListaDeclaraciones::instancia().CodDecla;
    const int n = arrendamiento.ContarArrendamientos(declaracion);
    // Without leases, one blank annex sheet numbered 1/1.
    const int r = std::max(1, paginas(n));
    TrabajoImpresion trabajo(nombrePdf("BorradorArrendamientos"));
    Fuente(Arial);
    const Cabecera cabecera = PlanearCabecera(cDeclarante::instancia().NIF, 75);
    int q = 1;
    cArrendamiento::TramoArrendamientos leido;
    PorTramos(
        r, [&] { return n == 0 ? Variant() : arrendamiento.ObtenerTodosLosArrTramo(declaracion, leido, FilasPorTramo); },
        [&](const Variant& tramo, int antes) { ImprimirHojaBorradorArrendamientos(cabecera, tramo, antes, n, q, r); });
    trabajo.Terminar();
}

} // namespace ulmora::Imprimir
