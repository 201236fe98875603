#pragma once

// Shared by the widget tests: real mouse, wheel and key events, and keyboard focus, which
// needs an active window.

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

namespace widget_test {

inline void sendMouse(QWidget *w, QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, w->mapToGlobal(pos.toPoint()), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// The left button: a press, move or release as the window system sends it. held is what is
// down during a press or a move; nothing is after a release.
inline void sendMouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButtons held = Qt::LeftButton)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    sendMouse(w, type, pos, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : held);
}

// Returns whether w accepted the wheel; one it leaves goes on to the parent.
inline bool sendWheelAt(QWidget *w, const QPointF &pos, const QPoint &angle)
{
    QWheelEvent event(pos, w->mapToGlobal(pos.toPoint()), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &event);
    return event.isAccepted();
}

inline bool sendWheel(QWidget *w, const QPoint &angle)
{
    return sendWheelAt(w, w->rect().center(), angle);
}

inline bool sendWheel(QWidget *w, int delta)
{
    return sendWheel(w, QPoint(0, delta));
}

inline bool showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

inline void giveFocus(QWidget *w, Qt::FocusReason reason = Qt::TabFocusReason)
{
    w->setFocus(reason);
    QVERIFY(w->hasFocus());
}

// Clicks key on a slider: the keyPressLeft and keyPressRight it reports, and the value it holds then.
template <class Slider>
void checkKey(Slider *slider, int key, int lefts, int rights, int expected)
{
    QSignalSpy left(slider, &Slider::keyPressLeft);
    QSignalSpy right(slider, &Slider::keyPressRight);
    QTest::keyClick(slider, Qt::Key(key));
    QCOMPARE(left.count(), lefts);
    QCOMPARE(right.count(), rights);
    QCOMPARE(slider->value(), expected);
}

} // namespace widget_test
