#pragma once

#include "chartdata.h"
#include "chartmarks.h"
#include "chartsprites.h"
#include "dirtycolumns.h"

#include <QFont>
#include <QLineF>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QRegion>
#include <QVector>

#include <functional>

class PlotGeometry;
class QPainter;

// What one redraw of the EQ curve shows.
struct ChartScene {
    const ChartData &data;
    const PlotGeometry &geometry;
    int selection; // the shared selection: -1, a band (maybe another view's), 100 or 200
    bool bypass;
    bool lowCutVisible;
    bool highCutVisible;
};

// Draws the EQ curve's pictures: the grid, a cache of the bands' areas without the selected
// one, and the finished picture a paint event copies. A redraw of the selection puts back and
// paints again only what may have changed since the last one, and says where that is.
class ChartPainter
{
public:
    // The points of one band's own area, computed when asked for.
    using BandPoints = std::function<const QVector<QPointF> &(int band)>;

    ChartPainter();

    // A new size: a new grid, and every picture stands on it from the next redraw.
    void setLayout(const PlotGeometry &geometry);
    // Nothing to paint on before the first layout (hidden tabs at start-up).
    bool canDraw() const { return !grid.isNull(); }
    // The bands behind the selection changed: the cache is rebuilt at the next redraw.
    void invalidateCache() { cacheStale = true; }
    // One band's values changed; the cache holds every band but the one it was built for.
    void bandChanged(int band)
    {
        if (band != cacheSelection)
            cacheStale = true;
    }

    const QPixmap &picture() const { return shown; }
    const ChartMarks &marks() const { return drawnMarks; }

    // Everything without a selection. Returns the region that changed.
    QRegion drawAll(const ChartScene &scene, const BandPoints &bandPoints,
                    const QVector<QPointF> &curve);
    void rebuildCache(const ChartScene &scene, const BandPoints &bandPoints);
    // The picture with its selection; the cache is rebuilt first when it was made for
    // another selection or is stale. Returns the region that changed.
    QRegion drawSelection(const ChartScene &scene, const BandPoints &bandPoints,
                          const QVector<QPointF> &curve);

private:
    void beginShown(QPainter &p, const QPixmap &base);
    QRegion showGrid();
    void fillBandArea(QPainter &p, const QPainterPath &path) const;
    void drawCurve(QPainter &p, const QVector<QLineF> &segments) const;
    // Each returns the rectangle it painted, null when it painted nothing.
    QRect drawBandMarker(QPainter &p, const ChartScene &scene, int band, bool selected);
    QRect drawCutHandle(QPainter &p, const ChartScene &scene, int which, bool selected);
    QVector<QRect> drawSelectionInfo(QPainter &p, const ChartScene &scene) const;
    QRect drawBypassBanner(QPainter &p, const ChartScene &scene) const;

    ChartSprites sprites;
    ChartMarks drawnMarks;
    QFont infoFont;
    QFont bannerFont;
    QPixmap grid;
    QPixmap cache;
    QPixmap shown;

    // The selection the cache was built for; it is rebuilt whenever that differs or the
    // bands or the grid behind it changed.
    int cacheSelection = -1;
    bool cacheStale = true;
    int cacheSerial = 0;
    // The shown picture stands on the cache of this serial, with the selected band's area
    // (whose drawn edges lie in shownAreaEdges), the summed curve (in shownCurveCover) and
    // the marks in overlayRects painted over it; -1 after a full redraw.
    int shownSerial = -1;
    QVector<QRect> overlayRects;
    DirtyColumns shownAreaEdges;
    DirtyColumns shownCurveCover;
};
