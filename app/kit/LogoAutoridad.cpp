/*
 * Draws the logo with vector paths at whatever size is asked for, and collects several sizes into
 * one icon. The shapes are given as fractions of the side, so they keep their proportions, and are
 * painted from back to front: shield, leaf, vein, number.
 */
#include "kit/LogoAutoridad.h"

#include "platform/ui/ImageList.h"

#include <QPainter>
#include <QPainterPath>

namespace ulmora {

QPixmap LogoAutoridad(int lado)
{
    const qreal densidad = ui::screenPixelRatio();
    // The pixmap holds physical pixels while the painter works in logical ones: a side of 32 at
    // ratio 1.5 gives 48 pixels, still drawn in coordinates 0 to 32.
    QPixmap imagen(qRound(lado * densidad), qRound(lado * densidad));
    imagen.setDevicePixelRatio(densidad);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal l = lado;

    // A shield in the authority's green with an oak leaf and the form number.
    QPainterPath escudo;
    escudo.moveTo(l * 0.10, l * 0.06);
    escudo.lineTo(l * 0.90, l * 0.06);
    escudo.lineTo(l * 0.90, l * 0.52);
    escudo.cubicTo(l * 0.90, l * 0.78, l * 0.66, l * 0.90, l * 0.50, l * 0.97);
    escudo.cubicTo(l * 0.34, l * 0.90, l * 0.10, l * 0.78, l * 0.10, l * 0.52);
    escudo.closeSubpath();
    p.setPen(QPen(QColor(0x1f, 0x4d, 0x2a), l * 0.03));
    p.setBrush(QColor(0x2e, 0x6b, 0x3a));
    p.drawPath(escudo);

    QPainterPath hoja;
    hoja.moveTo(l * 0.50, l * 0.14);
    hoja.cubicTo(l * 0.72, l * 0.22, l * 0.70, l * 0.44, l * 0.50, l * 0.54);
    hoja.cubicTo(l * 0.30, l * 0.44, l * 0.28, l * 0.22, l * 0.50, l * 0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0xc5, 0x4a));
    p.drawPath(hoja);
    // The vein takes the shield's fill colour, so it looks cut out of the leaf; it needs a pen
    // again after the leaf was drawn without one.
    p.setPen(QPen(QColor(0x2e, 0x6b, 0x3a), l * 0.02));
    p.drawLine(QPointF(l * 0.50, l * 0.18), QPointF(l * 0.50, l * 0.52));

    QFont letra(QStringLiteral("Liberation Sans"));
    letra.setBold(true);
    letra.setPixelSize(int(l * 0.22));
    p.setFont(letra);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, l * 0.56, l, l * 0.26), Qt::AlignCenter, QStringLiteral("347"));
    return imagen;
}

QIcon IconoPrograma()
{
    QIcon icono;
    // Each size is drawn afresh rather than scaled from one picture, which keeps the small ones
    // sharper.
    for (int lado : {16, 24, 32, 48, 64})
        icono.addPixmap(LogoAutoridad(lado));
    return icono;
}

} // namespace ulmora
