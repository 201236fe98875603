#pragma once

#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QVector>

class PlotGeometry;

// The shapes the EQ curve's point lists are drawn as.
namespace CurveOutlines {

// A band's area between its points and the 0 dB line, its points kept within the plot's
// height. Empty for no points.
QPainterPath bandArea(const QVector<QPointF> &points, const PlotGeometry &geometry);

// The summed curve as straight segments, in pieces that end and restart on the plot's top
// or bottom edge where the curve leaves it.
QVector<QLineF> curveSegments(const QVector<QPointF> &points, const PlotGeometry &geometry);

} // namespace CurveOutlines
