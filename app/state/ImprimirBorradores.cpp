#include "state/Imprimir.h"
#include "state/ImprimirPiezas.h"

#include "data/Importes.h"
#include "kit/Globales.h"
#include "kit/TablaCadenas.h"
#include "state/ImprimirGeneral.h"
#include "state/cArrendamiento.h"
#include "state/cDeclarado.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cListaDeclaraciones.h"

#include "platform/printer/Printer.h"

#include <algorithm>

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

void CabeceraBorrador(float arriba, float tamanoTitulo, const char* tituloEs, const char* tituloEu, const QString& declarante,
                      float xDeclarante, int q, int r)
{
    auto& s = Superficie();
    Negrita(false);
    Grosor(9);
    DibujarCajaBlanca(10, arriba, 192, arriba + 34);
    Tamano(8);
    s.paintPicture(Logo(), 10.5, arriba + 0.5);
    Negrita(true);
    Cursiva(false);
    ImprimirTexto(29, arriba + 2, QStringLiteral("Arbendiako Foru Aldundia"));
    ImprimirTexto(29, arriba + 6, QStringLiteral("Diputación Foral de Arbendia"));
    Tamano(7);
    const auto [primero, segundo] = NombresDepartamento();
    ImprimirTexto(12, arriba + 15, primero);
    ImprimirTexto(12, arriba + 19, segundo);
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
    Tamano(9);
    Negrita(true);
    Cursiva(false);
    ImprimirTexto(xDeclarante, arriba + 29, declarante);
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
    Fuente(Arial);
    Tamano(12);
    Negrita(true);
    ImprimirTextoCentradoAncho(1.21f, y, 196.63f, QStringLiteral("ZIRRIBORROA / BORRADOR"));
    Negrita(false);
}

// --- Draft sheets of declared parties ------------------------------------------

// A caption of the party slot: size 6 unless it is wider than its box (from
// its x to the next line of the grid); then the largest size, by half points
// down to 4, at which it fits.
void TamanoQueCabe(const QString& texto, float ancho)
{
    auto& s = Superficie();
    for (double tamano = 6; tamano > 4; tamano -= 0.5) {
        Tamano(tamano);
        if (s.textWidth(texto) <= ancho)
            return;
    }
    Tamano(4);
}

void EtiquetaEnCaja(float x, float y, float derecha, const QString& texto)
{
    TamanoQueCabe(texto, derecha - x - 0.5f);
    ImprimirEtiqueta(x, y, texto);
    Tamano(6);
}

// A bilingual caption on one line when it fits its box; otherwise Spanish
// (italic) above and Basque (upright) below, each fitted, like the captions
// that have always had two lines.
void BilingueEnCaja(float x, float y, float derecha, const QString& espanol, const QString& euskera)
{
    auto& s = Superficie();
    Tamano(6);
    Cursiva(true);
    const double enUna = s.textWidth(espanol + QLatin1Char(' '));
    Cursiva(false);
    if (enUna + s.textWidth(QStringLiteral("/ ") + euskera) <= double(derecha - x - 0.5f)) {
        ImprimirEtiquetaBilingue(x, y, espanol, euskera);
        return;
    }
    Cursiva(true);
    EtiquetaEnCaja(x, y, derecha, espanol);
    Cursiva(false);
    EtiquetaEnCaja(x, y + 2, derecha, euskera);
}

void DibujarCajaDeclarado(float y1, const QString& numeroFila)
{
    MarcoRanura(y1, y1 + 35.5f, 22, numeroFila);
    Tamano(6);
    Cursiva(true);
    const auto& tabla = TablaCadenas::instancia();
    // x, the line that closes the caption's box, and the texts.
    const auto bil = [&](float x, float dy, float derecha, const QString& a, const QString& b) {
        BilingueEnCaja(x, y1 + dy, derecha, a, b);
    };
    const auto eti = [&](float x, float dy, float derecha, const QString& a) { EtiquetaEnCaja(x, y1 + dy, derecha, a); };
    bil(27, 1, 134, QStringLiteral("Apellidos y Nombre o Denominacion o Razón Social"), QStringLiteral("Izen-Abizenak edo Enpresaren Izena"));
    bil(135, 1, 164, QStringLiteral("NIF"), QStringLiteral("IZF"));
    eti(165, 1, 192, QStringLiteral("Representante"));
    eti(165, 3, 192, QStringLiteral("Ordezkaria"));
    eti(27, 8, 51, QStringLiteral("Cod. Prov.-Pais"));
    eti(27, 10, 51, QStringLiteral("Prob.-Her. aren kodea"));
    eti(52, 8, 69, QStringLiteral("No Residente"));
    eti(52, 10, 69, QStringLiteral("Ez egoiliarra"));
    bil(70, 8, 157, QStringLiteral("Clave - Descripción de la clave"), QStringLiteral("Gakoa - Eragiketa gakoa"));
    eti(158, 8, 177, QStringLiteral("Ope. Seguro."));
    eti(158, 10, 177, QStringLiteral("Ase. eragiketa"));
    eti(178, 8, 192, QStringLiteral("Arren. Local"));
    eti(178, 10, 192, QStringLiteral("Errent."));
    eti(26, 15, 51, QStringLiteral("Kutxa irizpidearen erag."));
    eti(26, 17, 51, QStringLiteral("Op IVA caja"));
    eti(52, 15, 75, QStringLiteral("Eskudiru zenbatekoa"));
    eti(52, 17, 75, QStringLiteral("Op. con inv suj pas"));
    eti(76, 15, 99, QStringLiteral("Aduanaz besteko..."));
    eti(76, 17, 99, QStringLiteral("Op. reg dep dist adu"));
    bil(100, 15, 131, QStringLiteral("Imp metálico"), QStringLiteral("Eskudiru zenbatekoa"));
    bil(132, 15, 155, QStringLiteral("Ejercicio"), QStringLiteral("Ejercicio"));
    bil(156, 15, 192, QStringLiteral("Imp dev crit IVA caj"), QStringLiteral("K. irizpi... Bez zeb."));
    const float xs[4] = {26, 60, 92, 124};
    for (int i = 0; i < 4; ++i)
        bil(xs[i], 22, xs[i] + 31, tabla.texto(361 + i), tabla.texto(10361 + i));
    bil(156, 22, 192, QStringLiteral("Importe"), QStringLiteral("Zenbatekoa"));
    for (int i = 0; i < 4; ++i)
        bil(xs[i], 29, xs[i] + 31, tabla.texto(356 + i), tabla.texto(10356 + i));
    bil(156, 29, 192, QStringLiteral("Imp. inmuebles"), QStringLiteral("Ond. higiez. zenbate."));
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

struct DescripcionClave
{
    const char* primera;
    const char* segunda;
};

const DescripcionClave Claves[7] = {
    {"Compras: adquisición de bienes y", "servicios superiores a 3.005,06 euros"},
    {"Ventas: entregas de bienes y prestaciones", "de servicios superiores a 3.005,06 euros"},
    {"Pagos por mediación superiores a 300,51 euros", ""},
    {"Compras: adquis. efectuadas al margen de cualquier actividad",
     "empresarial o profesional por Entidades Públicas, sup. a 3.005,06 euros"},
    {"Subvenciones, auxilios y ayudas satisfechas por la", "Administraciones Públicas, superiores a 3.005,06 euros"},
    {"Ventas agencia de viajes.", ""},
    {"Compras agencia de viajes", ""},
};

void ValoresDeclarado(const Variant& b, int c, float t)
{
    const auto col = [&](int k) { return texto(b.at(k, c)); };
    fuente(Superficie().fontName, 9, true, false);
    ImprimirTexto(27, t + 3, col(5));
    ImprimirTexto(135, t + 3, col(4));
    ImprimirTexto(178, t + 3, col(8));
    bool esNumero = false;
    const int provincia = col(2).toInt(&esNumero);
    if (!esNumero || provincia != 99) {
        ImprimirTexto(27, t + 11, col(2));
    } else {
        bool paisNumerico = false;
        const int pais = col(3).toInt(&paisNumerico);
        ImprimirTexto(27, t + 11, QStringLiteral("99") + (paisNumerico ? QStringLiteral("%1").arg(pais, 3, 10, QLatin1Char('0')) : col(3)));
        ImprimirTexto(57, t + 11, QStringLiteral("X"));
    }
    const QString clave = col(6).toUpper();
    if (clave.size() == 1 && clave[0] >= QLatin1Char('A') && clave[0] <= QLatin1Char('G')) {
        const DescripcionClave& d = Claves[clave[0].unicode() - 'A'];
        Tamano(7);
        ImprimirTexto(70, t + 9.5f, QString::fromUtf8(d.primera));
        ImprimirTexto(70, t + 12, QString::fromUtf8(d.segunda));
        Tamano(9);
    }
    ImprimirTexto(163, t + 11, col(9));
    ImprimirTexto(182, t + 11, col(10));
    ImprimirTexto(40, t + 18, col(24));
    ImprimirTexto(64, t + 18, col(25));
    ImprimirTexto(88, t + 18, col(26));
    ImprimirValorDerecha(130, t + 19, importe(b.at(11, c)));
    // No cash year (stored as 0) leaves its box empty.
    if (col(21).toInt() != 0)
        ImprimirTexto(144, t + 18, col(21));
    ImprimirValorDerecha(190, t + 19, importe(b.at(27, c)));
    const float xs[4] = {58, 90, 122, 154};
    for (int i = 0; i < 4; ++i)
        ImprimirValorDerecha(xs[i], t + 26, importe(b.at(13 + i, c)));
    ImprimirValorDerecha(190, t + 26, importe(b.at(7, c)));
    for (int i = 0; i < 4; ++i)
        ImprimirValorDerecha(xs[i], t + 33, importe(b.at(17 + i, c)));
    ImprimirValorDerecha(190, t + 33, importe(b.at(12, c)));
}

void ImprimirHojaBorradorDeclarados(const Variant& b, int n, int& q, int r)
{
    auto& s = Superficie();
    const EstadoGuardado guardado;
    s.scaleMode = 6;
    s.drawStyle = 0;
    s.fillStyle = 1;
    CabeceraBorrador(6, 30, "DECLARADOS", "AITORTUAK",
                     cDeclarante::instancia().nombre + QLatin1Char(' ') + cDeclarante::instancia().NIF, 11, q, r);
    double suma = 0;
    int ranura = 1;
    for (int c = 6 * (q - 1) + 1; c <= n; ++c, ++ranura) {
        const float t = float(18 + 35.5 * ranura);
        DibujarCajaDeclarado(t, QString::number(c));
        ValoresDeclarado(b, c, t);
        RejillaDeclarado(t);
        suma += numero(b.at(7, c));
        if (c == 6 * q) {
            ++ranura;
            break;
        }
    }
    Negrita(false);
    for (; ranura <= 6; ++ranura) {
        const float t = float(18 + 35.5 * ranura);
        RejillaDeclarado(t);
        DibujarCajaDeclarado(t, QString());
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

void ValoresArrendamiento(const Variant& b, int c, float t)
{
    const auto col = [&](int k) { return texto(b.at(k, c)); };
    Tamano(9);
    Cursiva(false);
    Negrita(true);
    ImprimirTexto(27, t + 7, col(4));
    ImprimirTexto(65, t + 7, col(5));
    const double factor = cImprGrabar::instancia().Moneda == QLatin1String("E") ? 1.0 : tesmarn::kPesetasPorEuro;
    ImprimirTextoDerecha(75, t + 17, FormatoImporteConCero(numero(b.at(6, c)) / 100.0 / factor));
    ImprimirTexto(80, t + 17, col(8));
    // No premises province (blank, or stored as 0) leaves its box empty.
    bool esNumero = false;
    const int provincia = col(2).toInt(&esNumero);
    if (!col(2).isEmpty() && !(esNumero && provincia == 0))
        ImprimirTextoCentradoAncho(160, t + 17, 30, col(2));
    ImprimirTexto(27, t + 28, col(7));
    ImprimirTexto(85, t + 28, col(9));
    ImprimirTexto(100, t + 28, col(10));
    if (numero(b.at(11, c)) > 0)
        ImprimirTexto(161, t + 28, col(11));
    ImprimirTexto(171, t + 28, col(12));
    ImprimirTexto(178, t + 28, col(13));
    ImprimirTexto(185, t + 28, col(14));
}

void ImprimirHojaBorradorArrendamientos(const Variant& b, int n, int& q, int r)
{
    auto& s = Superficie();
    const EstadoGuardado guardado;
    s.scaleMode = 6;
    s.drawStyle = 0;
    s.fillStyle = 1;
    CabeceraBorrador(14, 28, "ARRENDAMIENTOS", "ERRENTAMENDUAK", cDeclarante::instancia().NIF, 75, q, r);
    Tamano(12);
    Negrita(true);
    ImprimirTextoCentradoAncho(10, 49, 182, QStringLiteral("Eraskin orria. Negoziolekuen errentamendua. Higiezinen zerrenda"));
    ImprimirTextoCentradoAncho(10, 54, 182, QStringLiteral("Hoja anexo. Arrendamiento de locales de negocios. Relación de inmuebles"));
    Negrita(false);
    int ranura = 1;
    for (int c = 6 * (q - 1) + 1; c <= n; ++c, ++ranura) {
        const float t = float(28 + 34 * ranura);
        DibujarCajaArrendamiento(t, QString::number(c));
        ValoresArrendamiento(b, c, t);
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

} // namespace

void ImprimirBorradorDeclarados()
{
    auto& declarado = cDeclarado::instancia();
    declarado.ObtenerDeclaradosOpe();
    const Variant b = declarado.BufferDeclaradosOpe;
    const int n = ultimaFila(b);
    if (n == 0)
        return;
    TrabajoImpresion trabajo(nombrePdf("BorradorDeclarados"));
    const int r = paginas(n);
    int q = 1;
    for (int i = 0; i < r; ++i)
        ImprimirHojaBorradorDeclarados(b, n, q, r);
    trabajo.Terminar();
}

void ImprimirBorradorArrendamientos()
{
    auto& arrendamiento = cArrendamiento::instancia();
    arrendamiento.ObtenerTodosLosArr(cListaDeclaraciones::instancia().CodDecla);
    const Variant b = arrendamiento.BufferTodosLosArr;
    const int n = ultimaFila(b);
    // Without leases, one blank annex sheet numbered 1/1.
    const int r = std::max(1, paginas(n));
    TrabajoImpresion trabajo(nombrePdf("BorradorArrendamientos"));
    int q = 1;
    for (int i = 0; i < r; ++i)
        ImprimirHojaBorradorArrendamientos(b, n, q, r);
    trabajo.Terminar();
}

} // namespace ulmora::Imprimir