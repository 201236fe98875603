/*
 * Paints the round pictures for band markers and cut handles on first request and hands out the
 * stored pixmap afterwards. Both accessors pick a slot by item and selected state and fill an
 * empty one through a shared drawing function, differing only in brush and label. A null pixmap is
 * the sign of an unfilled slot, so a finished sprite is not drawn again. The returned references
 * point into the object's own arrays, and the indices must lie within them.
 */
#include "chartsprites.h"

#include "chartstyle.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

constexpr int kRingWidth = 2;

// Indexed from zero, while the printed label is band + 1: entry 0 colours the marker that reads 1.
const QColor kMarkerColours[kChartBands] = {
    {170, 0, 0},   {0, 85, 0},     {170, 0, 127},  {0, 0, 127},    {85, 0, 0},
    {85, 0, 255},  {170, 85, 0},   {170, 85, 127}, {255, 85, 0},   {0, 170, 127},
    {85, 170, 0},  {85, 170, 127}, {129, 129, 0},  {61, 91, 45},   {94, 62, 94},
    {130, 0, 0},   {0, 115, 0},    {140, 0, 157},  {0, 0, 157},    {115, 0, 0},
    {115, 0, 225}, {140, 35, 0},   {140, 35, 97},  {225, 55, 0},   {0, 140, 97},
    {55, 140, 0},  {55, 140, 97},  {99, 99, 0},    {31, 121, 65},  {114, 32, 94},
    {64, 92, 94},
};

// A marker or handle around the centre of the square: the selection ring (green on
// black, 22 pixels) behind a 16-pixel disc with a white rim.
QPixmap makeSprite(const QBrush &disc, bool selected, const QString &label, const QFont &font)
{
    const int size = ChartSprites::kSize;
    QPixmap sprite(size, size);
    // A new pixmap's contents are undefined, so the corners outside the disc must be cleared
    // first.
    sprite.fill(Qt::transparent);
    QPainter p(&sprite);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal c = size / 2;
    if (selected) {
        p.setPen(ChartStyle::pen(Qt::green, kRingWidth));
        p.setBrush(Qt::black);
        // The ellipse spans 1 to 23 and its 2-pixel pen adds 1 on each side, so the ring fills
        // exactly 0 to 24.
        p.drawEllipse(QRectF(c - 11, c - 11, 22, 22));
    }
    const QRectF rect(c - 8, c - 8, 16, 16);
    p.setPen(ChartStyle::pen(Qt::white, 1));
    p.setBrush(disc);
    p.drawEllipse(rect);
    if (!label.isEmpty()) {
        p.setFont(font);
        // Uses the white rim pen; with no vertical flag the text sits at the top of the square.
        p.drawText(rect, Qt::AlignHCenter, label);
    }
    return sprite;
}

} // namespace

ChartSprites::ChartSprites()
    : numberFont(ChartStyle::font())
{
    numberFont.setPointSize(8);
}

const QPixmap &ChartSprites::marker(int band, bool selected)
{
    QPixmap &sprite = markers[band][selected];
    if (sprite.isNull())
        sprite = makeSprite(kMarkerColours[band], selected, QString::number(band + 1), numberFont);
    return sprite;
}

const QPixmap &ChartSprites::handle(int which, bool selected)
{
    QPixmap &sprite = handles[which][selected];
    if (sprite.isNull()) {
        const qreal c = kSize / 2;
        // The radius equals the disc's, so the last, transparent stop falls on the rim.
        QRadialGradient gradient(QPointF(c, c), 8);
        gradient.setColorAt(0, Qt::white);
        gradient.setColorAt(0.895735, which == 0 ? Qt::red : Qt::green);
        gradient.setColorAt(1, QColor(0, 0, 0, 0));
        sprite = makeSprite(gradient, selected, QString(), numberFont);
    }
    return sprite;
}
