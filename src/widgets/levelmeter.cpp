/*
 * Paints vertical level bars in a fixed space of 100 x 540 units that is stretched to the widget.
 * The setters store levels, range and colours and request a repaint. Painting then takes each
 * bar's place, caption and level from bars(), fills the bar with the full gradient and masks the
 * part above the level. The setters keep the minimum from exceeding the maximum, which the
 * clamping of new levels needs.
 */
#include "levelmeter.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace {

// The bars run from y = 20 down to y = 500 of the 100 x 540 space.
constexpr int kBarTop = 20;
constexpr int kBarHeight = 480;
// 51 lines bound 50 equal steps, including both ends of the bar.
constexpr int kScaleLines = 51;

} // namespace

LevelMeter::LevelMeter(int valueDim, QWidget *parent)
    : QWidget(parent)
    , m_valueDim(valueDim)
{
}

QSize LevelMeter::sizeHint() const
{
    return QSize(100, 540);
}

QSize LevelMeter::minimumSizeHint() const
{
    return QSize(10, 54);
}

void LevelMeter::setColorBg(const QColor &colorBg)
{
    m_colorBg = colorBg;
    update();
}

void LevelMeter::setColorValue(const QColor &colorValue)
{
    m_colorValue = colorValue;
    update();
}

void LevelMeter::setColorHigh(const QColor &colorHigh)
{
    m_colorHigh = colorHigh;
    update();
}

void LevelMeter::setColorLow(const QColor &colorLow)
{
    m_colorLow = colorLow;
    update();
}

void LevelMeter::setValueDim(int valueDim)
{
    m_valueDim = valueDim;
    update();
}

double LevelMeter::clampedLevel(double level) const
{
    return qBound(m_minValue, level, m_maxValue);
}

void LevelMeter::setLeftValue(double leftValue)
{
    // NaN and infinities are dropped, so the last good level stays on show.
    if (!std::isfinite(leftValue))
        return;
    m_leftValue = clampedLevel(leftValue);
    update();
}

void LevelMeter::setRightValue(double rightValue)
{
    if (!std::isfinite(rightValue))
        return;
    m_rightValue = clampedLevel(rightValue);
    update();
}

void LevelMeter::setMinValue(double minValue)
{
    if (!std::isfinite(minValue))
        return;
    // A minimum above the maximum turns the range round instead of being refused: on -60..0,
    // setting 10 gives 0..10. Stored levels are not clamped again here.
    if (minValue > m_maxValue) {
        m_minValue = m_maxValue;
        m_maxValue = minValue;
    } else {
        m_minValue = minValue;
    }
    update();
}

void LevelMeter::setMaxValue(double maxValue)
{
    if (!std::isfinite(maxValue))
        return;
    // The mirror case: on -60..0, a maximum of -80 gives -80..-60.
    if (maxValue < m_minValue) {
        m_maxValue = m_minValue;
        m_minValue = maxValue;
    } else {
        m_maxValue = maxValue;
    }
    update();
}

// Height of the gradient left uncovered by the mask. Levels that a range change left outside
// the range show an empty or a full bar; an empty range shows nothing, whatever the level.
double LevelMeter::shownHeight(double level) const
{
    if (!(m_maxValue > m_minValue))
        return 0.0;
    const double fraction = (level - m_minValue) / (m_maxValue - m_minValue);
    if (!(fraction > 0.0))
        return 0.0;
    // On -60..0 a level of -15 is a fraction of 0.75 and shows 360 units, which leaves a mask of
    // 120 from the top.
    return kBarHeight * qMin(fraction, 1.0);
}

void LevelMeter::beginPainting(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // A new painter starts with default settings, so each drawing method that opens one needs this
    // call before using the fixed coordinates.
    painter->setWindow(0, 0, 100, 540);
}

void LevelMeter::paintEvent(QPaintEvent *)
{
    // The frame goes first because its filled panel would cover the bars. Each method closes its
    // own painter on return, as a widget can have only one active at a time.
    drawFrameAndCaptions();
    drawBarsAndScale();
}

void LevelMeter::drawFrameAndCaptions()
{
    QPainter painter(this);
    beginPainting(&painter);

    QLinearGradient shade(85, 250, 95, 250);
    shade.setColorAt(0, m_colorBg.darker(60)); // a factor below 100 lightens
    shade.setColorAt(1, m_colorBg);
    painter.setPen(QPen(QBrush(m_colorBg), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(shade);
    painter.drawRoundedRect(QRect(10, 5, 80, 530), 3, 3, Qt::RelativeSize);

    painter.setPen(QPen(m_labelColor, 2));
    painter.setFont(QFont(QStringLiteral("Microsoft Yahei"), 16, QFont::Bold));
    for (const Bar &bar : bars())
        painter.drawText(QRect(bar.x, 505, bar.width, 20), Qt::AlignCenter, bar.caption);
}

void LevelMeter::drawBarsAndScale()
{
    QPainter painter(this);
    beginPainting(&painter);
    const QVector<Bar> meterBars = bars();

    // The gradient is fixed to the drawing space and not to the level, so a given height has the
    // same colour whatever the level.
    QLinearGradient levels(50, 0, 50, kBarTop + kBarHeight);
    levels.setColorAt(0, m_colorHigh);
    levels.setColorAt(1, m_colorLow);
    painter.setBrush(levels);
    for (const Bar &bar : meterBars)
        painter.drawRect(QRect(bar.x, kBarTop, bar.width, kBarHeight));

    painter.setBrush(QColor(50, 50, 50));
    // Drawn downwards from the top over the gradient; a fractional rectangle lets the edge follow
    // small level changes.
    for (const Bar &bar : meterBars)
        painter.drawRect(QRectF(bar.x, kBarTop, bar.width, kBarHeight - shownHeight(bar.level)));

    painter.setPen(QPen(QColor(70, 70, 70), 2));
    for (int k = 0; k < kScaleLines; ++k) {
        // Multiplying before dividing keeps the integer rounding from adding up: the lines fall at
        // 500, 491, 481 and so on, and the last exactly at 20.
        const int y = kBarTop + kBarHeight - kBarHeight * k / (kScaleLines - 1);
        for (const Bar &bar : meterBars)
            painter.drawLine(bar.x + 1, y, bar.x + bar.width - 1, y);
    }
}

void LevelMeter::drawValueBoxes(QPainter *painter)
{
    // The caller's painter must already use the 100 x 540 space; its font and pen are restored at
    // the end.
    painter->save();
    painter->setFont(QFont(QStringLiteral("Microsoft Yahei"), m_valueDim, QFont::Bold));
    for (const Bar &bar : bars()) {
        const QRect box(bar.x, 15, bar.width, 25);
        painter->fillRect(box, QColor(60, 60, 60));
        painter->setPen(Qt::gray);
        painter->drawLine(box.bottomLeft(), box.bottomRight());
        painter->setPen(m_labelColor);
        painter->drawText(box, Qt::AlignCenter, QString::number(bar.level, 'f', 0));
    }
    painter->restore();
    // Emitted on every call, even with unchanged levels, and a directly connected slot runs while
    // the caller's painter is still open.
    emit valueLChanged(m_leftValue);
    emit valueRChanged(m_rightValue);
}
