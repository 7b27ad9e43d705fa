#pragma once

#include <QLabel>

namespace ui {

// A label shown as a link that runs a command: linkActivated answers a click
// on the link, and also Enter or Space once Tab has reached the label, which
// then marks the link as focused.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

    // Shows `text` as one link (escaped, in the link colour).
    void setLinkText(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ui
