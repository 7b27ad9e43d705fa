#include "platform/ui/Shape.h"

#include <QEvent>
#include <QPainter>

namespace ui {

Shape::Shape(QWidget* parent) : QWidget(parent)
{
    // Not transparent for the mouse: that would also blind every control
    // placed inside the shape. Kept under its neighbours instead, so it never
    // covers them; a click on the shape itself goes on to the window.
    setFocusPolicy(Qt::NoFocus);
    stayBehind();
}

void Shape::stayBehind()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    // Above the shapes laid before it (a filled title bar inside a frame
    // stays visible), under every other control.
    for (QObject* child : parent->children()) {
        auto* neighbour = qobject_cast<QWidget*>(child);
        if (!neighbour || neighbour == this || qobject_cast<Shape*>(neighbour) || neighbour->isWindow())
            continue;
        stackUnder(neighbour);
        return;
    }
}

bool Shape::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        stayBehind();
    return QWidget::event(event);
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
