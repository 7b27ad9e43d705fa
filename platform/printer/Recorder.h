#pragma once

#include "platform/printer/Printer.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace printer {

// One drawing call as the recorder kept it.
struct Drawing
{
    enum Kind { Text, Line, Box, FilledBox, Picture };
    Kind kind = Text;
    double x = 0, y = 0, x2 = 0, y2 = 0; // picture: x2, y2 are its far corner
    QString text;
    Pen pen;
    int sheet = 0; // from 0, in the order the sheets were ended
};

// Every drawing call of a run, for tests to read.
struct Recording
{
    std::vector<Drawing> drawings;
    int sheetsEnded = 0;
    bool finished = false;

    // Texts of one sheet (or of every sheet with -1), in drawing order.
    QStringList texts(int sheet = -1) const;
    // The first text drawing of `text` on a sheet; nullptr when none.
    const Drawing* find(const QString& text, int sheet = -1) const;
    int count(Drawing::Kind kind, int sheet = -1) const;
};

class RecorderBackend : public Backend
{
public:
    explicit RecorderBackend(std::shared_ptr<Recording> recording) : m_recording(std::move(recording)) {}

    void text(double x, double y, const QString& text, const Pen& pen) override;
    void line(double x1, double y1, double x2, double y2, const Pen& pen) override;
    void box(double x1, double y1, double x2, double y2, bool filled, const Pen& pen) override;
    void picture(double x, double y, double widthMm, double heightMm, const QImage& image) override;
    void endDocument() override;
    void finish() override;

private:
    void add(Drawing d);
    std::shared_ptr<Recording> m_recording;
};

} // namespace printer
