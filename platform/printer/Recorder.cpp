/*
 * Keeps drawing calls as data in a Recording shared with whoever created the backend, so it can be
 * read after the run. Each call becomes a Drawing stamped with the current sheet, and
 * endDocument() moves on to the next. The queries filter that list by kind and sheet.
 */
#include "platform/printer/Recorder.h"

namespace printer {

QStringList Recording::texts(int sheet) const
{
    QStringList r;
    for (const Drawing& d : drawings)
        if (d.kind == Drawing::Text && (sheet < 0 || d.sheet == sheet))
            r << d.text;
    return r;
}

// The pointer leads into the vector, so it holds only until another drawing is added.
const Drawing* Recording::find(const QString& text, int sheet) const
{
    for (const Drawing& d : drawings)
        if (d.kind == Drawing::Text && d.text == text && (sheet < 0 || d.sheet == sheet))
            return &d;
    return nullptr;
}

int Recording::count(Drawing::Kind kind, int sheet) const
{
    int n = 0;
    for (const Drawing& d : drawings)
        if (d.kind == kind && (sheet < 0 || d.sheet == sheet))
            ++n;
    return n;
}

void RecorderBackend::add(Drawing d)
{
    // The count of ended sheets is the index of the open one, and replaces the 0 callers pass:
    // after two endings, drawings go to sheet 2.
    d.sheet = m_recording->sheetsEnded;
    m_recording->drawings.push_back(std::move(d));
}

void RecorderBackend::text(double x, double y, const QString& text, const Pen& pen)
{
    Drawing d;
    d.kind = Drawing::Text;
    d.x = x;
    d.y = y;
    d.text = text;
    d.pen = pen;
    add(std::move(d));
}

void RecorderBackend::line(double x1, double y1, double x2, double y2, const Pen& pen)
{
    add({Drawing::Line, x1, y1, x2, y2, QString(), pen, 0});
}

void RecorderBackend::box(double x1, double y1, double x2, double y2, bool filled, const Pen& pen)
{
    add({filled ? Drawing::FilledBox : Drawing::Box, x1, y1, x2, y2, QString(), pen, 0});
}

void RecorderBackend::picture(double x, double y, double widthMm, double heightMm, const QImage&)
{
    // Stored as corners, not a size: x 10 and width 30 give x2 40. The image itself is not kept.
    add({Drawing::Picture, x, y, x + widthMm, y + heightMm, QString(), Pen(), 0});
}

void RecorderBackend::endDocument()
{
    ++m_recording->sheetsEnded;
}

void RecorderBackend::finish()
{
    m_recording->finished = true;
}

} // namespace printer
