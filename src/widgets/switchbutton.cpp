#include "switchbutton.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSlideIntervalMs = 5;

// A 100 px switch moves 2 px per tick; a narrow one still moves, or it would never arrive.
int stepForWidth(int width)
{
    return std::max(1, width / 50);
}
}

SwitchButton::SwitchButton(QWidget *parent)
    : QWidget(parent)
    , m_step(stepForWidth(width()))
    , m_timer(this)
{
    m_timer.setInterval(kSlideIntervalMs);
    connect(&m_timer, SIGNAL(timeout()), this, SLOT(updateValue()));
    setFont(QFont(QStringLiteral("Microsoft Yahei"), 10, QFont::Bold, false));
    update();
}

// The text of each state sits centred in the half of the widget the knob leaves.
QRect SwitchButton::textRect(bool on) const
{
    const int w = width();
    return on ? QRect(0, 0, w / 2 + 2 * m_space, height()) : QRect(w / 2, 0, w / 2 - m_space, height());
}

// Where the switch is drawn: the widget's width and at most as tall as it is wide, centred
// in its height. A round knob is as tall as the track, so there the track is also kept
// low enough that the knob stops a gap short of either text.
QRect SwitchButton::trackRect() const
{
    const int w = width();
    const int h = height();
    const int largest = std::min(w, h);
    int trackHeight = largest;
    if (m_buttonStyle == ButtonStyle_CircleIn || m_buttonStyle == ButtonStyle_CircleOut) {
        // Both round knobs reach from the track's end to trackHeight - space into it.
        const QFontMetrics metrics = fontMetrics();
        if (!m_textOff.isEmpty()) {
            const QRect off = textRect(false);
            const double textLeft = off.left() + (off.width() - metrics.horizontalAdvance(m_textOff)) / 2.0;
            trackHeight = std::min(trackHeight, int(std::floor(textLeft)));
        }
        if (!m_textOn.isEmpty()) {
            const QRect on = textRect(true);
            const double textRight = on.left() + (on.width() + metrics.horizontalAdvance(m_textOn)) / 2.0;
            trackHeight = std::min(trackHeight, w - int(std::ceil(textRight)));
        }
        // Texts wider than their half are cut anyway; the knob stays a knob.
        trackHeight = std::max(trackHeight, std::min(largest, 2 * m_space + 1));
    }
    return QRect(0, (h - trackHeight) / 2, w, trackHeight);
}

// Wide enough for the wider text in its half, beside the knob.
QSize SwitchButton::minimumSizeHint() const
{
    if (m_buttonStyle == ButtonStyle_Image || (m_textOff.isEmpty() && m_textOn.isEmpty()))
        return QWidget::minimumSizeHint();
    const QFontMetrics metrics = fontMetrics();
    const int text = std::max(metrics.horizontalAdvance(m_textOff), metrics.horizontalAdvance(m_textOn));
    return QSize(2 * (text + 2 * m_space), 0);
}

// Where the knob rests when on. The image style has no knob and keeps what it had.
int SwitchButton::onEndX() const
{
    const int w = width();
    const int h = trackRect().height();
    switch (m_buttonStyle) {
    case ButtonStyle_Rect:
        return w - w / 2;
    case ButtonStyle_CircleIn:
        return std::max(0, w - h);
    case ButtonStyle_CircleOut:
        return std::max(0, w - h + m_space);
    case ButtonStyle_Image:
        break;
    }
    return m_endX;
}

void SwitchButton::startSliding()
{
    m_step = stepForWidth(width());
    m_endX = m_checked ? onEndX() : 0;
    m_timer.start();
}

void SwitchButton::mousePressEvent(QMouseEvent *)
{
    m_checked = !m_checked;
    emit checkedChanged(m_checked);
    startSliding();
}

void SwitchButton::updateValue()
{
    if (m_checked ? m_startX < m_endX : m_startX > m_endX) {
        m_startX += m_checked ? m_step : -m_step;
    } else {
        m_startX = m_endX;
        m_timer.stop();
    }
    update();
}

void SwitchButton::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    if (m_changeBug)
        startSliding();
    update();
}

void SwitchButton::resizeEvent(QResizeEvent *)
{
    m_step = stepForWidth(width());
    if (m_checked) {
        if (m_buttonStyle != ButtonStyle_Image)
            m_startX = onEndX();
    } else {
        m_startX = 0;
    }
    // The knob is placed now; a slide that was running would otherwise head for the end
    // of the old size.
    m_endX = m_startX;
    update();
}

void SwitchButton::setButtonStyle(SwitchButton::ButtonStyle buttonStyle)
{
    m_buttonStyle = buttonStyle;
    shapeChanged();
}

void SwitchButton::setBgColor(QColor bgColorOff, QColor bgColorOn)
{
    m_bgColorOff = bgColorOff;
    m_bgColorOn = bgColorOn;
    update();
}

void SwitchButton::setSliderColor(QColor sliderColorOff, QColor sliderColorOn)
{
    m_sliderColorOff = sliderColorOff;
    m_sliderColorOn = sliderColorOn;
    update();
}

void SwitchButton::setTextColor(QColor textColorOff, QColor textColorOn)
{
    m_textColorOff = textColorOff;
    m_textColorOn = textColorOn;
    update();
}

void SwitchButton::setText(QString textOff, QString textOn)
{
    m_textOff = textOff;
    m_textOn = textOn;
    shapeChanged();
}

void SwitchButton::setImage(QString imageOff, QString imageOn)
{
    m_imageOff = imageOff;
    m_imageOn = imageOn;
    update();
}

void SwitchButton::setSpace(int space)
{
    m_space = space;
    shapeChanged();
}

void SwitchButton::setRectRadius(int rectRadius)
{
    m_rectRadius = rectRadius;
    update();
}

void SwitchButton::ChangeBug()
{
    m_changeBug = true;
}

void SwitchButton::setFontSize(QFont font)
{
    setFont(font);
    shapeChanged();
}

// The track's height and the minimum width follow the style, the texts, the gap and the
// font; the knob takes its new end at the next resize or press.
void SwitchButton::shapeChanged()
{
    updateGeometry();
    update();
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_buttonStyle == ButtonStyle_Image) {
        drawImage(&painter);
        return;
    }
    drawTrack(&painter);
    drawKnob(&painter);
    drawText(&painter);
}

void SwitchButton::drawTrack(QPainter *painter)
{
    const QRect track = trackRect();
    const int w = track.width();
    const int h = track.height();
    painter->save();
    painter->translate(track.topLeft());
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_checked ? m_bgColorOn : m_bgColorOff);
    switch (m_buttonStyle) {
    case ButtonStyle_Rect:
        painter->drawRoundedRect(QRect(0, 0, w, h), m_rectRadius, m_rectRadius);
        break;
    case ButtonStyle_CircleIn: {
        QPainterPath path;
        path.moveTo(h / 2, 0);
        path.arcTo(QRectF(0, 0, h, h), 90, 180);
        path.lineTo(w - h / 2, h);
        path.arcTo(QRectF(w - h, 0, h, h), 270, 180);
        path.lineTo(h / 2, 0);
        painter->drawPath(path);
        break;
    }
    case ButtonStyle_CircleOut:
        painter->drawRoundedRect(QRect(m_space, m_space, w - 2 * m_space, h - 2 * m_space),
                                 m_rectRadius, m_rectRadius);
        break;
    case ButtonStyle_Image:
        break;
    }
    painter->restore();
}

void SwitchButton::drawKnob(QPainter *painter)
{
    const QRect track = trackRect();
    const int w = track.width();
    const int h = track.height();
    painter->save();
    painter->translate(track.topLeft());
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_checked ? m_sliderColorOn : m_sliderColorOff);
    switch (m_buttonStyle) {
    case ButtonStyle_Rect:
        painter->drawRoundedRect(QRect(m_startX + m_space, m_space, w / 2 - 2 * m_space, h - 2 * m_space),
                                 m_rectRadius, m_rectRadius);
        break;
    case ButtonStyle_CircleIn: {
        const int d = h - 2 * m_space;
        painter->drawEllipse(QRect(m_startX + m_space, m_space, d, d));
        break;
    }
    case ButtonStyle_CircleOut: {
        const int d = h - m_space;
        painter->drawEllipse(QRect(m_startX, m_space / 2, d, d));
        break;
    }
    case ButtonStyle_Image:
        break;
    }
    painter->restore();
}

// The text sits in the half that the knob has left.
void SwitchButton::drawText(QPainter *painter)
{
    painter->save();
    painter->setPen(m_checked ? m_textColorOn : m_textColorOff);
    painter->drawText(textRect(m_checked), Qt::AlignCenter, m_checked ? m_textOn : m_textOff);
    painter->restore();
}

void SwitchButton::drawImage(QPainter *painter)
{
    QPixmap pixmap(m_checked ? m_imageOn : m_imageOff);
    if (pixmap.isNull())
        return;
    painter->save();
    pixmap = pixmap.scaled(pixmap.width(), pixmap.height(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter->drawPixmap((width() - 1) / 2 - pixmap.width() / 2, (height() - 1) / 2 - pixmap.height() / 2, pixmap);
    painter->restore();
}
