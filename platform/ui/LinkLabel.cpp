/*
 * Makes a QLabel behave as a single link that the keyboard can also run. setLinkText() builds the
 * anchor, and clicks and keys both end in linkActivated with the same target.
 */
#include "platform/ui/LinkLabel.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace ui {

namespace {
const QString kDestino = QStringLiteral("#");
}

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::setLinkText(const QString& text)
{
    setText(QStringLiteral("<a href=\"%1\" style=\"color: blue;\">%2</a>").arg(kDestino, text.toHtmlEscaped()));
    setAccessibleName(text);
}

void LinkLabel::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    // Reached by the keyboard: show the link as the focused one.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
        || event->reason() == Qt::ShortcutFocusReason)
        focusNextPrevChild(event->reason() != Qt::BacktabFocusReason);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Enter on the numeric keypad carries KeypadModifier, so that one is let through;
        // Ctrl+Enter and the like go to QLabel.
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        event->accept();
        emit linkActivated(kDestino);
        return;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

} // namespace ui
