/*
 * Ties the wheel to keyboard focus: the focus handlers keep a flag that the wheel handler reads,
 * and announce each change.
 */
#include "hslider.h"
#include "wheeldelta.h"

#include <QKeyEvent>

HSlider::HSlider(QWidget *parent)
    : QSlider(parent)
{
}

void HSlider::wheelEvent(QWheelEvent *event)
{
    if (m_focused) {
        const int delta = wheelDelta(event);
        // Only the sign counts, so one event moves the value by 1 however large its delta.
        if (delta > 0)
            setValue(value() >= maximum() ? maximum() : value() + 1);
        else if (delta < 0)
            setValue(value() <= minimum() ? minimum() : value() - 1);
    }
    // Left unaccepted: a scroll area around the slider scrolls as well.
    event->ignore();
}

void HSlider::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        emit keyPressLeft();
        break;
    case Qt::Key_Down:
        emit keyPressRight();
        break;
    default:
        QSlider::keyPressEvent(event);
    }
}

void HSlider::focusInEvent(QFocusEvent *event)
{
    // Set before the signal so that a slot reading focused() sees the new state.
    m_focused = true;
    emit InSelected();
    QSlider::focusInEvent(event);
}

void HSlider::focusOutEvent(QFocusEvent *event)
{
    m_focused = false;
    emit OutSelected();
    QSlider::focusOutEvent(event);
}
