#pragma once

#include <QWheelEvent>

// The wheel delta as the old QWheelEvent::delta() reported it: the larger of the two
// angle components. Positive is away from the user. Touchpads end a scroll with 0.
inline int wheelDelta(const QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    return qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
}
