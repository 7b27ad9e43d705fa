#pragma once

#include <QList>
#include <QPixmap>

namespace ui {

// Pictures of one size, numbered from 1 as the screens ask for them.
class ImageList
{
public:
    explicit ImageList(QList<QPixmap> images) : m_images(std::move(images)) {}

    int count() const { return int(m_images.size()); }
    // A null pixmap outside 1..count().
    QPixmap image(int index) const;
    QSize size() const;

private:
    QList<QPixmap> m_images;
};

// The program's two lists, drawn in code (no outside artwork):
// 16 pixels: 1 new, 2 open, 3 delete, 4 help, 5 exit, 6 euros, 7 pesetas,
//   8 new party, 9 party being edited, 10 party, 11 lease, 12 declarant.
// 32 pixels: 1 open, 2 information, 3 question, 4 picker button,
//   5 picker button highlighted, 6 delete.
// The highest pixel density of the screens: pictures drawn in code are drawn
// at it so that they stay sharp when the desktop scales.
qreal screenPixelRatio();

const ImageList& smallImages();
const ImageList& largeImages();

} // namespace ui
