#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class QFont;
class QFontMetricsF;

namespace printer {

// Everything a drawing call needs of the surface's state at the moment it is
// made. Coordinates are millimetres from the top-left corner of the
// printable area; line widths are device dots of a 600-dpi printer.
struct Pen
{
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10;
    bool bold = false;
    bool italic = false;
    int lineWidth = 1;
    QRgb color = 0xff000000;
};

// Where the drawing goes: a real printer or PDF file, or a recorder for tests.
class Backend
{
public:
    virtual ~Backend() = default;
    virtual void text(double x, double y, const QString& text, const Pen& pen) = 0;
    virtual void line(double x1, double y1, double x2, double y2, const Pen& pen) = 0;
    // Outline only, or filled with the pen's colour and no separate outline.
    virtual void box(double x1, double y1, double x2, double y2, bool filled, const Pen& pen) = 0;
    virtual void picture(double x, double y, double widthMm, double heightMm, const QImage& image) = 0;
    // Ends one sheet (one print job on a printer, one page of a PDF run).
    virtual void endDocument() = 0;
    // Ends the run: the output is complete. Throws when it cannot be written.
    virtual void finish() = 0;
    // The file the finished run wrote whole; empty when it wrote none.
    virtual QString writtenFile() const { return QString(); }
};

// The printer object: a surface with a current position, a font and a line
// state, on which documents draw in millimetres. Text is placed with the
// top-left corner of its line box at the current position.
class Printer
{
public:
    explicit Printer(std::unique_ptr<Backend> backend);
    ~Printer();

    // Scale: 6 millimetres is the only unit the documents draw in; other
    // values are kept and given back, so a document can restore them.
    int scaleMode = 6;
    double currentX = 0;
    double currentY = 0;
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10;
    bool fontBold = false;
    bool fontItalic = false;
    QRgb foreColor = 0;        // text and line colour, 0xBBGGRR as the documents write it
    int drawWidth = 1;         // device dots
    int drawStyle = 0;         // 0 solid
    int fillStyle = 1;         // 1 transparent
    QRgb fillColor = 0xffffff; // 0xBBGGRR

    // Width and height of a text's line box in the current font, in mm.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;
    // The rectangle the text's glyphs cover when printed at (x, y) in the
    // current font, in mm: what must stay clear of rules and other texts.
    QRectF inkBounds(double x, double y, const QString& text) const;

    // Prints at the current position; the position moves to the next line.
    void print(const QString& text);
    void line(double x1, double y1, double x2, double y2);
    // A rectangle outline in `color` (0xBBGGRR) or, filled, a solid one.
    void box(double x1, double y1, double x2, double y2, QRgb color, bool filled);
    // A picture in its own size (from the image's dots per metre).
    void paintPicture(const QImage& image, double x, double y);
    void endDoc();
    // The run is over: the output is written out (a PDF file closed).
    void finish();
    // The file the finished run wrote whole (a PDF file); empty when none.
    QString writtenFile() const;

    // The font a drawing uses for a typeface name and state: "Arial" and
    // "Times New Roman" become their metric-compatible Liberation faces.
    static QFont fontFor(const QString& name, double size, bool bold, bool italic);

private:
    Pen pen() const;
    // The measures of the current font, kept for every font measured: the
    // documents measure and print many texts in a handful of fonts.
    struct Measure;
    const Measure& measure() const;
    const QFontMetricsF& metrics() const;

    std::unique_ptr<Backend> m_backend;
    mutable std::vector<std::unique_ptr<Measure>> m_measures;
    mutable const Measure* m_measure = nullptr; // the last one used
};

// 600 dots per inch: the device dot of line widths.
constexpr double dotMm = 25.4 / 600.0;

} // namespace printer
