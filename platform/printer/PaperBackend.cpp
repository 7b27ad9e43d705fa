#include "platform/printer/PaperBackend.h"

#include "platform/automation/AutomationError.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinter>

namespace printer {

namespace {

// The number of a printer failure, as callers report it.
constexpr int PrinterError = 482;

[[noreturn]] void fail(const QString& why)
{
    throw automation::Error(PrinterError, QStringLiteral("Printer"), why);
}

} // namespace

PaperBackend::PaperBackend(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}

PaperBackend::~PaperBackend()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool PaperBackend::toPdf() const
{
    return m_printer->outputFormat() == QPrinter::PdfFormat;
}

QPainter& PaperBackend::painter()
{
    if (!m_started) {
        if (toPdf()) {
            const QFileInfo target(m_printer->outputFileName());
            if (m_printer->outputFileName().isEmpty() || !QFileInfo(target.absolutePath()).isDir())
                fail(QStringLiteral("No se puede escribir el fichero PDF %1: la carpeta no existe.")
                         .arg(m_printer->outputFileName()));
        }
        if (!m_painter.begin(m_printer.get()))
            fail(toPdf() ? QStringLiteral("No se puede escribir el fichero PDF %1.").arg(m_printer->outputFileName())
                         : QStringLiteral("No se puede imprimir en %1.").arg(m_printer->printerName()));
        m_started = true;
        m_dpi = m_printer->resolution();
        m_pageOpen = true;
    } else if (!m_pageOpen) {
        // The sheet before was ended: a PDF turns the page, a printer starts
        // the next job.
        if (toPdf()) {
            if (!m_printer->newPage())
                fail(QStringLiteral("No se puede escribir el fichero PDF %1.").arg(m_printer->outputFileName()));
        } else if (!m_painter.begin(m_printer.get())) {
            fail(QStringLiteral("No se puede imprimir en %1.").arg(m_printer->printerName()));
        }
        m_pageOpen = true;
    }
    return m_painter;
}

void PaperBackend::text(double x, double y, const QString& text, const Pen& pen)
{
    QPainter& p = painter();
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(pen.fontName).arg(pen.fontSize).arg(pen.bold).arg(pen.italic);
    if (key != m_fontKey) {
        m_font = Printer::fontFor(pen.fontName, pen.fontSize, pen.bold, pen.italic);
        m_ascent = QFontMetricsF(m_font, m_printer.get()).ascent();
        m_fontKey = key;
    }
    p.setFont(m_font);
    p.setPen(QColor(pen.color));
    p.drawText(QPointF(px(x), px(y) + m_ascent), text);
}

void PaperBackend::line(double x1, double y1, double x2, double y2, const Pen& pen)
{
    QPainter& p = painter();
    p.setPen(QPen(QColor(pen.color), px(pen.lineWidth * dotMm), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
}

void PaperBackend::box(double x1, double y1, double x2, double y2, bool filled, const Pen& pen)
{
    QPainter& p = painter();
    const QRectF rect(QPointF(px(std::min(x1, x2)), px(std::min(y1, y2))),
                      QPointF(px(std::max(x1, x2)), px(std::max(y1, y2))));
    if (filled) {
        p.fillRect(rect, QColor(pen.color));
        return;
    }
    p.setPen(QPen(QColor(pen.color), px(pen.lineWidth * dotMm), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect);
}

void PaperBackend::picture(double x, double y, double widthMm, double heightMm, const QImage& image)
{
    painter().drawImage(QRectF(px(x), px(y), px(widthMm), px(heightMm)), image);
}

void PaperBackend::endDocument()
{
    if (!m_started) // a sheet with nothing drawn still counts as a page
        painter();
    else if (!m_pageOpen)
        painter();
    ++m_sheets;
    m_pageOpen = false;
    if (!toPdf() && m_painter.isActive())
        m_painter.end();
}

void PaperBackend::finish()
{
    if (m_painter.isActive() && !m_painter.end())
        fail(toPdf() ? QStringLiteral("No se puede escribir el fichero PDF %1.").arg(m_printer->outputFileName())
                     : QStringLiteral("No se puede imprimir en %1.").arg(m_printer->printerName()));
}

} // namespace printer
