#include "platform/printer/PaperBackend.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <cerrno>

namespace printer {

namespace {

// The number of a printer failure, as callers report it.
constexpr int PrinterError = 482;

// How a PDF file ends once its writer has put out all of it.
constexpr char PdfEnd[] = "%%EOF";

} // namespace

// The PDF file being written: a temporary file beside the target that takes
// the target's name on commit, and that keeps the last bytes written so that
// a file the writer did not finish is never committed.
class PdfFile : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

    // Every byte the writer gave was written, and the file ends as a PDF does.
    bool whole() const { return error() == NoError && m_tail.contains(PdfEnd); }
    // Writes out what is still buffered; false when the system refused it.
    bool writeOut()
    {
        errno = 0;
        const bool written = flush();
        note();
        return written && error() == NoError;
    }
    // The errno value of the first write the system refused, which the
    // device's own text may have lost; 0 when none is known.
    int systemError() const { return m_errno; }

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        errno = 0;
        const qint64 written = QSaveFile::writeData(data, len);
        if (written != len)
            note();
        if (written > 0) {
            m_tail.append(data + (written > 64 ? written - 64 : 0), int(std::min<qint64>(written, 64)));
            if (m_tail.size() > 64)
                m_tail.remove(0, m_tail.size() - 64);
        }
        return written;
    }

private:
    void note()
    {
        if (m_errno == 0 && error() != NoError)
            m_errno = errno;
    }

    QByteArray m_tail;
    int m_errno = 0;
};

OutputError::OutputError(OutputFailure failure, const QString& description)
    : automation::Error(PrinterError, QStringLiteral("Printer"), description), m_failure(std::move(failure))
{
}

PaperBackend::PaperBackend(std::unique_ptr<QPrinter> printer, Describe describe)
    : m_printer(std::move(printer)), m_describe(std::move(describe))
{
}

PaperBackend::~PaperBackend()
{
    // Unfinished, the PDF's temporary file goes with it: the target stays.
    if (m_painter.isActive())
        m_painter.end();
}

bool PaperBackend::toPdf() const
{
    return m_printer->outputFormat() == QPrinter::PdfFormat;
}

void PaperBackend::fail(const QString& systemText, int systemError) const
{
    OutputFailure f;
    if (toPdf())
        f.file = m_printer->outputFileName();
    else
        f.printerName = m_printer->printerName();
    // The system's own text of its errno value, when known, over the
    // device's, which may have lost it.
    f.systemText = systemError != 0 ? qt_error_string(systemError) : systemText;
    f.systemError = systemError;
    QString description;
    if (m_describe)
        description = m_describe(f);
    else
        description = (toPdf() ? f.file : f.printerName) + (systemText.isEmpty() ? QString() : QStringLiteral(": ") + systemText);
    throw OutputError(std::move(f), description);
}

void PaperBackend::openPdf()
{
    const QString name = m_printer->outputFileName();
    const QFileInfo target(name);
    if (name.isEmpty() || !QFileInfo(target.absolutePath()).isDir())
        fail(QString(), ENOENT);
    m_file = std::make_unique<PdfFile>(name);
    // Never written in place: a failure must leave the old file whole.
    m_file->setDirectWriteFallback(false);
    errno = 0;
    if (!m_file->open(QIODevice::WriteOnly)) {
        int code = errno;
        // The save file refuses a target it may not write without the
        // system saying so.
        if (code == 0 && target.exists() && !target.isWritable())
            code = EACCES;
        const QString why = m_file->errorString();
        m_file.reset();
        fail(why, code);
    }
    m_pdf = std::make_unique<QPdfWriter>(m_file.get());
    m_pdf->setPdfVersion(QPagedPaintDevice::PdfVersion(m_printer->pdfVersion()));
    m_pdf->setResolution(m_printer->resolution());
    m_pdf->setPageLayout(m_printer->pageLayout());
    m_pdf->setCreator(m_printer->creator());
    m_pdf->setTitle(m_printer->docName());
    m_device = m_pdf.get();
}

void PaperBackend::beginPainter()
{
    if (!m_painter.begin(m_device))
        fail(m_file ? m_file->errorString() : QString(), m_file ? m_file->systemError() : 0);
    // A new job starts with the painter's defaults.
    m_font = -1;
    m_penSet = false;
    m_painter.setBrush(Qt::NoBrush);
}

QPainter& PaperBackend::painter()
{
    if (!m_started) {
        if (toPdf())
            openPdf();
        else
            m_device = m_printer.get();
        beginPainter();
        m_started = true;
        m_dpi = m_device->logicalDpiY();
        m_pageOpen = true;
    } else if (!m_pageOpen) {
        // The sheet before was ended: a PDF turns the page, a printer starts
        // the next job.
        if (m_pdf) {
            if (!m_pdf->newPage())
                fail(m_file->errorString(), m_file->systemError());
        } else {
            beginPainter();
        }
        m_pageOpen = true;
    }
    return m_painter;
}

void PaperBackend::usePen(QRgb color, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    if (m_penSet && color == m_penColor && width == m_penWidth && cap == m_penCap && join == m_penJoin)
        return;
    m_painter.setPen(QPen(QColor(color), width, Qt::SolidLine, cap, join));
    m_penSet = true;
    m_penColor = color;
    m_penWidth = width;
    m_penCap = cap;
    m_penJoin = join;
}

void PaperBackend::useFont(const Pen& pen)
{
    const auto same = [&pen](const Font& f) {
        return f.size == pen.fontSize && f.bold == pen.bold && f.italic == pen.italic && f.name == pen.fontName;
    };
    if (m_font >= 0 && same(m_fonts[std::size_t(m_font)]))
        return;
    int i = 0;
    while (i < int(m_fonts.size()) && !same(m_fonts[std::size_t(i)]))
        ++i;
    if (i == int(m_fonts.size())) {
        QFont font = Printer::fontFor(pen.fontName, pen.fontSize, pen.bold, pen.italic);
        const double ascent = QFontMetricsF(font, m_device).ascent();
        m_fonts.push_back({pen.fontName, pen.fontSize, pen.bold, pen.italic, std::move(font), ascent});
    }
    m_font = i;
    m_painter.setFont(m_fonts[std::size_t(i)].font);
}

void PaperBackend::text(double x, double y, const QString& text, const Pen& pen)
{
    QPainter& p = painter();
    useFont(pen);
    // The pen a plain QPen(colour) gives: only its colour marks a text.
    usePen(pen.color, 1, Qt::SquareCap, Qt::BevelJoin);
    p.drawText(QPointF(px(x), px(y) + m_fonts[std::size_t(m_font)].ascent), text);
}

void PaperBackend::line(double x1, double y1, double x2, double y2, const Pen& pen)
{
    QPainter& p = painter();
    usePen(pen.color, px(pen.lineWidth * dotMm), Qt::FlatCap, Qt::BevelJoin);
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
    usePen(pen.color, px(pen.lineWidth * dotMm), Qt::SquareCap, Qt::MiterJoin);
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
    if (!m_pdf && m_painter.isActive())
        m_painter.end();
    // A file the system stopped writing stops the run: the sheets after it
    // would be lost too.
    if (m_file && m_file->error() != QFileDevice::NoError)
        fail(m_file->errorString(), m_file->systemError());
}

void PaperBackend::finish()
{
    if (m_painter.isActive() && !m_painter.end() && !m_file)
        fail();
    if (!m_file)
        return;
    const bool writtenOut = m_file->writeOut();
    if (!writtenOut || !m_file->whole()) {
        // A file the writer did not finish, though the system said nothing,
        // is told as a failed write.
        const bool refused = m_file->error() != QFileDevice::NoError;
        const QString why = m_file->errorString();
        const int code = m_file->systemError();
        m_file->cancelWriting();
        fail(refused ? why : QString(), refused ? code : EIO);
    }
    errno = 0;
    if (!m_file->commit()) {
        const int code = errno;
        fail(m_file->errorString(), code);
    }
    m_written = m_printer->outputFileName();
}

} // namespace printer
