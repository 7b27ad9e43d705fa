/*
 * Turns drawing calls in millimetres into backend calls, handing each text, line and box a Pen
 * copied from the current state. Measuring goes through measure(), which keeps one set of metrics
 * per font state and checks the public font fields on every call, since callers may change them at
 * any time. print() uses the same measures to move the position down after a text.
 */
#include "platform/printer/Printer.h"

#include <QFont>
#include <QFontMetricsF>

namespace printer {

namespace {

// Metrics are taken at one fixed resolution whatever the back end, so that a
// recorded sheet and a printed one place every text alike.
constexpr double metricDpi = 1200.0;

// A one-pixel image that is never drawn on: it only lends its resolution to the font metrics.
const QImage& metricDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 1200 / 0.0254 is 47244.09; adding 0.5 before the cast rounds it to 47244 dots per metre.
        const int perMetre = int(metricDpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(perMetre);
        image.setDotsPerMeterY(perMetre);
        return image;
    }();
    return device;
}

// Swaps red and blue and makes the colour opaque: 0x0000ff becomes 0xffff0000. The top byte of the
// input is ignored.
QRgb fromBgr(QRgb bgr)
{
    return qRgb(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

} // namespace

Printer::Printer(std::unique_ptr<Backend> backend) : m_backend(std::move(backend)) {}

Printer::~Printer() = default;


QFont Printer::fontFor(const QString& name, double size, bool bold, bool italic)
{
    QString family = name;
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        family = QStringLiteral("Liberation Sans");
    else if (name.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        family = QStringLiteral("Liberation Serif");
    QFont font(family);
    // Qt accepts only point sizes above zero, so zero or less becomes 1.
    font.setPointSizeF(size > 0 ? size : 1);
    font.setBold(bold);
    font.setItalic(italic);
    // No kerning and no hinting: glyph advances then scale with the resolution, so widths measured
    // here fit what a device of another resolution draws.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

struct Printer::Measure
{
    QString name;
    double size;
    bool bold;
    bool italic;
    QFontMetricsF metrics;
    double heightMm; // of a text's line box, the same for every text
};

const Printer::Measure& Printer::measure() const
{
    const auto same = [this](const Measure& m) {
        return m.size == fontSize && m.bold == fontBold && m.italic == fontItalic && m.name == fontName;
    };
    // Successive calls mostly share a font, so the last entry is tried before the search.
    if (m_measure && same(*m_measure))
        return *m_measure;
    for (const auto& m : m_measures) {
        if (same(*m)) {
            m_measure = m.get();
            return *m_measure;
        }
    }
    QFontMetricsF metrics(fontFor(fontName, fontSize, fontBold, fontItalic), &metricDevice());
    const double height = metrics.height() * 25.4 / metricDpi;
    // Each entry is allocated on its own, so m_measure and references already returned stay valid
    // when the vector grows.
    m_measures.push_back(std::make_unique<Measure>(Measure{fontName, fontSize, fontBold, fontItalic, metrics, height}));
    m_measure = m_measures.back().get();
    return *m_measure;
}

const QFontMetricsF& Printer::metrics() const
{
    return measure().metrics;
}

double Printer::textWidth(const QString& text) const
{
    return metrics().horizontalAdvance(text) * 25.4 / metricDpi;
}

// The text does not matter: an empty one is as high as any other.
double Printer::textHeight(const QString&) const
{
    return measure().heightMm;
}

QRectF Printer::inkBounds(double x, double y, const QString& text) const
{
    const QFontMetricsF& m = metrics();
    const QRectF glyphs = m.tightBoundingRect(text);
    const double mm = 25.4 / metricDpi;
    // The glyph rectangle is relative to the baseline, its top usually negative; adding the ascent
    // measures from the line box's top. With ascent 180 and top -140, the ink starts 40 dots,
    // about 0.85 mm, below y.
    return {x + glyphs.left() * mm, y + (m.ascent() + glyphs.top()) * mm, glyphs.width() * mm, glyphs.height() * mm};
}

Pen Printer::pen() const
{
    Pen p;
    p.fontName = fontName;
    p.fontSize = fontSize;
    p.bold = fontBold;
    p.italic = fontItalic;
    p.lineWidth = drawWidth;
    p.color = fromBgr(foreColor);
    return p;
}

void Printer::print(const QString& text)
{
    // An empty text draws nothing but still moves down one line.
    if (!text.isEmpty())
        m_backend->text(currentX, currentY, text, pen());
    currentY += textHeight(text);
    currentX = 0;
}

void Printer::line(double x1, double y1, double x2, double y2)
{
    m_backend->line(x1, y1, x2, y2, pen());
    currentX = x2;
    currentY = y2;
}

void Printer::box(double x1, double y1, double x2, double y2, QRgb color, bool filled)
{
    // The given colour replaces foreColor for this box only; fillStyle and fillColor play no part.
    Pen p = pen();
    p.color = fromBgr(color);
    m_backend->box(x1, y1, x2, y2, filled, p);
    currentX = x2;
    currentY = y2;
}

void Printer::paintPicture(const QImage& image, double x, double y)
{
    if (image.isNull())
        return;
    // The lower bound of 1 avoids dividing by zero. 300 pixels at 11811 dots per metre give 25.4
    // mm. The current position stays as it was.
    const double widthMm = image.width() * 1000.0 / std::max(1, image.dotsPerMeterX());
    const double heightMm = image.height() * 1000.0 / std::max(1, image.dotsPerMeterY());
    m_backend->picture(x, y, widthMm, heightMm, image);
}

void Printer::endDoc()
{
    m_backend->endDocument();
}

void Printer::finish()
{
    m_backend->finish();
}

QString Printer::writtenFile() const
{
    return m_backend->writtenFile();
}

} // namespace printer
