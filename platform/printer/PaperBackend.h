#pragma once

#include "platform/printer/Printer.h"

#include <QFont>
#include <QPainter>

#include <memory>

class QPrinter;

namespace printer {

// Draws on a QPrinter: a real printer chosen in the system print dialog (each
// sheet its own job), or a PDF file (one file per run, one page per sheet).
class PaperBackend : public Backend
{
public:
    // Takes the printer as configured (output file name or printer name).
    explicit PaperBackend(std::unique_ptr<QPrinter> printer);
    ~PaperBackend() override;

    void text(double x, double y, const QString& text, const Pen& pen) override;
    void line(double x1, double y1, double x2, double y2, const Pen& pen) override;
    void box(double x1, double y1, double x2, double y2, bool filled, const Pen& pen) override;
    void picture(double x, double y, double widthMm, double heightMm, const QImage& image) override;
    void endDocument() override;
    void finish() override;

    bool toPdf() const;
    int sheets() const { return m_sheets; }

private:
    QPainter& painter();
    double px(double mm) const { return mm * m_dpi / 25.4; }

    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    double m_dpi = 1200;
    bool m_pageOpen = false;  // something was drawn since the last sheet ended
    bool m_started = false;   // the painter has begun on the device
    int m_sheets = 0;
    // The font of the last text drawn and its ascent on the device.
    QString m_fontKey;
    QFont m_font;
    double m_ascent = 0;
};

} // namespace printer
