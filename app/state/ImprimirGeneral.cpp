/*
 * Holds the one surface a print run draws on, and the primitives that place text, lines and boxes
 * on it. A TrabajoImpresion creates that surface, from the replaceable factory or over a QPrinter
 * set up from the dialog's choice, and clears it when the run ends. The primitives reach it
 * through p(), which throws when no run is open. Font, size and line width are settings of the
 * surface, so they must be set before the text or line they apply to is measured or drawn.
 */
#include "state/ImprimirGeneral.h"

#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/MotivoSistema.h"
#include "kit/LogoAutoridad.h"
#include "kit/VentanaModal.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/CreateObject.h"
#include "platform/printer/PaperBackend.h"
#include "platform/printer/Printer.h"
#include "platform/text/NumberFormat.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>

namespace ulmora::ImprimirGeneral {

namespace {

// Null outside a run; a new TrabajoImpresion finding it set knows that it is nested.
std::unique_ptr<printer::Printer>& actual()
{
    static std::unique_ptr<printer::Printer> superficie;
    return superficie;
}

FabricaSuperficie& fabrica()
{
    // Empty until FijarFabricaSuperficie fills it; while empty, runs go to the real printer or
    // PDF.
    static FabricaSuperficie f;
    return f;
}

// The printer chosen in the print dialog during this session, if any.
std::unique_ptr<QPrinter>& elegida()
{
    static std::unique_ptr<QPrinter> impresora;
    return impresora;
}

// The PDF file of the last run that wrote one whole, and how many runs did.
struct PdfEscrito
{
    QString ruta;
    std::uint64_t veces = 0;
};

PdfEscrito& ultimoPdf()
{
    static PdfEscrito escrito;
    return escrito;
}

// A PDF file or a printer that refused the run: which, and why, in the
// program's language.
QString describirFallo(const printer::OutputFailure& f)
{
    // Without a file name the printer itself refused, and the message names it but gives no system
    // reason.
    if (f.file.isEmpty())
        return Idioma::Texto(621) + QLatin1Char('\n') + f.printerName;
    return Idioma::Texto(620) + QLatin1Char('\n') + QDir::toNativeSeparators(f.file) + QLatin1Char('\n')
           + General::MotivoSistema(f.systemText, f.systemError);
}

// Each run gets its own QPrinter with settings copied from elegida(), whose object stays for later
// runs. A PDF chosen in the dialog keeps its own file name; rutaPdf serves only when nothing was
// chosen.
std::unique_ptr<QPrinter> nuevaImpresora(const QString& rutaPdf)
{
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impresora->setPageSize(QPageSize(QPageSize::A4));
    impresora->setPageOrientation(QPageLayout::Portrait);
    if (const auto& e = elegida()) {
        if (e->outputFormat() == QPrinter::PdfFormat) {
            impresora->setOutputFormat(QPrinter::PdfFormat);
            impresora->setOutputFileName(e->outputFileName());
        } else {
            impresora->setPrinterName(e->printerName());
            impresora->setCopyCount(e->copyCount());
        }
    } else {
        impresora->setOutputFormat(QPrinter::PdfFormat);
        impresora->setOutputFileName(rutaPdf);
    }
    return impresora;
}

printer::Printer& p()
{
    if (!actual())
        throw automation::Error(482, QStringLiteral("Printer"), QStringLiteral("No hay ninguna impresión en curso."));
    return *actual();
}

} // namespace

printer::Printer& Superficie()
{
    return p();
}

TrabajoImpresion::TrabajoImpresion(const QString& nombrePdf)
{
    // A nested run leaves m_propio false, so its Terminar and destructor do nothing, its file name
    // goes unused and the outer run closes the output.
    if (actual())
        return;
    const QString ruta = QDir(RutaTelematica).filePath(nombrePdf);
    if (fabrica())
        actual() = fabrica()(ruta);
    else
        actual() = std::make_unique<printer::Printer>(
            std::make_unique<printer::PaperBackend>(nuevaImpresora(ruta), describirFallo));
    m_propio = true;
}

TrabajoImpresion::~TrabajoImpresion()
{
    if (!m_propio)
        return;
    // A run stopped by an error keeps the sheets it had finished.
    if (!m_terminado) {
        // An exception leaving a destructor would end the program, so a failure is dropped here; a
        // caller that must hear of it calls Terminar.
        try {
            terminar();
        } catch (...) {
        }
    }
    // Reached even when finishing failed; otherwise the next run would take itself for a nested
    // one.
    actual().reset();
}

void TrabajoImpresion::Terminar()
{
    if (!m_propio || m_terminado)
        return;
    // Set before the work, so that if it throws, the destructor does not try to finish a second
    // time.
    m_terminado = true;
    terminar();
}

void TrabajoImpresion::terminar()
{
    actual()->finish();
    // Read after finish(): if that throws, or no file was written, the previous path and count
    // stay.
    if (const QString escrito = actual()->writtenFile(); !escrito.isEmpty()) {
        ultimoPdf().ruta = escrito;
        ++ultimoPdf().veces;
    }
}

bool ElegirImpresora(QWidget* padre, const QString& nombrePdf)
{
    // The dialog edits a separate printer, stored only on acceptance, so cancelling keeps the
    // earlier choice.
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impresora->setOutputFileName(QDir(RutaTelematica).filePath(nombrePdf));
    if (elegida()) {
        impresora->setOutputFormat(elegida()->outputFormat());
        impresora->setOutputFileName(elegida()->outputFileName());
        if (elegida()->outputFormat() != QPrinter::PdfFormat)
            impresora->setPrinterName(elegida()->printerName());
    }
    QPrintDialog dialogo(impresora.get(), padre);
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    General::MostrarModal(dialogo);
    if (dialogo.result() != QDialog::Accepted)
        return false;
    elegida() = std::move(impresora);
    return true;
}

void OlvidarImpresora()
{
    // With no choice left, nuevaImpresora takes its PDF branch. The count of written PDFs is kept,
    // so it never goes back.
    elegida().reset();
    ultimoPdf().ruta.clear();
}

QString UltimoPdf()
{
    return ultimoPdf().ruta;
}

std::uint64_t PdfsEscritos()
{
    return ultimoPdf().veces;
}

// A surface already open is not affected; the new factory serves the next run that opens one.
FabricaSuperficie FijarFabricaSuperficie(FabricaSuperficie nueva)
{
    FabricaSuperficie anterior = std::move(fabrica());
    fabrica() = std::move(nueva);
    return anterior;
}

QImage Logo()
{
    // 14 mm square, beside the authority's name. Drawn once: every sheet
    // shares the one picture, which a PDF then holds only once.
    static const QImage imagen = [] {
        constexpr int lado = 200;
        QImage i = LogoAutoridad(lado).toImage();
        // 200 pixels over 0.014 m give 14286 dots per metre, which makes the picture 14 mm wide.
        const int porMetro = int(std::lround(lado / 0.014));
        i.setDotsPerMeterX(porMetro);
        i.setDotsPerMeterY(porMetro);
        return i;
    }();
    return imagen;
}

std::pair<QString, QString> NombresDepartamento()
{
    automation::Object misc = automation::CreateObject(QStringLiteral("Drellwick.cMiscelaneos"));
    misc.put(QStringLiteral("idioma"), automation::Variant(std::int32_t(1000)));
    const QString primero = misc.get(QStringLiteral("Mirvalta")).toString();
    misc.put(QStringLiteral("idioma"), automation::Variant(std::int32_t(0)));
    const QString segundo = misc.get(QStringLiteral("Mirvalta")).toString();
    return {primero, segundo};
}

// --- Primitives ----------------------------------------------------------------

namespace {
void en(float x, float y, const QString& texto)
{
    auto& s = p();
    s.currentX = x;
    s.currentY = y;
    s.print(texto);
}

// Lifts the text by 35% of its height: one 4 mm high asked for at y 100 starts at 98.6.
float elevado(float y, const QString& texto)
{
    return float(double(y) - 0.35 * p().textHeight(texto));
}
} // namespace

void ImprimirTexto(float x, float y, const QString& texto)
{
    en(x, y, texto);
}

void ImprimirTextoDerecha(float x, float y, const QString& texto)
{
    en(float(x - p().textWidth(texto)), y, texto);
}

// At x 70 and ancho 100, a text 40 wide starts at 70 + 50 - 20 = 100. One wider than ancho sticks
// out equally on both sides.
void ImprimirTextoCentradoAncho(float x, float y, float ancho, const QString& texto)
{
    en(float(x + ancho / 2.0 - p().textWidth(texto) / 2.0), y, texto);
}

void ImprimirTextoCentrado(float x, float y, float ancho, float alto, const QString& texto)
{
    en(float(x + ancho / 2.0 - p().textWidth(texto) / 2.0), float(y + alto / 2.0 - p().textHeight(texto) / 2.0), texto);
}

void ImprimirEtiqueta(float x, float y, const QString& texto)
{
    en(x, elevado(y, texto), texto);
}

void ImprimirValorDerecha(float x, float y, const QString& texto)
{
    en(float(x - p().textWidth(texto)), elevado(y, texto), texto);
}

// The first text is measured in italics with its trailing space, because the upright second part
// starts where that width ends. Both share one height, and italics are left off afterwards.
void ImprimirEtiquetaBilingue(float x, float y, const QString& primero, const QString& segundo)
{
    auto& s = p();
    const double h = s.textHeight(primero);
    const float alto = float(double(y) - 0.35 * h);
    s.fontItalic = true;
    en(x, alto, primero);
    const double w = s.textWidth(primero + QLatin1Char(' '));
    s.fontItalic = false;
    en(float(x + w), alto, QStringLiteral("/ ") + segundo);
}

void DibujarLinea(float x1, float y1, float x2, float y2)
{
    p().line(x1, y1, x2, y2);
}

// Leaves fillColor white on the surface, whereas Caja draws the same black outline without setting
// it.
void DibujarCajaBlanca(float x1, float y1, float x2, float y2)
{
    p().fillColor = 0xFFFFFF;
    p().box(x1, y1, x2, y2, 0x000000, false);
}

void DibujarCajaGris(float x1, float y1, float x2, float y2)
{
    p().fillColor = 0xE0E0E0;
    p().box(x1, y1, x2, y2, 0xE0E0E0, true);
}

void Fuente(const QString& nombre)
{
    p().fontName = nombre;
}

void Tamano(double puntos)
{
    p().fontSize = puntos;
}

void Negrita(bool si)
{
    p().fontBold = si;
}

void Cursiva(bool si)
{
    p().fontItalic = si;
}

void Grosor(int puntos)
{
    p().drawWidth = puntos;
}

void Caja(float x1, float y1, float x2, float y2)
{
    p().box(x1, y1, x2, y2, 0x000000, false);
}

QString FormatoCuenta(double valor)
{
    return valor == 0 ? QString() : text::formatSpanish(valor, 0);
}

QString FormatoImporte(double valor)
{
    // Rounded before the zero test, so 0.004 leaves the box empty instead of printing "0,00".
    const double redondeado = text::roundHalfAwayFromZero(valor, 2);
    return redondeado == 0 ? QString() : text::formatSpanish(redondeado, 2);
}

QString FormatoImporteConCero(double valor)
{
    return text::formatSpanish(text::roundHalfAwayFromZero(valor, 2), 2);
}

} // namespace ulmora::ImprimirGeneral
