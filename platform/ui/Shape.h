#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

// A drawn rectangle: frames and title bars that screens lay under controls.
// It stays behind the controls beside it and takes none of their input;
// controls placed inside it work as anywhere else.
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
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void stayBehind();

    QColor m_border = Qt::black;
    QColor m_back;
};

} // namespace ui
