/*
 * Makes a QLabel act as a link. The constructor sets its look and lets Tab reach it, and the event
 * handlers turn a left click, or Return, Enter or Space, into the clicked signal.
 */
#include "LinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    // Tab focus only: a click does not move the focus to the label.
    setFocusPolicy(Qt::TabFocus);
    setForegroundRole(QPalette::Highlight);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    // A press of any other button clears the flag, so a left release that follows it does not
    // count.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Like a button: the click counts only when released over the label.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        Q_EMIT clicked();
        return;
    default:
        // Other keys get QLabel's own handling.
        QLabel::keyPressEvent(event);
    }
}
