/*
 * Turns lines into row spans, one per 32-pixel column, and the spans into covering rectangles.
 * Marks and unions only widen a span, so their order does not matter, and rects() reads the spans
 * without resetting them.
 */
#include "dirtycolumns.h"

#include <QLineF>

#include <cmath>

DirtyColumns::DirtyColumns(int width, int height, int margin)
    : width(qMax(0, width)), height(qMax(0, height)), margin(margin)
{
    // Rounded up, so a width of 33 gets a second column, one pixel wide.
    const int columns = (this->width + kColumnWidth - 1) / kColumnWidth;
    // An empty span is top = height, bottom = -1: the first mark replaces both, and uniting with
    // it changes nothing.
    tops.fill(this->height, columns);
    bottoms.fill(-1, columns);
}

void DirtyColumns::addLine(const QLineF &line)
{
    mark(qMin(line.x1(), line.x2()), qMin(line.y1(), line.y2()), qMax(line.x1(), line.x2()),
         qMax(line.y1(), line.y2()));
}

void DirtyColumns::mark(qreal left, qreal top, qreal right, qreal bottom)
{
    // Comparisons written so that a NaN marks nothing.
    if (!(left <= right && top <= bottom) || tops.isEmpty())
        return;
    // Clamped before the cast to int, which could not hold huge coordinates; a line outside the
    // picture still marks its nearest edge.
    const qreal x0 = qBound<qreal>(0, std::floor(left) - margin, width - 1);
    const qreal x1 = qBound<qreal>(0, std::ceil(right) + margin, width - 1);
    const int y0 = int(qBound<qreal>(0, std::floor(top) - margin, height - 1));
    const int y1 = int(qBound<qreal>(0, std::ceil(bottom) + margin, height - 1));
    for (int c = int(x0) / kColumnWidth; c <= int(x1) / kColumnWidth; ++c) {
        tops[c] = qMin(tops[c], y0);
        bottoms[c] = qMax(bottoms[c], y1);
    }
}

void DirtyColumns::unite(const DirtyColumns &other)
{
    if (other.width != width || other.height != height)
        return;
    for (int c = 0; c < tops.size(); ++c) {
        tops[c] = qMin(tops[c], other.tops[c]);
        bottoms[c] = qMax(bottoms[c], other.bottoms[c]);
    }
}

QVector<QRect> DirtyColumns::rects() const
{
    QVector<QRect> result;
    for (int c = 0; c < tops.size(); ++c) {
        if (bottoms[c] < 0)
            continue;
        const QRect column(c * kColumnWidth, tops[c], qMin(kColumnWidth, width - c * kColumnWidth),
                           bottoms[c] - tops[c] + 1);
        if (!result.isEmpty() && result.last().right() + 1 == column.left()) {
            const QRect merged = result.last().united(column);
            const int separate = result.last().width() * result.last().height()
                                 + column.width() * column.height();
            // Merges up to a quarter more area: two 32x10 columns offset by 2 rows merge (3072 <=
            // 3200), by 3 they do not (3328).
            if (merged.width() * merged.height() * 4 <= separate * 5) {
                result.last() = merged;
                continue;
            }
        }
        result.append(column);
    }
    return result;
}
