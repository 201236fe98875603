#include "dslider.h"
#include "wheeldelta.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {
constexpr int kWalkIntervalMs = 100;
}

DSlider::DSlider(QWidget *parent)
    : QSlider(parent)
    , m_upperLimit(maximum())
    , m_repeatTimer(this)
{
    connect(&m_repeatTimer, &QTimer::timeout, this, &DSlider::timerRead);
}

void DSlider::setStep(int step)
{
    if (step > 0 && step != m_step)
        m_step = step;
}

void DSlider::setMaximum(int max)
{
    m_upperLimit = max;
    QSlider::setMaximum(max);
}

void DSlider::setRange(int min, int max)
{
    m_upperLimit = max;
    QSlider::setRange(min, max);
}

int DSlider::along(const QPoint &point) const
{
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}

QRect DSlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

// The conversion QSlider itself uses, so a vertical slider has its maximum at the top.
int DSlider::valueAtPixel(int pixel) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    int start, end;
    if (orientation() == Qt::Horizontal) {
        start = groove.x();
        end = groove.right() - handle.width() + 1;
    } else {
        start = groove.y();
        end = groove.bottom() - handle.height() + 1;
    }
    return QStyle::sliderValueFromPosition(minimum(), maximum(), pixel - start, end - start,
                                           option.upsideDown);
}

void DSlider::mousePressEvent(QMouseEvent *event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    m_pressedPart = style()->hitTestComplexControl(QStyle::CC_Slider, &option, event->pos(), this);
    const QRect handle = handleRect();

    if (m_pressedPart == QStyle::SC_SliderHandle) {
        m_pressOffset = along(event->pos() - handle.topLeft());
    } else if (m_pressedPart == QStyle::SC_SliderGroove) {
        // The value at which the handle's centre would sit under the pointer.
        m_targetValue = valueAtPixel(along(event->pos() - handle.center() + handle.topLeft()));
        if (m_targetValue > value()) {
            m_targetValue = std::min(m_targetValue, m_upperLimit);
            timerRead();
            m_repeatTimer.start(kWalkIntervalMs);
            return;
        }
    }
    QSlider::mousePressEvent(event);
}

// One step of the groove walk. It uses the page step; the timer runs on at the target
// (setting an unchanged value emits nothing) until the button is released.
void DSlider::timerRead()
{
    setValue(std::min(m_targetValue, value() + pageStep()));
}

void DSlider::mouseReleaseEvent(QMouseEvent *event)
{
    m_repeatTimer.stop();
    QSlider::mouseReleaseEvent(event);
}

void DSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressedPart != QStyle::SC_SliderHandle) {
        event->ignore();
        return;
    }
    event->accept();
    setSliderPosition(std::min(valueAtPixel(along(event->pos()) - m_pressOffset), m_upperLimit));
}

void DSlider::wheelEvent(QWheelEvent *event)
{
    const int delta = wheelDelta(event);
    if (delta > 0)
        setValue(value() > m_upperLimit - m_step ? m_upperLimit : value() + m_step);
    else if (delta < 0)
        setValue(value() < minimum() + m_step ? minimum() : value() - m_step);
    // Left unaccepted: the page around the slider sees the wheel as well.
    event->ignore();
}

void DSlider::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        emit keyPressLeft();
        break;
    case Qt::Key_Right:
        emit keyPressRight();
        break;
    default:
        QSlider::keyPressEvent(event);
    }
}

void DSlider::focusInEvent(QFocusEvent *event)
{
    emit InSelected();
    QSlider::focusInEvent(event);
}

void DSlider::focusOutEvent(QFocusEvent *event)
{
    emit OutSelected();
    QSlider::focusOutEvent(event);
}

void DSlider::paintEvent(QPaintEvent *event)
{
    if (tickPosition() == QSlider::TicksBothSides)
        paintTicks();
    QSlider::paintEvent(event);
}

// Nine evenly spaced lines from y = 5 to h - 5: long light ones at the even positions,
// short dark ones between them. The standard groove and handle are painted over them.
void DSlider::paintTicks()
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const int gl = groove.left();
    const int gr = groove.right();
    const int w = width();
    const double d = (height() - 10) / 8.0;

    QPainter painter(this);
    for (int k = 0; k <= 8; k += 2) {
        const int major = int(k * d + 5);
        painter.setPen(QPen(QColor(150, 150, 150), 1));
        painter.drawLine(1, major, gl - 5, major);
        painter.drawLine(gl + 10, major, gl + w, major);
        if (k == 8)
            break;
        const int minor = int(k * d + 5 + d);
        painter.setPen(QPen(QColor(100, 100, 100), 1));
        painter.drawLine(1, minor, gl - 10, minor);
        painter.drawLine(gr + 11, minor, w - 1, minor);
    }
}
