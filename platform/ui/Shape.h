#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

// A drawn rectangle: frames and title bars that screens lay under controls.
class Shape : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
public:
    explicit Shape(QWidget* parent = nullptr);

    QColor borderColor() const { return m_border; }
    void setBorderColor(const QColor& color);
    // An invalid colour leaves the inside transparent.
    QColor backColor() const { return m_back; }
    void setBackColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_border = Qt::black;
    QColor m_back;
};

} // namespace ui
