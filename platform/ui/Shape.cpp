#include "platform/ui/Shape.h"

#include <QPainter>

namespace ui {

Shape::Shape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setBorderColor(const QColor& color)
{
    m_border = color;
    update();
}

void Shape::setBackColor(const QColor& color)
{
    m_back = color;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_back.isValid())
        p.fillRect(rect(), m_back);
    p.setPen(m_border);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace ui
