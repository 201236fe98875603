/*
 * Shows one item of a list between its two neighbours and lets drag, click and wheel change it.
 * m_currentIndex and m_currentValue describe the same item and change together, either in the
 * setters, which announce through report(), or in rollOver(), after which the move handler
 * announces. A press sets the anchor m_pressPos, moves turn the distance from it into m_offset,
 * and a release is taken as a click or settles the drag. Painting adds m_offset to each item's
 * place. along() and extent() reduce both orientations to one axis for the mouse code.
 */
#include "tumbler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

Tumbler::Tumbler(QWidget *parent)
    : QWidget(parent)
{
    // Matches the initial index 0 and text "1". As setListValue refuses an empty list, lastIndex()
    // never falls below 0.
    for (int i = 1; i <= 12; ++i)
        m_listValue << QString::number(i);
    setFont(QFont(QStringLiteral("Arial"), 8));
}

QSize Tumbler::sizeHint() const
{
    return QSize(50, 150);
}

QSize Tumbler::minimumSizeHint() const
{
    return QSize(10, 10);
}

void Tumbler::setListValue(const QStringList &listValue)
{
    if (listValue.isEmpty())
        return;
    m_listValue = listValue;
    // Both calls are needed, and both look into the new list. Coming from index 4, the first one
    // resets and reports, and the second finds nothing to do. Coming from index 0, the first
    // returns early, and the second reports if the first text differs.
    setCurrentIndex(0);
    setCurrentValue(m_listValue.first());
    update();
}

void Tumbler::setCurrentIndex(int currentIndex)
{
    if (currentIndex < 0 || currentIndex > lastIndex() || currentIndex == m_currentIndex)
        return;
    m_currentIndex = currentIndex;
    m_currentValue = m_listValue.at(currentIndex);
    report();
    update();
}

void Tumbler::setCurrentValue(const QString &currentValue)
{
    // A text that occurs twice resolves to its first position; an unknown one gives -1 and changes
    // nothing.
    const int index = m_listValue.indexOf(currentValue);
    if (index < 0 || currentValue == m_currentValue)
        return;
    m_currentIndex = index;
    m_currentValue = currentValue;
    report();
    update();
}

// Every announcement of the shown item, so that a drag knows what its listeners last heard.
void Tumbler::report()
{
    m_lastReportedIndex = m_currentIndex;
    emit currentIndexChanged(m_currentIndex);
    emit currentValueChanged(m_currentValue);
}

void Tumbler::setHorizontal(bool horizontal)
{
    if (horizontal == m_horizontal)
        return;
    m_horizontal = horizontal;
    update();
}

void Tumbler::setClickEnable(bool clickEnable)
{
    if (clickEnable == m_clickEnable)
        return;
    m_clickEnable = clickEnable;
    update();
}

void Tumbler::setColor(QColor &member, const QColor &color)
{
    if (member == color)
        return;
    member = color;
    update();
}

void Tumbler::setForeground(const QColor &foreground)
{
    setColor(m_foreground, foreground);
}

void Tumbler::setBackground(const QColor &background)
{
    setColor(m_background, background);
}

void Tumbler::setLineColor(const QColor &lineColor)
{
    setColor(m_lineColor, lineColor);
}

void Tumbler::setTextColor(const QColor &textColor)
{
    setColor(m_textColor, textColor);
}

int Tumbler::along(const QPoint &pos) const
{
    return m_horizontal ? pos.x() : pos.y();
}

int Tumbler::extent() const
{
    return m_horizontal ? width() : height();
}

// Distance between neighbouring items, and the farthest a drag moves them.
int Tumbler::step() const
{
    return extent() / m_percent;
}

int Tumbler::lastIndex() const
{
    return m_listValue.size() - 1;
}

void Tumbler::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_rolledSincePress = false;
    m_pressPos = along(event->pos());
}

void Tumbler::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || m_listValue.size() < 2)
        return;
    const int pos = along(event->pos());
    // Nothing lies before the first item or after the last.
    if (m_currentIndex == 0 && pos >= m_pressPos)
        return;
    if (m_currentIndex == lastIndex() && pos <= m_pressPos)
        return;

    const int limit = step();
    // The clamp allows at most one roll per move event. With a step of 50, a press at 60 and a
    // move to 115 give 50, not 55; rollOver then sets the anchor to 110 and the offset to 0, and a
    // next move to 116 gives 6.
    m_offset = qBound(-limit, pos - m_pressPos, limit);
    rollOver();
    // Compared with the last report rather than the previous index: it starts at -1, so the first
    // drag that gets here reports even without a roll.
    if (m_currentIndex != m_lastReportedIndex)
        report();
    update();
}

// A drag of a full step brings the neighbour into the middle and anchors the drag anew.
void Tumbler::rollOver()
{
    const int s = step();
    // Below three pixels of extent the step is 0, and an offset of 0 would pass both tests below.
    if (s <= 0)
        return;
    int index = m_currentIndex;
    if (m_offset >= s && index > 0) {
        // Anchor and offset shift by the same step, so the neighbour, drawn one step away until
        // now, becomes the middle item without a jump.
        m_pressPos += s;
        m_offset -= s;
        --index;
    }
    if (m_offset <= -s && index < lastIndex()) {
        m_pressPos -= s;
        m_offset += s;
        ++index;
    }
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    m_currentValue = m_listValue.at(index);
    m_rolledSincePress = true;
}

void Tumbler::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_listValue.size() < 2)
        return;

    const int pos = along(event->pos());
    const int e = extent();
    // A release where the drag is anchored is a click, unless the drag rolled the list on the way.
    if (m_clickEnable && !m_rolledSincePress && pos == m_pressPos) {
        // At an extent of 150, clicks up to 50 step back and clicks from 100 step on, while the
        // middle does nothing. clicked() is emitted even at an end of the list, where the index
        // stays.
        if (pos <= e / 3) {
            if (m_currentIndex > 0)
                setCurrentIndex(m_currentIndex - 1);
            emit clicked();
        } else if (pos >= 2 * e / 3) {
            if (m_currentIndex < lastIndex())
                setCurrentIndex(m_currentIndex + 1);
            emit clicked();
        }
    }

    // Towards the start any drag rolls on; towards the end the text must have moved half its size.
    if (m_offset < 0 && currentPos() <= e / 2) {
        // Cleared before setCurrentIndex, which emits at once, so that a listener reading offset()
        // finds the item centred.
        m_offset = 0;
        setCurrentIndex(qMin(m_currentIndex + 1, lastIndex()));
    } else if (m_offset >= 0 && currentPos() >= e / 2) {
        m_offset = 0;
        setCurrentIndex(qMax(m_currentIndex - 1, 0));
    }
    update();
}

void Tumbler::wheelEvent(QWheelEvent *event)
{
    // Left unaccepted so that the parent sees the wheel too.
    event->ignore();
    const QPoint angle = event->angleDelta();
    if (qAbs(angle.x()) > qAbs(angle.y()))
        return; // a sideways wheel
    // One notch is 120 units. A delta of 240 goes back two items, while 60 divides to 0 and leaves
    // the index alone.
    const int notches = angle.y() / 120;
    const int index = m_currentIndex - notches;
    if (notches > 0)
        setCurrentIndex(qMax(index, 0));
    else
        setCurrentIndex(qMin(index, lastIndex()));
}

// Items shrink as they move away from the middle.
QFont Tumbler::itemFont(int displacement) const
{
    QFont font;
    // At an extent of 150 the middle item gets 18 pixels and a neighbour 50 away gets 12. The
    // floor of 1 is there because setPixelSize needs a positive size.
    font.setPixelSize(qMax(1, (extent() - qAbs(displacement)) / 8));
    return font;
}

QRect Tumbler::itemRect(int displacement, const QString &text) const
{
    const QFontMetrics metrics(itemFont(displacement));
    if (m_horizontal) {
        const int textWidth = metrics.horizontalAdvance(text);
        return QRect(displacement + width() / 2 - textWidth / 2, 0, textWidth, height());
    }
    const int lineHeight = metrics.height();
    return QRect(0, displacement + height() / 2 - lineHeight / 2, width(), lineHeight);
}

// Leading edge of the shown item's text, along the running direction.
int Tumbler::currentPos() const
{
    const QRect rect = itemRect(m_offset, m_currentValue);
    return m_horizontal ? rect.left() : rect.top();
}

void Tumbler::paintEvent(QPaintEvent *)
{
    if (m_listValue.size() < 2)
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    painter.drawRect(rect());

    QPen pen = painter.pen();
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(3);
    pen.setColor(m_lineColor);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const int w = width();
    const int h = height();
    if (m_horizontal) {
        painter.drawLine(w / 3, 10, w / 3, h - 10);
        painter.drawLine(2 * (w / 3), 10, 2 * (w / 3), h - 10);
    } else {
        painter.drawLine(10, h / 3, w - 10, h / 3);
        painter.drawLine(10, 2 * (h / 3), w - 10, 2 * (h / 3));
    }

    const int s = step();
    // At rest in an extent of 150, the three items are centred at 25, 75 and 125, the middles of
    // the thirds.
    drawItem(&painter, m_offset, m_currentValue, m_textColor);
    if (m_currentIndex > 0)
        drawItem(&painter, m_offset - s, m_listValue.at(m_currentIndex - 1), m_foreground);
    if (m_currentIndex < lastIndex())
        drawItem(&painter, m_offset + s, m_listValue.at(m_currentIndex + 1), m_foreground);
}

void Tumbler::drawItem(QPainter *painter, int displacement, const QString &text, const QColor &color)
{
    painter->setPen(color);
    // Must be the font itemRect measures with, or the text would not fit its rectangle.
    painter->setFont(itemFont(displacement));
    painter->drawText(itemRect(displacement, text), Qt::AlignCenter, text);
}
