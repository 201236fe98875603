#include "curveoutlines.h"

#include "plotgeometry.h"

#include <QPolygonF>

#include <cmath>

namespace CurveOutlines {

namespace {

constexpr qreal kCurveTolerancePx = 0.1;
constexpr int kMaxPointsPerSegment = 32;

// The polyline as segments, leaving out every point that lies within a tenth of a
// pixel of the segment that replaces it. The stroker's cost is per segment, so a smooth
// curve gets far cheaper with no visible change. Separate segments with square caps go
// through the raster engine's fast line path, which a joined polyline does not.
void appendSegments(const QPolygonF &line, QVector<QLineF> *out)
{
    if (line.size() < 2)
        return;
    QVector<QLineF> &segments = *out;
    int anchor = 0;
    for (int end = 2; end < line.size(); ++end) {
        const QPointF a = line[anchor];
        const QPointF b = line[end];
        const qreal dx = b.x() - a.x();
        const qreal dy = b.y() - a.y();
        const qreal length = std::hypot(dx, dy);
        bool fits = length > 0 && end - anchor <= kMaxPointsPerSegment;
        for (int k = anchor + 1; fits && k < end; ++k) {
            const QPointF &c = line[k];
            fits = std::abs((c.x() - a.x()) * dy - (c.y() - a.y()) * dx) <= kCurveTolerancePx * length;
        }
        if (!fits) {
            segments.append(QLineF(a, line[end - 1]));
            anchor = end - 1;
        }
    }
    segments.append(QLineF(line[anchor], line.last()));
}

} // namespace

QPainterPath bandArea(const QVector<QPointF> &points, const PlotGeometry &geometry)
{
    if (points.isEmpty())
        return QPainterPath();
    const float left = geometry.left();
    const float zeroDbY = geometry.zeroDbY();
    const float top = geometry.top();
    const float bottom = float(geometry.bottomPx());
    auto clipped = [top, bottom](qreal y) { return y > bottom ? bottom : y < top ? top : y; };
    QPainterPath path;
    QPointF previous(-1, -1);
    for (const QPointF &pt : points) {
        if (previous.x() <= left) {
            if (pt.y() == zeroDbY) {
                path.moveTo(pt);
            } else {
                path.moveTo(left, zeroDbY);
                path.lineTo(pt.x(), clipped(pt.y()));
            }
            previous = pt;
            continue;
        }
        // The grid's blocks overlap by four points; only points further right are drawn.
        if (pt.x() <= previous.x())
            continue;
        path.lineTo(pt.x(), clipped(pt.y()));
        previous = pt;
    }
    if (points.last().y() != zeroDbY)
        path.lineTo(geometry.rightPx(), zeroDbY);
    return path;
}

QVector<QLineF> curveSegments(const QVector<QPointF> &points, const PlotGeometry &geometry)
{
    QVector<QLineF> segments;
    segments.reserve(points.size());
    const qreal left = geometry.left();
    const qreal right = geometry.rightPx();
    const qreal top = geometry.top();
    const qreal bottom = geometry.bottomPx();
    QPolygonF line;
    line.reserve(points.size() + 1);
    QPointF previous(-1, -1);
    bool pending = false;
    QPointF pendingPoint(0, bottom); // where the curve left the plot, on its edge
    for (const QPointF &pt : points) {
        if (previous.x() <= left) {
            if (pt.y() > bottom) {
                pendingPoint = QPointF(pt.x(), bottom);
                pending = true;
            } else if (pt.y() < top) {
                pendingPoint = QPointF(pt.x(), top);
                pending = true;
            } else {
                line.clear();
                if (pending)
                    line << pendingPoint;
                line << pt;
                previous = pt;
                pending = false;
            }
            continue;
        }
        if (pt.y() > top && pt.y() < bottom) {
            if (line.isEmpty() && pending) {
                line << pendingPoint;
                pending = false;
            } else {
                line << pt;
            }
            if (pt.x() >= right)
                break;
        } else {
            const qreal edge = pt.y() >= bottom ? bottom : top;
            pendingPoint = QPointF(pt.x(), edge);
            pending = true;
            if (!line.isEmpty()) {
                line << pendingPoint;
                appendSegments(line, &segments);
                line.clear();
            }
        }
    }
    if (!line.isEmpty())
        appendSegments(line, &segments);
    return segments;
}

} // namespace CurveOutlines
