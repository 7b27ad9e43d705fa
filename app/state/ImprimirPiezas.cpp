/*
 * Turns stored values into printable text, fits text between two edges and saves surface settings
 * for a sheet to put back. ImprimirAjustado and EstadoGuardado need an open run.
 */
#include "state/ImprimirPiezas.h"

#include "state/ImprimirGeneral.h"
#include "state/PlanRanuraDeclarado.h"
#include "state/cImprGrabar.h"

#include "platform/printer/Printer.h"

namespace ulmora::Imprimir {

using automation::Variant;
using namespace ImprimirGeneral;

const QString Arial = QStringLiteral("Arial");

void fuente(const QString& nombre, double tamano, bool negrita, bool cursiva)
{
    Fuente(nombre);
    Tamano(tamano);
    Negrita(negrita);
    Cursiva(cursiva);
}

QString texto(const Variant& v)
{
    return v.isEmpty() || v.isNull() ? QString() : v.toString().trimmed();
}

// Blank, null or unreadable values count as 0, so sums carry on.
double numero(const Variant& v)
{
    bool ok = false;
    const double n = texto(v).toDouble(&ok);
    return ok ? n : 0;
}

// Amounts are stored in hundredths: 123456 prints as "1.234,56", and 0 as nothing.
QString importe(const Variant& v)
{
    return FormatoImporte(numero(v) / 100.0);
}

void ImprimirAjustado(float desde, float hasta, float y, Alinear alinear, const QString& texto)
{
    if (texto.isEmpty())
        return;
    auto& s = Superficie();
    const double tamano = s.fontSize;
    const double linea = s.textHeight(texto);
    s.fontSize = TamanoQueCabe({{0, 0, tamano, s.fontItalic, texto}}, tamano, hasta - desde, s.fontBold);
    const double w = s.textWidth(texto);
    const double x = alinear == Alinear::Izquierda ? desde : alinear == Alinear::Derecha ? hasta - w : (desde + hasta - w) / 2;
    // Shrunk text is lowered by the height it lost, 4 mm down to 3 moving it 1 mm, so its bottom
    // stays level with its neighbours.
    ImprimirTexto(float(x), float(y + linea - s.textHeight(texto)), texto);
    s.fontSize = tamano;
}

QString nombrePdf(const char* clase)
{
    return QStringLiteral("347_%1_%2.pdf").arg(QLatin1String(clase)).arg(cImprGrabar::instancia().Ejercicio);
}

EstadoGuardado::EstadoGuardado()
    : escala(Superficie().scaleMode), nombre(Superficie().fontName), tamano(Superficie().fontSize)
{
}

// Must be called explicitly, as destruction restores nothing; bold, italics and line width are not
// saved.
void EstadoGuardado::Restaurar(bool conNombre) const
{
    auto& s = Superficie();
    s.scaleMode = escala;
    if (conNombre)
        s.fontName = nombre;
    s.fontSize = tamano;
}

} // namespace ulmora::Imprimir
