/*
 * Draws the program's pictures with QPainter and hands them out by number. smallImages() and
 * largeImages() each build their list on the first call and return that same list afterwards:
 * renderAll() passes each drawing to render(), which gives it a fresh pixmap and a painter scaled
 * to the grid. The helpers paint straight over what is already there, so a picture made of several
 * must call them from back to front. The screen density is read while a list is being built; a
 * later change of density does not redraw it.
 */
#include "platform/ui/ImageList.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace ui {

QPixmap ImageList::image(int index) const
{
    // Indexes count from 1 and the list from 0, so 0 and count() + 1 both end here instead of
    // reading outside the list.
    if (index < 1 || index > m_images.size())
        return {};
    return m_images.at(index - 1);
}

QSize ImageList::size() const
{
    // The size in layout units, not stored pixels: a 24-pixel picture with ratio 1.5 answers 16.
    // The first picture speaks for the list; an empty list gives an invalid QSize.
    return m_images.isEmpty() ? QSize() : m_images.first().deviceIndependentSize().toSize();
}

qreal screenPixelRatio()
{
    // The density belongs to QGuiApplication; with no application object, or a plain
    // QCoreApplication, the cast gives null and 1.0 is used.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? qGuiApp->devicePixelRatio() : 1.0;
}

namespace {

// Drawings are made on a 32-unit grid and scaled to the list's size.
using Drawing = std::function<void(QPainter&)>;

QPixmap render(int size, const Drawing& draw)
{
    // Drawn for the screen's pixel density: sharp at any scale.
    const qreal ratio = screenPixelRatio();
    // For size 16 at ratio 1.5 the pixmap holds 24 x 24 pixels. Once the ratio is set the painter
    // works in 16 units, and the scale of 0.5 below maps the 32-unit grid onto them.
    QPixmap pixmap(qRound(size * ratio), qRound(size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined until filled, and the drawings do not cover the whole
    // square.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 32.0, size / 32.0);
    draw(p);
    return pixmap;
}

void sheet(QPainter& p, const QColor& fill)
{
    QPainterPath path;
    // The outline cuts the top right corner between (20, 3) and (26, 9); the two lines drawn last
    // close that cut into a folded corner.
    path.moveTo(7, 3);
    path.lineTo(20, 3);
    path.lineTo(26, 9);
    path.lineTo(26, 29);
    path.lineTo(7, 29);
    path.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(fill);
    p.drawPath(path);
    p.drawLine(QPointF(20, 3), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(26, 9));
}

void folder(QPainter& p)
{
    p.setPen(QPen(QColor(150, 110, 20), 1.5));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(QRectF(3, 9, 26, 18));
    p.drawRect(QRectF(3, 6, 10, 4));
    p.setBrush(QColor(250, 220, 120));
    // Painted last, over the back and its tab, and slanted to the right so that part of the back
    // stays visible.
    QPolygonF front{{3, 27}, {8, 14}, {31, 14}, {29, 27}};
    p.drawPolygon(front);
}

void cross(QPainter& p, const QRectF& r, const QColor& colour, double width)
{
    // The round caps reach half the width past the ends: a cross ending at 28 with width 4 reaches
    // 30, still inside the grid.
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void disc(QPainter& p, const QColor& fill, const QString& glyph, double fontSize)
{
    p.setPen(QPen(fill.darker(140), 1.5));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // The font size is in grid units, as the painter is scaled: 22 gives 22 pixels in a 32-pixel
    // picture and 11 in a 16-pixel one.
    f.setPixelSize(int(fontSize));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, glyph);
}

void person(QPainter& p, const QColor& body)
{
    p.setPen(QPen(body.darker(150), 1.5));
    p.setBrush(QColor(245, 205, 170));
    p.drawEllipse(QRectF(10, 3, 12, 12));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(6, 16, 20, 14), 6, 6);
}

void badge(QPainter& p, const QColor& fill, const QString& glyph)
{
    p.setPen(QPen(fill.darker(150), 1));
    p.setBrush(fill);
    // Covers the lower right corner only, so the picture under it must be drawn first and stays
    // recognisable.
    p.drawEllipse(QRectF(17, 17, 14, 14));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(17, 17, 14, 14), Qt::AlignCenter, glyph);
}

void house(QPainter& p)
{
    p.setPen(QPen(QColor(120, 60, 30), 1.5));
    p.setBrush(QColor(200, 80, 50));
    p.drawPolygon(QPolygonF{{2, 15}, {16, 3}, {30, 15}});
    p.setBrush(QColor(240, 230, 200));
    p.drawRect(QRectF(6, 15, 20, 14));
    p.setBrush(QColor(120, 80, 40));
    p.drawRect(QRectF(13, 20, 6, 9));
}

void pickerButton(QPainter& p, bool highlighted)
{
    // Both states share the same shapes and differ only in colour, so exchanging one for the other
    // moves nothing.
    p.setPen(QPen(highlighted ? QColor(0, 90, 170) : QColor(110, 110, 110), 1.5));
    p.setBrush(highlighted ? QColor(200, 225, 250) : QColor(224, 224, 224));
    p.drawRoundedRect(QRectF(3, 5, 26, 22), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(highlighted ? QColor(0, 90, 170) : QColor(60, 60, 60));
    p.drawPolygon(QPolygonF{{9, 13}, {23, 13}, {16, 21}});
}

QList<QPixmap> renderAll(int size, const QList<Drawing>& drawings)
{
    QList<QPixmap> images;
    for (const auto& d : drawings)
        images.append(render(size, d));
    return images;
}

} // namespace

const ImageList& smallImages()
{
    // A drawing's place here is the number image() takes, starting at 1: one inserted in the
    // middle shifts the number of every drawing after it.
    static const ImageList list(renderAll(16, {
        [](QPainter& p) { sheet(p, Qt::white); badge(p, QColor(40, 150, 60), QStringLiteral("+")); },
        [](QPainter& p) { folder(p); },
        [](QPainter& p) { sheet(p, Qt::white); cross(p, {14, 14, 14, 14}, QColor(200, 30, 30), 4); },
        [](QPainter& p) { disc(p, QColor(30, 100, 200), QStringLiteral("?"), 22); },
        [](QPainter& p) {
            p.setPen(QPen(QColor(90, 60, 30), 1.5));
            p.setBrush(QColor(160, 110, 60));
            p.drawRect(QRectF(6, 3, 16, 26));
            p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
            // The shaft and both strokes of the arrowhead end at the same point, (30, 16).
            p.drawLine(QPointF(18, 16), QPointF(30, 16));
            p.drawLine(QPointF(25, 11), QPointF(30, 16));
            p.drawLine(QPointF(25, 21), QPointF(30, 16));
        },
        [](QPainter& p) { disc(p, QColor(200, 150, 20), QStringLiteral("€"), 20); },
        [](QPainter& p) { disc(p, QColor(120, 120, 130), QStringLiteral("Pts"), 11); },
        [](QPainter& p) { person(p, QColor(60, 120, 190)); badge(p, QColor(40, 150, 60), QStringLiteral("+")); },
        [](QPainter& p) {
            person(p, QColor(60, 120, 190));
            p.setPen(QPen(QColor(200, 120, 20), 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(18, 29), QPointF(30, 17));
        },
        [](QPainter& p) { person(p, QColor(60, 120, 190)); },
        [](QPainter& p) { house(p); },
        [](QPainter& p) {
            p.setPen(QPen(QColor(70, 70, 70), 1.5));
            p.setBrush(QColor(235, 240, 250));
            p.drawRoundedRect(QRectF(2, 6, 28, 20), 3, 3);
            p.setBrush(QColor(60, 120, 190));
            p.drawEllipse(QRectF(5, 10, 9, 9));
            p.drawRect(QRectF(17, 11, 10, 2));
            p.drawRect(QRectF(17, 16, 10, 2));
            p.drawRect(QRectF(5, 21, 22, 2));
        },
    }));
    return list;
}

const ImageList& largeImages()
{
    // Numbered apart from the small list: the folder is 1 here and 2 there.
    static const ImageList list(renderAll(32, {
        [](QPainter& p) { folder(p); },
        [](QPainter& p) { disc(p, QColor(30, 90, 200), QStringLiteral("i"), 22); },
        [](QPainter& p) { disc(p, QColor(30, 150, 60), QStringLiteral("?"), 22); },
        [](QPainter& p) { pickerButton(p, false); },
        [](QPainter& p) { pickerButton(p, true); },
        [](QPainter& p) { sheet(p, Qt::white); cross(p, {12, 12, 16, 16}, QColor(200, 30, 30), 4); },
    }));
    return list;
}

} // namespace ui
