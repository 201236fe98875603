#include "chartpainter.h"

#include "chartnumbers.h"
#include "chartstyle.h"
#include "curveoutlines.h"
#include "plotgeometry.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

using ChartNumbers::boundedCoordinate;
using ChartNumbers::truncToInt;

namespace {

constexpr int kOverlayMarginPx = 3; // around what a selection redraw paints: pen, antialiasing
constexpr float kHandleDropPx = 48.0f; // cut handles sit this far below the 0 dB line

// The union of rects[from, to), halves first: uniting a region with one rectangle at a
// time costs time in proportion to the region's size at every step.
QRegion unitedRegion(const QVector<QRect> &rects, int from, int to)
{
    if (to - from == 1)
        return QRegion(rects[from]);
    if (to <= from)
        return QRegion();
    const int middle = from + (to - from) / 2;
    return unitedRegion(rects, from, middle).united(unitedRegion(rects, middle, to));
}

// The edges a band area's path draws, without the edges that close its outlines: those run
// along the 0 dB line, where every band area ends.
void markDrawnEdges(DirtyColumns &columns, const QPainterPath &path)
{
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isLineTo())
            columns.addLine(QLineF(path.elementAt(i - 1), e));
    }
}

// The band shown with its own text and selected marker, -1 for none of this view's bands.
int selectedBandOf(const ChartScene &scene)
{
    return scene.selection >= 0 && scene.selection < scene.data.bandCount ? scene.selection : -1;
}

} // namespace

ChartPainter::ChartPainter()
    : infoFont(ChartStyle::font()), bannerFont(ChartStyle::font())
{
    bannerFont.setWeight(QFont::Bold);
}

void ChartPainter::setLayout(const PlotGeometry &geometry)
{
    infoFont.setPixelSize(qMax(1, truncToInt(3.0f * geometry.pixelsPerDb())));
    bannerFont.setPixelSize(qMax(1, truncToInt(20.0f * geometry.pixelsPerDb())));
    grid = geometry.gridPixmap();
    cacheStale = true;
}

// Starts the finished picture as a copy of base, in the buffer it already has.
void ChartPainter::beginShown(QPainter &p, const QPixmap &base)
{
    if (shown.size() != base.size() || !shown.isDetached())
        shown = QPixmap(base.size());
    p.begin(&shown);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(0, 0, base);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing);
}

QRegion ChartPainter::showGrid()
{
    QPainter p;
    beginShown(p, grid);
    shownSerial = -1;
    return QRegion(shown.rect());
}

QRegion ChartPainter::drawAll(const ChartScene &scene, const BandPoints &bandPoints,
                              const QVector<QPointF> &curve)
{
    if (scene.data.bandCount < 0)
        return showGrid();
    QPainter p;
    beginShown(p, grid);
    shownSerial = -1;
    for (int band = 0; band < scene.data.bandCount; ++band)
        fillBandArea(p, CurveOutlines::bandArea(bandPoints(band), scene.geometry));
    drawCurve(p, CurveOutlines::curveSegments(curve, scene.geometry));
    for (int band = 0; band < scene.data.bandCount; ++band)
        drawBandMarker(p, scene, band, false);
    drawCutHandle(p, scene, 0, false);
    drawCutHandle(p, scene, 1, false);
    if (scene.bypass)
        drawBypassBanner(p, scene);
    return QRegion(shown.rect());
}

void ChartPainter::rebuildCache(const ChartScene &scene, const BandPoints &bandPoints)
{
    if (!canDraw())
        return;
    cache = grid;
    cacheSelection = scene.selection;
    cacheStale = false;
    ++cacheSerial;
    if (scene.data.bandCount <= 0)
        return;
    QPainter p(&cache);
    for (int band = 0; band < scene.data.bandCount; ++band) {
        if (band != scene.selection)
            fillBandArea(p, CurveOutlines::bandArea(bandPoints(band), scene.geometry));
    }
}

QRegion ChartPainter::drawSelection(const ChartScene &scene, const BandPoints &bandPoints,
                                    const QVector<QPointF> &curve)
{
    if (scene.data.bandCount < 0)
        return showGrid();
    // The selection is shared by every view: another view may have changed it since this
    // cache was built.
    if (cacheStale || cacheSelection != scene.selection || cache.isNull())
        rebuildCache(scene, bandPoints);

    // Copying a whole picture costs half a millisecond at 1600 x 500 here, twice per step
    // counting the paint event. While the picture still stands on this cache, only what may
    // change is put back and painted again: what the last redraw painted over the cache, the
    // summed curve, and the strip between the band area's last and new edges. Inside both
    // areas the dither stays as it was.
    const bool incremental = shownSerial == cacheSerial && shown.size() == cache.size()
                             && shown.isDetached();
    const int width = cache.width();
    const int height = cache.height();
    const int band = selectedBandOf(scene);
    QPainterPath area;
    DirtyColumns areaEdges(width, height, kOverlayMarginPx);
    if (band >= 0) {
        area = CurveOutlines::bandArea(bandPoints(band), scene.geometry);
        markDrawnEdges(areaEdges, area);
    }
    const QVector<QLineF> segments = CurveOutlines::curveSegments(curve, scene.geometry);
    DirtyColumns curveCover(width, height, kOverlayMarginPx);
    for (const QLineF &segment : segments)
        curveCover.addLine(segment);

    QPainter p;
    QRegion changed;
    if (incremental) {
        // Old and new spans united column by column: the curve moves little in a step, and
        // a region of fewer rectangles is much cheaper to build and to paint.
        DirtyColumns areaChange = areaEdges;
        areaChange.unite(shownAreaEdges);
        DirtyColumns curveChange = curveCover;
        curveChange.unite(shownCurveCover);
        const QVector<QRect> rects = overlayRects + areaChange.rects() + curveChange.rects();
        changed = unitedRegion(rects, 0, rects.size());
        p.begin(&shown);
        // Outside what is put back, the band area is already there.
        p.setClipRegion(changed);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const QRect bounds = changed.boundingRect();
        p.drawPixmap(bounds, cache, bounds);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setRenderHint(QPainter::Antialiasing);
    } else {
        beginShown(p, cache);
    }
    fillBandArea(p, area);
    p.setClipping(false);
    drawCurve(p, segments);

    // The rest lies on top and is drawn whole: where it reaches beyond what was put back, it
    // falls on pixels the last redraw left as the cache with the band area.
    QVector<QRect> marks;
    const auto keep = [&marks](const QRect &r) {
        if (!r.isNull())
            marks.append(r);
    };
    for (int b = 0; b < scene.data.bandCount; ++b) {
        if (b != band)
            keep(drawBandMarker(p, scene, b, false));
    }
    // The selected handle lies on top of the other.
    const int topHandle = scene.selection == kLowCutItem ? 0 : 1;
    keep(drawCutHandle(p, scene, 1 - topHandle, false));
    keep(drawCutHandle(p, scene, topHandle, scene.selection == kLowCutItem || scene.selection == kHighCutItem));
    if (band >= 0)
        keep(drawBandMarker(p, scene, band, true));
    marks += drawSelectionInfo(p, scene);
    if (scene.bypass)
        keep(drawBypassBanner(p, scene));
    p.end();

    const QRect picture(0, 0, width, height);
    for (QRect &r : marks)
        r = r.adjusted(-kOverlayMarginPx, -kOverlayMarginPx, kOverlayMarginPx, kOverlayMarginPx) & picture;
    overlayRects = marks;
    shownAreaEdges = areaEdges;
    shownCurveCover = curveCover;
    shownSerial = cacheSerial;
    return incremental ? changed.united(unitedRegion(marks, 0, marks.size())) : QRegion(picture);
}

void ChartPainter::fillBandArea(QPainter &p, const QPainterPath &path) const
{
    if (path.isEmpty())
        return;
    // A dither pattern's edge gains nothing from antialiasing, and an antialiased fill of a
    // tall area costs a millisecond at 1600 x 500.
    const bool antialiased = p.testRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.fillPath(path, QBrush(g_bandAreaColour, Qt::Dense3Pattern));
    p.setRenderHint(QPainter::Antialiasing, antialiased);
}

void ChartPainter::drawCurve(QPainter &p, const QVector<QLineF> &segments) const
{
    p.setPen(ChartStyle::pen(g_curveColour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawLines(segments);
}

namespace {

QRect drawSprite(QPainter &p, const QPixmap &sprite, int x, int y)
{
    const int size = ChartSprites::kSize;
    const QRect at(x - size / 2, y - size / 2, size, size);
    p.drawPixmap(at.topLeft(), sprite);
    return at;
}

} // namespace

QRect ChartPainter::drawBandMarker(QPainter &p, const ChartScene &scene, int band, bool selected)
{
    const float x = scene.geometry.frequencyToX(float(truncToInt(scene.data.freqHz[band])));
    const float y = scene.geometry.gainToY(scene.data.gainDb[band]);
    if (!std::isfinite(x) || !std::isfinite(y))
        return QRect();
    const int cx = truncToInt(boundedCoordinate(x));
    const int cy = truncToInt(boundedCoordinate(y));
    drawnMarks.markers[band] = QRectF(cx - 10, cy - 10, 20, 20);
    return drawSprite(p, sprites.marker(band, selected), cx, cy);
}

QRect ChartPainter::drawCutHandle(QPainter &p, const ChartScene &scene, int which, bool selected)
{
    if (!(which == 0 ? scene.lowCutVisible : scene.highCutVisible))
        return QRect();
    const PlotGeometry &g = scene.geometry;
    const float x = g.frequencyToX(which == 0 ? scene.data.lowCutHz : scene.data.highCutHz);
    if (!std::isfinite(x))
        return QRect();
    const QPointF c(boundedCoordinate(x), g.top() + PlotGeometry::kGainMaxDb * g.pixelsPerDb() + kHandleDropPx);
    drawnMarks.cutHandles[which] = QRectF(c.x() - 10, c.y() - 10, 20, 20);
    return drawSprite(p, sprites.handle(which, selected), truncToInt(c.x()), truncToInt(c.y()));
}

QVector<QRect> ChartPainter::drawSelectionInfo(QPainter &p, const ChartScene &scene) const
{
    const int selection = scene.selection;
    const ChartData &data = scene.data;
    QString frequency;
    QString q;
    if (selection >= 0 && selection < kLowCutItem) {
        // Another view's band has no text here.
        if (selection >= data.bandCount)
            return {};
        frequency = QString::number(truncToInt(data.freqHz[selection]));
        q = QString::number(double(data.q[selection]), 'f', 1);
    } else if (selection == kLowCutItem && scene.lowCutVisible) {
        frequency = QString::number(truncToInt(data.lowCutHz));
    } else if (selection == kHighCutItem && scene.highCutVisible) {
        frequency = QString::number(truncToInt(data.highCutHz));
    } else {
        return {};
    }
    p.setFont(infoFont);
    p.setPen(ChartStyle::pen(Qt::white, 1));
    const QFontMetricsF metrics(infoFont);
    const PlotGeometry &g = scene.geometry;
    QVector<QRect> painted;
    const auto drawAt = [&](qreal x, const QString &text) {
        const QPointF base(x, g.infoTextPos().y());
        p.drawText(base, text);
        // The pixels the text covers; a box from the font's widest glyph would be several
        // times larger, and all of it put back and repainted at every step.
        painted.append(metrics.boundingRect(text).translated(base).toAlignedRect());
    };
    drawAt(g.left() + std::log(1.25f) * g.pixelsPerLn(), QStringLiteral("F:") + frequency);
    if (!q.isEmpty())
        drawAt(g.left() + std::log(6.0f) * g.pixelsPerLn(), QStringLiteral("Q:") + q);
    return painted;
}

QRect ChartPainter::drawBypassBanner(QPainter &p, const ChartScene &scene) const
{
    const QString text = QStringLiteral("EQ BYPASS");
    const QRectF plot = scene.geometry.plotRect();
    p.setFont(bannerFont);
    p.setPen(ChartStyle::pen(Qt::white, 1));
    p.drawText(plot, Qt::AlignCenter, text);
    // Glyphs of a large bold font may reach a little past their logical box.
    const qreal slack = bannerFont.pixelSize() / 8.0;
    return QFontMetricsF(bannerFont)
        .boundingRect(plot, Qt::AlignCenter, text)
        .adjusted(-slack, -slack, slack, slack)
        .toAlignedRect();
}
