#pragma once

#include "platform/automation/AutomationError.h"
#include "platform/printer/Printer.h"

#include <QFont>
#include <QPainter>

#include <functional>
#include <memory>
#include <vector>

class QPdfWriter;
class QPrinter;

namespace printer {

class PdfFile;

// What could not be written: the PDF file, or else the printer, and the
// system's reason where it gave one (its text and errno value).
struct OutputFailure
{
    QString file;
    QString printerName;
    QString systemText;
    int systemError = 0;
};

// The output of a run could not be written. Its description is the one the
// back end's owner made of the failure, for the user to read.
class OutputError : public automation::Error
{
public:
    OutputError(OutputFailure failure, const QString& description);
    const OutputFailure& failure() const { return m_failure; }

private:
    OutputFailure m_failure;
};

// Draws on a QPrinter: a real printer chosen in the system print dialog (each
// sheet its own job), or a PDF file (one file per run, one page per sheet).
// A PDF file is written under a temporary name beside it and takes its name
// only once it is written whole: a run that fails leaves the file that was
// there as it was.
class PaperBackend : public Backend
{
public:
    // How a failure is told; without one, the file or printer and the
    // system's text.
    using Describe = std::function<QString(const OutputFailure&)>;

    // Takes the printer as configured (output file name or printer name).
    explicit PaperBackend(std::unique_ptr<QPrinter> printer, Describe describe = {});
    ~PaperBackend() override;

    void text(double x, double y, const QString& text, const Pen& pen) override;
    void line(double x1, double y1, double x2, double y2, const Pen& pen) override;
    void box(double x1, double y1, double x2, double y2, bool filled, const Pen& pen) override;
    void picture(double x, double y, double widthMm, double heightMm, const QImage& image) override;
    void endDocument() override;
    // Throws OutputError when the file or the printer refused the output.
    void finish() override;
    // The PDF file, once the run wrote it whole.
    QString writtenFile() const override { return m_written; }

    bool toPdf() const;
    int sheets() const { return m_sheets; }

private:
    QPainter& painter();
    void beginPainter();
    void openPdf();
    [[noreturn]] void fail(const QString& systemText = QString(), int systemError = 0) const;
    // The painter's pen and font, set only when they change: a sheet draws
    // thousands of texts in a handful of fonts.
    void usePen(QRgb color, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join);
    void useFont(const Pen& pen);
    double px(double mm) const { return mm * m_dpi / 25.4; }

    std::unique_ptr<QPrinter> m_printer;
    Describe m_describe;
    std::unique_ptr<PdfFile> m_file;
    std::unique_ptr<QPdfWriter> m_pdf;
    QPaintDevice* m_device = nullptr;
    QPainter m_painter;
    double m_dpi = 1200;
    bool m_pageOpen = false;  // something was drawn since the last sheet ended
    bool m_started = false;   // the painter has begun on the device
    int m_sheets = 0;
    QString m_written;

    // The fonts drawn with so far, with their ascent on the device.
    struct Font
    {
        QString name;
        double size;
        bool bold;
        bool italic;
        QFont font;
        double ascent;
    };
    std::vector<Font> m_fonts;
    int m_font = -1; // the one the painter holds; -1 none yet
    bool m_penSet = false;
    QRgb m_penColor = 0;
    double m_penWidth = 0;
    Qt::PenCapStyle m_penCap = Qt::SquareCap;
    Qt::PenJoinStyle m_penJoin = Qt::BevelJoin;
};

} // namespace printer
