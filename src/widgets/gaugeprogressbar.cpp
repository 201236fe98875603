/*
 * Draws a round dial and turns mouse and wheel input into values. Input and range changes end in
 * setValue(double), which stores the value, emits the signal and asks for a repaint. Painting and
 * mouse input share one geometry: span() gives the degrees that carry the range, valueAngle() the
 * part up to the value, and setValueAt() does the reverse from a point. Entering or leaving the
 * widget runs an animation that changes only the two disc radii, and with them the visible width
 * of the ring.
 */
#include "gaugeprogressbar.h"

#include "valuecodes.h"
#include "wheeldelta.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <climits>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The range on which the wheel walks the device's frequency codes.
constexpr double kFreqLowHz = 20.0;
constexpr double kFreqHighHz = 20000.0;

// Same angle, kept small enough for the painter's integer sixteenths of a degree.
double reducedAngle(int degrees)
{
    // fmod keeps the sign: 725 becomes 5 and -370 becomes -10.
    return std::fmod(static_cast<double>(degrees), 360.0);
}

int truncatedToInt(double value)
{
    // The bounds come before the cast because converting a double outside the int range is
    // undefined. 2.7 gives 2 and -2.7 gives -2.
    return static_cast<int>(qBound(double(INT_MIN), std::trunc(value), double(INT_MAX)));
}

} // namespace

GaugeProgressBar::GaugeProgressBar(QWidget *parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this))
{
    // The animated number is a step from 0 to 10 that updateRadius turns into radii. Nothing
    // starts it here, so the initial radii hold until the mouse enters.
    m_animation->setStartValue(0);
    m_animation->setEndValue(10);
    m_animation->setDuration(300);
    connect(m_animation, SIGNAL(valueChanged(QVariant)), this, SLOT(updateRadius(QVariant)));
    setFont(QFont(QStringLiteral("Arial"), 9));
}

QSize GaugeProgressBar::sizeHint() const
{
    return QSize(200, 200);
}

QSize GaugeProgressBar::minimumSizeHint() const
{
    return QSize(20, 20);
}

void GaugeProgressBar::setRange(double minValue, double maxValue)
{
    // The last test also refuses an empty range, which valueAngle would divide by.
    if (!std::isfinite(minValue) || !std::isfinite(maxValue) || !(minValue < maxValue))
        return;
    // Both limits are stored before the value is adjusted, because setValue refuses anything
    // outside the current range. With a value of 80, a change from 0..100 to 0..50 sets and
    // reports 50.
    m_minValue = minValue;
    m_maxValue = maxValue;
    if (m_value < m_minValue)
        setValue(m_minValue);
    else if (m_value > m_maxValue)
        setValue(m_maxValue);
    update();
}

void GaugeProgressBar::setRange(int minValue, int maxValue)
{
    setRange(static_cast<double>(minValue), static_cast<double>(maxValue));
}

void GaugeProgressBar::setMinValue(double minValue)
{
    // The new limit is checked against the other one still in force. On 0..100 a minimum of 200 is
    // ignored, so a move to 200..300 needs setRange with both limits.
    setRange(minValue, m_maxValue);
}

void GaugeProgressBar::setMaxValue(double maxValue)
{
    setRange(m_minValue, maxValue);
}

void GaugeProgressBar::setValue(double value)
{
    // A value out of range is dropped, not clamped; callers that want the limit must clamp first.
    // An equal value emits nothing, which also ends loops between widgets that set each other.
    if (!std::isfinite(value) || value < m_minValue || value > m_maxValue || value == m_value)
        return;
    m_value = value;
    emit valueChanged(truncatedToInt(value));
    update();
}

void GaugeProgressBar::setValue(int value)
{
    setValue(static_cast<double>(value));
}

void GaugeProgressBar::setPrecision(int precision)
{
    if (precision < 0 || precision > 3 || precision == m_precision)
        return;
    m_precision = precision;
    update();
}

void GaugeProgressBar::setStartAngle(int startAngle)
{
    // Any angle is accepted, but once the start and end angles add up to 360 or more, span() is
    // not positive and both painting and mouse input do nothing.
    if (startAngle == m_startAngle)
        return;
    m_startAngle = startAngle;
    update();
}

void GaugeProgressBar::setEndAngle(int endAngle)
{
    if (endAngle == m_endAngle)
        return;
    m_endAngle = endAngle;
    update();
}

void GaugeProgressBar::setColor(QColor &member, const QColor &color)
{
    // The reference is to one of the colour fields, so the six colour setters share this check and
    // repaint only on a real change.
    if (member == color)
        return;
    member = color;
    update();
}

void GaugeProgressBar::setBgColor(const QColor &bgColor)
{
    setColor(m_bgColor, bgColor);
}

void GaugeProgressBar::setProgressColor(const QColor &progressColor)
{
    setColor(m_progressColor, progressColor);
}

void GaugeProgressBar::setProgressBgColor(const QColor &progressBgColor)
{
    setColor(m_progressBgColor, progressBgColor);
}

void GaugeProgressBar::setCircleColorStart(const QColor &circleColorStart)
{
    setColor(m_circleColorStart, circleColorStart);
}

void GaugeProgressBar::setCircleColorEnd(const QColor &circleColorEnd)
{
    setColor(m_circleColorEnd, circleColorEnd);
}

void GaugeProgressBar::setTextColor(const QColor &textColor)
{
    setColor(m_textColor, textColor);
}

void GaugeProgressBar::setShowPointer(bool showPointer)
{
    if (showPointer == m_showPointer)
        return;
    m_showPointer = showPointer;
    update();
}

void GaugeProgressBar::setShowValue(bool showValue)
{
    if (showValue == m_showValue)
        return;
    m_showValue = showValue;
    update();
}

void GaugeProgressBar::setPointerStyle(PointerStyle pointerStyle)
{
    if (pointerStyle == m_pointerStyle)
        return;
    m_pointerStyle = pointerStyle;
    update();
}

// Degrees of the dial that carry the range; the rest is the free gap at the bottom.
double GaugeProgressBar::span() const
{
    // Start and end angles of 45 leave 270 degrees. Converting before subtracting keeps large
    // angles from overflowing int.
    return 360.0 - static_cast<double>(m_startAngle) - static_cast<double>(m_endAngle);
}

// Degrees from the minimum to the value, clockwise.
double GaugeProgressBar::valueAngle() const
{
    const double fraction = (m_value - m_minValue) / (m_maxValue - m_minValue);
    // At 25 on 0..100 with a span of 270 this gives 67.5. Limits so far apart that their
    // difference overflows can make the fraction NaN, which counts as 0.
    return std::isfinite(fraction) ? span() * qBound(0.0, fraction, 1.0) : 0.0;
}

// The minimum sits startAngle degrees clockwise past the bottom point and the range runs
// clockwise from there, as drawn; a point in the gap maps outside the range and is ignored.
void GaugeProgressBar::setValueAt(const QPoint &pos)
{
    const double s = span();
    if (s <= 0.0)
        return;
    const int cx = (width() - 1) / 2;
    const int cy = (height() - 1) / 2;
    // Swapping the usual atan2 arguments puts zero at the top; the differences are taken as centre
    // minus point because y grows downwards.
    const double theta = std::atan2(static_cast<double>(cx - pos.x()), static_cast<double>(cy - pos.y()));
    const double fromTop = -theta * 180.0 / kPi; // clockwise, -180 to 180
    // With both angles at 45, a point at 3 o'clock has fromTop 90 and lands 225 degrees past the
    // minimum, which on 0..100 is 83.3. The bottom point gives -45, wrapped to 315, which maps to
    // 116.7 and is refused by setValue.
    double fromMinimum = std::fmod(fromTop + 180.0 - reducedAngle(m_startAngle), 360.0);
    if (fromMinimum < 0.0)
        fromMinimum += 360.0;
    setValue(m_minValue + (m_maxValue - m_minValue) * fromMinimum / s);
}

void GaugeProgressBar::mousePressEvent(QMouseEvent *event)
{
    // Set even if the press falls in the gap, so a drag that starts there takes effect once it
    // reaches the range.
    m_pressed = true;
    setValueAt(event->pos());
}

void GaugeProgressBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed)
        setValueAt(event->pos());
}

void GaugeProgressBar::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = false;
}

void GaugeProgressBar::wheelEvent(QWheelEvent *event)
{
    // Left unaccepted so that the parent sees the wheel too.
    event->ignore();
    const int delta = wheelDelta(event);
    if (delta == 0)
        return;
    const bool up = delta > 0;
    // Exact comparison works here because 20 and 20000 are whole numbers that a double holds
    // exactly.
    if (m_minValue == kFreqLowHz && m_maxValue == kFreqHighHz) {
        const int code = hzToFreqCode(static_cast<int>(m_value));
        // At the last code the value goes straight to the limit, so no code beyond that of 20000
        // is asked for; the downward step does the same at 20.
        if (up)
            setValue(code < hzToFreqCode(20000) ? freqCodeToHz(code + 1) : 20000);
        else
            setValue(code > hzToFreqCode(20) ? freqCodeToHz(code - 1) : 20);
        return;
    }
    // Clamped because setValue would drop an overshoot: from 99.5 on 0..100 the step ends at 100
    // instead of being lost.
    if (up)
        setValue(qMin(m_value + 1.0, m_maxValue));
    else
        setValue(qMax(m_value - 1.0, m_minValue));
}

void GaugeProgressBar::enterEvent(QEvent *)
{
    restartHoverAnimation(true);
}

void GaugeProgressBar::leaveEvent(QEvent *)
{
    restartHoverAnimation(false);
}

void GaugeProgressBar::restartHoverAnimation(bool hover)
{
    // Set before the start, since updateRadius reads it to choose the direction. The stop is
    // needed because start() does nothing on a running animation.
    m_hover = hover;
    m_animation->stop();
    m_animation->start();
}

void GaugeProgressBar::updateRadius(const QVariant &radius)
{
    // Easing curves can overshoot their end values, so the step is bounded.
    const int step = qBound(0, radius.toInt(), 10);
    if (m_hover) {
        // On hover the cover disc shrinks from 85 to 75 and bares more of the ring, whose outer
        // radius is 95. The inner disc stays 5 units smaller in both directions.
        m_radiusCoverCircle = 85 - step;
        m_radiusCircle = 80 - step;
    } else {
        m_radiusCircle = 70 + step;
        m_radiusCoverCircle = 75 + step;
    }
    update();
}

void GaugeProgressBar::setEasingCurve()
{
    m_animation->setEasingCurve(static_cast<QEasingCurve::Type>(QRandomGenerator::global()->bounded(40)));
}

void GaugeProgressBar::paintEvent(QPaintEvent *)
{
    const int side = qMin(width(), height());
    if (side <= 0 || span() <= 0.0)
        return;

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Moves the origin to the centre and makes the smaller side 200 units, so the drawing methods
    // use fixed numbers; a side of 400 pixels gives a scale of 2.
    painter.translate(width() / 2, height() / 2);
    painter.scale(side / 200.0, side / 200.0);

    // The order matters: the ring is drawn as full pie slices, and the cover disc must then hide
    // their middle before the inner disc, pointer and text go on top.
    drawBackground(&painter);
    drawRing(&painter);
    drawCoverCircle(&painter);
    drawInnerCircle(&painter);
    drawPointer(&painter);
    drawValue(&painter);
}

void GaugeProgressBar::drawBackground(QPainter *painter)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_bgColor);
    painter->drawEllipse(QRect(QPoint(-99, -99), QPoint(98, 98)));
    painter->restore();
}

void GaugeProgressBar::drawRing(QPainter *painter)
{
    const double s = span();
    const double a = valueAngle();
    // Pies count counter-clockwise from 3 o'clock; 270 is the bottom point.
    const double valueEnd = 270.0 - reducedAngle(m_startAngle) - a;
    const QRect rect(-95, -95, 190, 190);

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_progressColor);
    // Angles are in sixteenths of a degree. With both dial angles at 45 and the value halfway,
    // valueEnd is 90, the top, and this slice runs 135 degrees back to the minimum at 225. The
    // second slice covers -45 to 90.
    painter->drawPie(rect, static_cast<int>(valueEnd * 16), static_cast<int>(a * 16));
    painter->setBrush(m_progressBgColor);
    painter->drawPie(rect, static_cast<int>((valueEnd - (s - a)) * 16), static_cast<int>((s - a) * 16));
    painter->restore();
}

void GaugeProgressBar::drawCoverCircle(QPainter *painter)
{
    const int r = m_radiusCoverCircle;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_bgColor);
    painter->drawEllipse(QRect(QPoint(-r, -r), QPoint(r - 1, r - 1)));
    painter->restore();
}

void GaugeProgressBar::drawInnerCircle(QPainter *painter)
{
    const int r = m_radiusCircle;
    QLinearGradient gradient(0, -r, 0, r);
    gradient.setColorAt(0, m_circleColorStart);
    gradient.setColorAt(1, m_circleColorEnd);

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawEllipse(QRect(QPoint(-r, -r), QPoint(r - 1, r - 1)));
    painter->restore();
}

void GaugeProgressBar::drawPointer(QPainter *painter)
{
    if (!m_showPointer)
        return;
    const int r = m_radiusCircle;
    const int length = r - 15;
    const QPolygon needle({QPoint(-8, 0), QPoint(8, 0), QPoint(0, length)});
    const QRect hub(QPoint(-length / 4, -length / 4), QPoint(length / 4 - 1, length / 4 - 1));

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_progressColor);
    // Unrotated, the pointer points straight down, at the bottom point of the dial.
    painter->rotate(reducedAngle(m_startAngle));
    // Positive rotation is clockwise, unlike the pie angles. A start angle of 45 plus 135 for a
    // half-way value makes 180, so the pointer looks straight up.
    painter->rotate(valueAngle());

    switch (m_pointerStyle) {
    case PointerStyle_Circle:
        painter->drawEllipse(QRect(QPoint(-15, r - 45), QPoint(14, r - 16)));
        break;
    case PointerStyle_Indicator:
        painter->drawConvexPolygon(needle);
        painter->drawEllipse(hub);
        break;
    case PointerStyle_IndicatorR: {
        QPen pen(m_progressColor);
        painter->setPen(pen);
        painter->drawConvexPolygon(needle);
        pen.setCapStyle(Qt::RoundCap);
        pen.setWidthF(4);
        painter->setPen(pen);
        painter->drawLine(0, 0, 0, length);
        painter->drawEllipse(hub);
        break;
    }
    case PointerStyle_Triangle:
        painter->drawConvexPolygon(QPolygon({QPoint(-10, r - 25), QPoint(10, r - 25), QPoint(0, r - 5)}));
        break;
    }
    painter->restore();
}

void GaugeProgressBar::drawValue(QPainter *painter)
{
    if (!m_showValue)
        return;
    QFont font;
    // Pixel sizes are in dial units here, so the text scales with the dial. The number is rounded,
    // whereas the signal truncates: 2.7 at precision 0 shows 3 but reports 2.
    font.setPixelSize(m_showPointer ? 50 : 85);
    font.setWeight(QFont::Bold);

    painter->save();
    painter->setPen(m_textColor);
    painter->setFont(font);
    painter->drawText(QRectF(-100, -100, 200, 200), Qt::AlignCenter,
                      QString::number(m_value, 'f', m_precision));
    painter->restore();
}
