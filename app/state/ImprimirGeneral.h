#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class QPrinter;
class QWidget;
namespace printer {
class Printer;
}

namespace ulmora {

// The printing surface of the run in progress and the drawing primitives
// every printed document uses, in millimetres.
namespace ImprimirGeneral {

// The surface of the run in progress. Only valid inside a TrabajoImpresion.
printer::Printer& Superficie();

// One print run: opens the output (the printer chosen in the print dialog,
// or a PDF file in the working folder named after the run) and closes it at
// the end, all sheets of the run in one PDF. Runs nest: an inner one draws
// on the outer one's surface.
class TrabajoImpresion
{
public:
    // `nombrePdf`: the PDF's file name (no folder) when no printer was chosen.
    explicit TrabajoImpresion(const QString& nombrePdf);
    ~TrabajoImpresion();
    // Ends the run and writes the output; errors reach the caller. A PDF
    // file or printer that refused the output is a printer::OutputError
    // that names it and says why, in the program's language.
    void Terminar();

private:
    void terminar();

    bool m_propio = false;
    bool m_terminado = false;
};

// Shows the system print dialog (printer or PDF file, `nombrePdf` in the
// working folder offered first) and keeps the choice for the next runs;
// false when the user cancels it.
bool ElegirImpresora(QWidget* padre, const QString& nombrePdf);
// Forgets the printer chosen and the PDF of the last run, as at start-up:
// runs go to a PDF file in the working folder.
void OlvidarImpresora();
// The PDF file of the last run that wrote one, once it was written whole.
QString UltimoPdf();
// How many runs have written a PDF file whole since the program started.
std::uint64_t PdfsEscritos();

// Tests and benchmarks replace how a run's surface is made; an empty one
// restores the real printer or PDF. Answers the one that was in place.
using FabricaSuperficie = std::function<std::unique_ptr<printer::Printer>(const QString& rutaPdf)>;
FabricaSuperficie FijarFabricaSuperficie(FabricaSuperficie fabrica);

// The authority's logo as a picture of its printed size.
QImage Logo();
// The department's name: first line (idioma 1000) and second (idioma 0).
std::pair<QString, QString> NombresDepartamento();

// --- Primitives --------------------------------------------------------------
void ImprimirTexto(float x, float y, const QString& texto);
void ImprimirTextoDerecha(float x, float y, const QString& texto);
void ImprimirTextoCentradoAncho(float x, float y, float ancho, const QString& texto);
void ImprimirTextoCentrado(float x, float y, float ancho, float alto, const QString& texto);
void ImprimirEtiqueta(float x, float y, const QString& texto);
void ImprimirValorDerecha(float x, float y, const QString& texto);
void ImprimirEtiquetaBilingue(float x, float y, const QString& primero, const QString& segundo);
void DibujarLinea(float x1, float y1, float x2, float y2);
void DibujarCajaBlanca(float x1, float y1, float x2, float y2);
void DibujarCajaGris(float x1, float y1, float x2, float y2);

// --- Settings of the surface the documents make themselves --------------------
void Fuente(const QString& nombre);
void Tamano(double puntos);
void Negrita(bool si);
void Cursiva(bool si);
void Grosor(int puntos);
// A black outline drawn directly on the surface.
void Caja(float x1, float y1, float x2, float y2);

// Spanish number forms of the printed documents: "1.234" and "1.234,56";
// zero gives an empty text, as the printed boxes leave it.
QString FormatoCuenta(double valor);
QString FormatoImporte(double valor);
// The same amount form, zero printed as "0,00".
QString FormatoImporteConCero(double valor);

} // namespace ImprimirGeneral

} // namespace ulmora
