#pragma once

#include <QRect>
#include <QSize>

// Layout sizes written in twips (1/1440 inch) become logical pixels at a fixed
// 15 twips each; Qt scales logical pixels on dense screens by itself.
namespace ui {

constexpr int twipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    // Rounded to the nearest pixel, halves away from zero.
    return twips >= 0 ? (twips + twipsPerPixel / 2) / twipsPerPixel
                      : -((-twips + twipsPerPixel / 2) / twipsPerPixel);
}

constexpr int pixelsToTwips(int pixels)
{
    return pixels * twipsPerPixel;
}

inline QSize twipsToPixels(int widthTwips, int heightTwips)
{
    return {twipsToPixels(widthTwips), twipsToPixels(heightTwips)};
}

// A control's place as the window designs give it: left, top, width, height.
inline QRect twipsRect(int x, int y, int w, int h)
{
    return {twipsToPixels(x), twipsToPixels(y), twipsToPixels(w), twipsToPixels(h)};
}

} // namespace ui
