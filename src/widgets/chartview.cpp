#include "chartview.h"

#include "dirtycolumns.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QResizeEvent>
#include <QTime>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>
#include <cstring>

int g_selectedBand = -1;
QColor g_curveColour = QColor(0, 255, 0, 255);
QColor g_bandAreaColour = QColor(255, 0, 0, 80);

int msecOfHour(const QTime &t)
{
    return t.minute() * 60000 + t.second() * 1000 + t.msec();
}

namespace {

using namespace EqResponse;

constexpr float kTopDb = 12.0f;      // the fixed top of the gain scale
constexpr float kMinHz = 20.0f;
constexpr float kMaxHz = 20000.0f;
constexpr float kEditGainLimitDb = 12.0f;
constexpr float kMaxQ = 15.0f;
constexpr float kWheelStepDb = 0.2f;
constexpr float kHandleDropPx = 48.0f; // cut handles sit this far below the 0 dB line
constexpr float kDbLimit = 1000.0f;    // keeps runaway responses finite
constexpr float kCoordinateLimit = 100000.0f;
constexpr int kOverlayMarginPx = 3; // around what a selection redraw paints: pen, antialiasing
const QColor kBackground(45, 45, 45);
const float kLn20 = std::log(20.0f);

const QColor kMarkerColours[kChartBands] = {
    {170, 0, 0},   {0, 85, 0},     {170, 0, 127},  {0, 0, 127},    {85, 0, 0},
    {85, 0, 255},  {170, 85, 0},   {170, 85, 127}, {255, 85, 0},   {0, 170, 127},
    {85, 170, 0},  {85, 170, 127}, {129, 129, 0},  {61, 91, 45},   {94, 62, 94},
    {130, 0, 0},   {0, 115, 0},    {140, 0, 157},  {0, 0, 157},    {115, 0, 0},
    {115, 0, 225}, {140, 35, 0},   {140, 35, 97},  {225, 55, 0},   {0, 140, 97},
    {55, 140, 0},  {55, 140, 97},  {99, 99, 0},    {31, 121, 65},  {114, 32, 94},
    {64, 92, 94},
};

QPen pen(const QColor &colour, qreal width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Truncates toward zero like a cast, but stays defined for NaN and huge values.
int truncToInt(float v)
{
    if (std::isnan(v))
        return 0;
    return int(qBound(-1.0e9f, v, 1.0e9f));
}

std::int16_t toInt16(float v)
{
    return std::int16_t(qBound(-32768, truncToInt(v), 32767));
}

float boundedCoordinate(float v)
{
    return qBound(-kCoordinateLimit, v, kCoordinateLimit);
}

// Within lo..hi; a NaN becomes lo.
float clampHz(float hz, float lo, float hi)
{
    if (hz > hi)
        return hi;
    return hz >= lo ? hz : lo;
}

QPoint roundedPos(const QPointF &p)
{
    return QPoint(int(std::floor(p.x() + 0.5)), int(std::floor(p.y() + 0.5)));
}

QFont chartFont()
{
    QFont font(QStringLiteral("Norasi"));
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

Chartview::Chartview(QWidget *parent)
    : QWidget(parent), data{}
{
    qRegisterMetaType<GEQ_Param>("GEQ_Param");
    // The paint event covers the whole rectangle, so Qt repaints nothing behind the view:
    // a drag step then costs the view's own paint only.
    setAttribute(Qt::WA_OpaquePaintEvent);
    data.bandCount = -1;
    resize(670, 210);
    for (int band = 0; band < kChartBands; ++band)
        bandColours[band] = kMarkerColours[band];
    setLowCutEnabled(true);
    setHighCutEnabled(true);
    markerFont = chartFont();
    markerFont.setPointSize(8);
    infoFont = chartFont();
    bannerFont = chartFont();
    bannerFont.setWeight(QFont::Bold);
}

// ---- state -------------------------------------------------------------------------------

void Chartview::setChannelData(ChartData d)
{
    data = d;
    data.bandCount = qBound(-1, int(data.bandCount), kChartBands);
    for (int band = 0; band < data.bandCount; ++band)
        data.freqHz[band] = clampHz(data.freqHz[band], float(freqMinHz), float(freqMaxHz));
    hitList.clear();
    cacheStale = true;
    redrawAll();
}

void Chartview::setCutSelectable(bool low, bool high)
{
    lowCutSelectable = low;
    highCutSelectable = high;
}

void Chartview::setBypass(bool on)
{
    bypassShown = on;
    g_selectedBand == -1 ? redrawAll() : redrawSelection();
}

void Chartview::setLowCutType(int type)
{
    data.lowCutType = type;
    setCutSections(type, 0);
    g_selectedBand == -1 ? redrawAll() : redrawSelection();
}

void Chartview::setHighCutType(int type)
{
    data.highCutType = type;
    setCutSections(type, 1);
    g_selectedBand == -1 ? redrawAll() : redrawSelection();
}

void Chartview::setCutSections(int type, int which)
{
    if (which == 0)
        sectionsForType(type, &lowCutQ);
    else if (which == 1)
        sectionsForType(type, &highCutQ);
}

void Chartview::setCutFrequency(int which, int hz)
{
    if (which == 0)
        data.lowCutHz = float(qBound(lowCutRangeMinHz, hz, lowCutRangeMaxHz));
    else if (which == 1)
        data.highCutHz = float(qBound(highCutRangeMinHz, hz, highCutRangeMaxHz));
}

void Chartview::setPaintEnabled(bool on)
{
    paintEnabled = on;
    if (!on)
        return;
    g_selectedBand = -1;
    if (layoutWidth >= 0)
        redrawAll();
}

void Chartview::selectBand(int band)
{
    g_selectedBand = band;
    if (!paintEnabled)
        return;
    if (band == -1) {
        redrawAll();
        return;
    }
    rebuildCache();
    redrawSelection();
}

void Chartview::setSelectedFrequency(float hz)
{
    const int band = selectedBandHere();
    if (band < 0)
        return;
    if (!graphicMode)
        setBandFrequency(band, truncToInt(hz));
    redrawSelection();
}

void Chartview::setSelectedQ(float q)
{
    const int band = selectedBandHere();
    if (band < 0)
        return;
    data.q[band] = q;
    redrawSelection();
}

void Chartview::setSelectedGain(float db)
{
    const int band = selectedBandHere();
    if (band < 0)
        return;
    data.gainDb[band] = db;
    redrawSelection();
}

int Chartview::setBandFrequency(int band, int hz)
{
    if (bandZeroCapMode == 1 && band == 0 && hz > 1000)
        hz = 1000;
    if (bandThreeFloorMode == 4 && band == 3 && hz < 4000)
        hz = 4000;
    if (isBand(band)) {
        data.freqHz[band] = float(hz > freqMaxHz ? freqMaxHz : hz < freqMinHz ? freqMinHz : hz);
        if (band != cacheSelection)
            cacheStale = true;
    }
    return hz;
}

void Chartview::setBandFrequencyUnlessGraphic(int band, int hz)
{
    if (!graphicMode)
        setBandFrequency(band, hz);
}

void Chartview::setFrequencyRange(int minHz, int maxHz)
{
    if (minHz < 20) {
        freqMinHz = 20;
    } else if (maxHz > 20000) {
        freqMaxHz = 20000;
    } else {
        freqMinHz = minHz;
        freqMaxHz = maxHz;
    }
}

void Chartview::setLowCutRange(int minHz, int maxHz)
{
    if (minHz < freqMinHz) {
        lowCutRangeMinHz = freqMinHz;
    } else if (maxHz > freqMaxHz) {
        lowCutRangeMaxHz = freqMaxHz;
    } else {
        lowCutRangeMinHz = minHz;
        lowCutRangeMaxHz = maxHz;
    }
}

void Chartview::setHighCutRange(int minHz, int maxHz)
{
    if (minHz < freqMinHz) {
        highCutRangeMinHz = freqMinHz;
    } else if (maxHz > freqMaxHz) {
        highCutRangeMaxHz = freqMaxHz;
    } else {
        highCutRangeMinHz = minHz;
        highCutRangeMaxHz = maxHz;
    }
}

int Chartview::bandShape(int band) const
{
    return band >= 0 && band < kChartBands ? data.bandShape[band] : 0;
}

void Chartview::setBandShape(int band, int shape)
{
    if (band < 0 || band > 4)
        return;
    data.bandShape[band] = shape;
    cacheStale = true;
    g_selectedBand == -1 ? redrawAll() : redrawSelection();
}

void Chartview::setLowCutEnabled(bool on)
{
    // On, the sections come back from the type at the next full redraw.
    if (!on)
        lowCutQ = {};
}

void Chartview::setHighCutEnabled(bool on)
{
    if (!on)
        highCutQ = {};
}

void Chartview::computeBandCurveIfValid(int band)
{
    if (isBand(band))
        computeBandCurve(band);
}

QRectF Chartview::markerRect(int band) const
{
    return band >= 0 && band < kChartBands ? markerRects[band] : QRectF();
}

QRectF Chartview::cutHandleRect(int which) const
{
    return which == 0 || which == 1 ? cutHandleRects[which] : QRectF();
}

int Chartview::selectedBandHere() const
{
    return isBand(g_selectedBand) ? g_selectedBand : -1;
}

// ---- mapping -----------------------------------------------------------------------------

float Chartview::frequencyToX(float hz) const
{
    return plotLeft + (std::log(hz) - kLn20) * pixelsPerLn;
}

float Chartview::xToFrequency(float x) const
{
    // The base is 2.71828, a hair below e: the right edge maps to 19999.87 Hz.
    return float(std::pow(2.71828, double((x - plotLeft) / pixelsPerLn + kLn20)));
}

QPointF Chartview::pointFor(float hz, float db) const
{
    return QPointF(frequencyToX(hz), plotTop + (kTopDb - db) * pixelsPerDb);
}

float Chartview::gainAt(float y) const
{
    return kTopDb - (y - plotTop) / pixelsPerDb;
}

int Chartview::cutPositionPermille(int which) const
{
    if ((which != 0 && which != 1) || plotWidth <= 0)
        return 0;
    const float hz = which == 0 ? data.lowCutHz : data.highCutHz;
    return truncToInt((std::log(hz) - kLn20) * pixelsPerLn / (plotWidth / 1000.0f));
}

int Chartview::setCutPosition(int which, int permille)
{
    if (g_selectedBand < kLowCutItem || g_selectedBand > kHighCutItem)
        return 0;
    int hz;
    if (permille == 0)
        hz = 20;
    else if (permille == 1000)
        hz = 20000;
    else
        hz = truncToInt(xToFrequency(plotLeft + plotWidth * float(permille) / 1000.0f));
    setCutFrequency(which, hz);
    const int result = which == 0 ? truncToInt(data.lowCutHz)
                       : which == 1 ? truncToInt(data.highCutHz) : 0;
    redrawSelection();
    return result;
}

void Chartview::moveSelectedCut(int which, int hz)
{
    if (g_selectedBand < kLowCutItem || g_selectedBand > kHighCutItem)
        return;
    setCutFrequency(which, hz);
    redrawSelection();
}

void Chartview::setCutFromX(int which, int x)
{
    if (g_selectedBand < kLowCutItem || g_selectedBand > kHighCutItem)
        return;
    const float current = which == 0 ? data.lowCutHz : which == 1 ? data.highCutHz : 0.0f;
    if (x <= plotLeft) {
        if (current != kMinHz)
            setCutFrequency(which, 20);
    } else if (x >= plotLeft + plotWidth) {
        if (current != kMaxHz)
            setCutFrequency(which, 20000);
    } else {
        setCutFrequency(which, truncToInt(xToFrequency(float(x))));
    }
    redrawSelection();
}

// ---- layout ------------------------------------------------------------------------------

void Chartview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutWidth = float(event->size().width());
    layoutHeight = float(event->size().height());
    updateLayout();
    redrawAll();
    if (g_selectedBand != -1)
        selectBand(g_selectedBand);
    emit sizeChange();
}

void Chartview::updateLayout()
{
    plotLeft = leftMargin + 5;
    plotTop = topMargin + 5;
    plotWidth = layoutWidth - leftMargin - rightMargin - 10;
    plotHeight = layoutHeight - topMargin - bottomMargin - 10;
    plotRight = truncToInt(plotLeft + plotWidth);
    pixelsPerDb = plotHeight / float(std::abs(gainMaxDb) + std::abs(gainMinDb));
    pixelsPerLn = plotWidth / 3.0f / std::log(10.0f);
    zeroDbY = plotTop + 12.0f * pixelsPerDb;
    infoTextPos.setY(plotTop + 33.0f * pixelsPerDb); // the -21 dB level
    infoFont.setPixelSize(qMax(1, truncToInt(3.0f * pixelsPerDb)));
    bannerFont.setPixelSize(qMax(1, truncToInt(20.0f * pixelsPerDb)));
    paintGrid();
    cacheStale = true;
    emit RangeChange();
}

void Chartview::paintGrid()
{
    QPixmap pixmap(truncToInt(layoutWidth), truncToInt(layoutHeight));
    if (pixmap.isNull()) {
        gridPixmap = QPixmap();
        return;
    }
    pixmap.fill(kBackground);
    QPainter p(&pixmap);
    QFont font = chartFont();
    font.setPointSize(labelFontSize);
    p.setFont(font);
    const QColor gridColour(255, 255, 255, 100);
    const int lineLeft = truncToInt(plotLeft);
    const int lineRight = truncToInt(plotLeft + plotWidth);

    float offset = 0;
    for (int db = gainMaxDb; db >= gainMinDb; db -= 3) {
        const float y = plotTop + offset;
        const bool labelled = db % 6 == 0;
        const bool white = db == 0 || db == gainMaxDb || db == gainMinDb;
        if (labelled) {
            p.setPen(pen(Qt::white, 1));
            p.drawText(QRectF(plotLeft - labelBoxWidth, y - labelFontSize, labelBoxWidth,
                              2 * labelFontSize),
                       Qt::AlignHCenter, QString::number(db));
        }
        p.setPen(pen(white ? QColor(Qt::white) : gridColour, 0.8));
        p.drawLine(lineLeft, truncToInt(y), lineRight, truncToInt(y));
        if (db - 3 >= gainMinDb)
            offset += 3 * pixelsPerDb;
    }

    const int labelBase = truncToInt(plotTop + offset + 2 * labelFontSize + 2);
    p.setPen(pen(Qt::white, 1));
    p.drawText(QPoint(truncToInt(plotLeft - 5), labelBase), QStringLiteral("20"));
    p.setPen(pen(Qt::white, 0.8));
    p.drawLine(QPointF(plotLeft, plotTop), QPointF(plotLeft, plotTop + offset));
    plotBottom = truncToInt(plotTop + offset);

    QVector<int> lines;
    for (int hz = 30; hz <= 90; hz += 10)
        lines << hz;
    lines << 100;
    for (int hz = 200; hz <= 1000; hz += 100)
        lines << hz;
    for (int hz = 1000; hz <= 10000; hz += 1000)
        lines << hz;
    lines << 10000 << 20000;
    for (int hz : lines) {
        const int u = truncToInt((std::log(float(hz)) - kLn20) * pixelsPerLn);
        QString label;
        if (hz == 50 || hz == 100 || hz == 200 || hz == 500 || hz == 1000)
            label = QString::number(double(hz), 'g', 6);
        else if (hz == 2000 || hz == 5000 || hz == 10000 || hz == 20000)
            label = QString::number(hz / 1000) + QLatin1Char('k');
        if (!label.isEmpty()) {
            p.setPen(pen(Qt::white, 1));
            p.drawText(QPoint(truncToInt(plotLeft + u - labelFontSize), labelBase), label);
        }
        const bool rightEdge = hz == 20000;
        const int x = truncToInt(rightEdge ? plotLeft + plotWidth : plotLeft + u);
        p.setPen(pen(rightEdge ? QColor(Qt::white) : gridColour, 0.8));
        p.drawLine(x, truncToInt(plotTop), x, truncToInt(plotTop + offset));
    }
    p.end();
    gridPixmap = pixmap;
}

// What the picture does not cover (before the first redraw, or after a resize while painting
// is off) gets the plot's background, so that every pixel is painted.
void Chartview::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect picture = shownPixmap.rect();
    // The painter is clipped to the event's region: one copy of its bounding rectangle
    // writes only that, without a call per rectangle of a region a drag step makes ragged.
    const QRect shown = event->rect() & picture;
    if (!shown.isEmpty())
        p.drawPixmap(shown, shownPixmap, shown);
    if (!picture.contains(event->rect())) {
        for (const QRect &r : event->region().subtracted(picture))
            p.fillRect(r, kBackground);
    }
}

// ---- response ----------------------------------------------------------------------------

namespace {

// One response point in pixels, or false when the response is not a number.
bool mapPoint(float lnHz, float db, float left, float top, float perLn, float perDb,
              QPointF *point)
{
    if (std::isnan(db))
        return false;
    db = qBound(-kDbLimit, db, kDbLimit);
    *point = QPointF(left + (lnHz - kLn20) * perLn, top + (kTopDb - db) * perDb);
    return true;
}

} // namespace

void Chartview::computeBandCurve(int band)
{
    bandPoints.clear();
    if (band < 0 || band >= kChartBands)
        return;
    const Shape shape = shapeOf(band, data.bandShape[band]);
    const float f0 = data.freqHz[band];
    const float a = amplitude(data.gainDb[band]);
    const float q = data.q[band];
    QPointF point;
    for (const GridPoint &g : bandGrid()) {
        if (mapPoint(g.lnHz, bandDb(shape, g.hz, f0, a, q), plotLeft, plotTop, pixelsPerLn,
                     pixelsPerDb, &point))
            bandPoints.append(point);
    }
}

namespace {

struct BandFactor {
    Shape shape;
    float f0, a, q;
};
static_assert(sizeof(BandFactor) == 16, "BandFactor is compared byte by byte");

} // namespace

void Chartview::computeResponseCurve()
{
    curvePoints.clear();
    BandFactor bands[kChartBands];
    const int count = qBound(0, int(data.bandCount), kChartBands);
    for (int b = 0; b < count; ++b)
        bands[b] = {shapeOf(b, data.bandShape[b]), data.freqHz[b], amplitude(data.gainDb[b]),
                    data.q[b]};
    // The bands and the cut sections are in series: their dB add up to the dB of the
    // product of their power ratios, one logarithm per point instead of one per filter.
    // A drag or wheel step changes the selected band alone: the factors of the others are
    // kept, in the order of the product, so that every point comes out to the same bit.
    const QVector<GridPoint> &grid = curveGrid();
    const int edited = selectedBandHere();
    const int later = count - edited - 1;
    if (edited >= 0) {
        QByteArray key(reinterpret_cast<const char *>(bands), int(sizeof(BandFactor)) * count);
        std::memset(key.data() + sizeof(BandFactor) * edited, 0, sizeof(BandFactor));
        key.append(reinterpret_cast<const char *>(&edited), sizeof edited);
        for (const float v : {data.lowCutHz, data.highCutHz})
            key.append(reinterpret_cast<const char *>(&v), sizeof v);
        key.append(reinterpret_cast<const char *>(lowCutQ.data()), int(sizeof(float) * lowCutQ.size()));
        key.append(reinterpret_cast<const char *>(highCutQ.data()), int(sizeof(float) * highCutQ.size()));
        if (key != responseFactorsKey) {
            responseFactorsKey = key;
            powerBefore.resize(grid.size());
            powerAfter.resize(grid.size() * later);
            float *after = powerAfter.data();
            for (int i = 0; i < grid.size(); ++i) {
                const float hz = grid[i].hz;
                double power = cutPower(hz, data.lowCutHz, lowCutQ, data.highCutHz, highCutQ);
                for (int b = 0; b < edited; ++b)
                    power *= bandPower(bands[b].shape, hz, bands[b].f0, bands[b].a, bands[b].q);
                powerBefore[i] = power;
                for (int b = edited + 1; b < count; ++b)
                    *after++ = bandPower(bands[b].shape, hz, bands[b].f0, bands[b].a, bands[b].q);
            }
        }
    }
    const BandFactor &e = bands[qMax(0, edited)];
    const float *after = powerAfter.constData();
    QPointF point;
    for (int i = 0; i < grid.size(); ++i) {
        const GridPoint &g = grid[i];
        double power;
        if (edited >= 0) {
            power = powerBefore[i] * bandPower(e.shape, g.hz, e.f0, e.a, e.q);
            for (int k = 0; k < later; ++k)
                power *= *after++;
        } else {
            power = cutPower(g.hz, data.lowCutHz, lowCutQ, data.highCutHz, highCutQ);
            for (int b = 0; b < count; ++b)
                power *= bandPower(bands[b].shape, g.hz, bands[b].f0, bands[b].a, bands[b].q);
        }
        if (mapPoint(g.lnHz, float(powerDb(power)), plotLeft, plotTop, pixelsPerLn, pixelsPerDb,
                     &point))
            curvePoints.append(point);
    }
}

// ---- redraws -----------------------------------------------------------------------------

bool Chartview::canDraw() const
{
    // Nothing to paint on before the first resize (hidden tabs at start-up).
    return !gridPixmap.isNull();
}

void Chartview::redrawAll()
{
    if (!paintEnabled)
        return;
    setCutSections(data.lowCutType, 0);
    setCutSections(data.highCutType, 1);
    if (!canDraw())
        return;
    QPainter p;
    beginShown(p, gridPixmap);
    shownSerial = -1;
    if (data.bandCount >= 0) {
        for (int band = 0; band < data.bandCount; ++band) {
            computeBandCurve(band);
            drawBandArea(p);
        }
        computeResponseCurve();
        drawResponseCurve(p);
        for (int band = 0; band < data.bandCount; ++band)
            drawBandMarker(p, band, false);
        drawCutHandle(p, 0, false);
        drawCutHandle(p, 1, false);
        if (bypassShown)
            drawBypassBanner(p);
    }
    p.end();
    update();
}

namespace {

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

} // namespace

// Starts the finished picture as a copy of base, in the buffer it already has.
void Chartview::beginShown(QPainter &p, const QPixmap &base)
{
    if (shownPixmap.size() != base.size() || !shownPixmap.isDetached())
        shownPixmap = QPixmap(base.size());
    p.begin(&shownPixmap);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(0, 0, base);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing);
}

void Chartview::rebuildCache()
{
    if (!canDraw())
        return;
    cachePixmap = gridPixmap;
    cacheSelection = g_selectedBand;
    cacheStale = false;
    ++cacheSerial;
    if (data.bandCount <= 0)
        return;
    QPainter p(&cachePixmap);
    for (int band = 0; band < data.bandCount; ++band) {
        if (band == g_selectedBand)
            continue;
        computeBandCurve(band);
        drawBandArea(p);
    }
}

void Chartview::redrawSelection()
{
    if (!paintEnabled || !canDraw())
        return;
    if (data.bandCount < 0) {
        QPainter p;
        beginShown(p, gridPixmap);
        shownSerial = -1;
        p.end();
        update();
        return;
    }
    // The selection is shared by every view: another view may have changed it since this
    // cache was built.
    if (cacheStale || cacheSelection != g_selectedBand || cachePixmap.isNull())
        rebuildCache();

    // Copying a whole picture costs half a millisecond at 1600 x 500 here, twice per step
    // counting the paint event. While the picture still stands on this cache, only what may
    // change is put back and painted again: what the last redraw painted over the cache, the
    // summed curve, and the strip between the band area's last and new edges. Inside both
    // areas the dither stays as it was.
    const bool incremental = shownSerial == cacheSerial && shownPixmap.size() == cachePixmap.size()
                             && shownPixmap.isDetached();
    const int width = cachePixmap.width();
    const int height = cachePixmap.height();
    const int band = selectedBandHere();
    QPainterPath area;
    DirtyColumns areaEdges(width, height, kOverlayMarginPx);
    if (band >= 0) {
        computeBandCurve(band);
        area = bandAreaPath();
        markDrawnEdges(areaEdges, area);
    }
    computeResponseCurve();
    const QVector<QLineF> curve = responseSegments();
    DirtyColumns curveCover(width, height, kOverlayMarginPx);
    for (const QLineF &segment : curve)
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
        p.begin(&shownPixmap);
        // Outside what is put back, the band area is already there.
        p.setClipRegion(changed);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const QRect bounds = changed.boundingRect();
        p.drawPixmap(bounds, cachePixmap, bounds);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setRenderHint(QPainter::Antialiasing);
    } else {
        beginShown(p, cachePixmap);
    }
    fillBandArea(p, area);
    p.setClipping(false);
    drawCurveSegments(p, curve);

    // The rest lies on top and is drawn whole: where it reaches beyond what was put back, it
    // falls on pixels the last redraw left as the cache with the band area.
    QVector<QRect> markRects;
    overlay = &markRects;
    for (int b = 0; b < data.bandCount; ++b) {
        if (b != band)
            drawBandMarker(p, b, false);
    }
    if (g_selectedBand == kLowCutItem) {
        drawCutHandle(p, 1, false);
        drawCutHandle(p, 0, true);
    } else if (g_selectedBand == kHighCutItem) {
        drawCutHandle(p, 0, false);
        drawCutHandle(p, 1, true);
    } else {
        drawCutHandle(p, 0, false);
        drawCutHandle(p, 1, false);
    }
    if (band >= 0)
        drawBandMarker(p, band, true);
    drawSelectionInfo(p);
    if (bypassShown)
        drawBypassBanner(p);
    p.end();
    overlay = nullptr;

    const QRect picture(0, 0, width, height);
    for (QRect &r : markRects)
        r = r.adjusted(-kOverlayMarginPx, -kOverlayMarginPx, kOverlayMarginPx, kOverlayMarginPx) & picture;
    overlayRects = markRects;
    shownAreaEdges = areaEdges;
    shownCurveCover = curveCover;
    shownSerial = cacheSerial;
    if (incremental)
        update(changed.united(unitedRegion(markRects, 0, markRects.size())));
    else
        update();
}

// ---- elements ----------------------------------------------------------------------------

void Chartview::drawBandArea(QPainter &p) const
{
    fillBandArea(p, bandAreaPath());
}

QPainterPath Chartview::bandAreaPath() const
{
    if (bandPoints.isEmpty())
        return QPainterPath();
    const float top = plotTop;
    const float bottom = float(plotBottom);
    auto clipped = [top, bottom](qreal y) { return y > bottom ? bottom : y < top ? top : y; };
    QPainterPath path;
    QPointF previous(-1, -1);
    for (const QPointF &pt : bandPoints) {
        if (previous.x() <= plotLeft) {
            if (pt.y() == zeroDbY) {
                path.moveTo(pt);
            } else {
                path.moveTo(plotLeft, zeroDbY);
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
    if (bandPoints.last().y() != zeroDbY)
        path.lineTo(plotRight, zeroDbY);
    return path;
}

void Chartview::fillBandArea(QPainter &p, const QPainterPath &path) const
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

void Chartview::drawResponseCurve(QPainter &p) const
{
    drawCurveSegments(p, responseSegments());
}

void Chartview::drawCurveSegments(QPainter &p, const QVector<QLineF> &segments) const
{
    p.setPen(pen(g_curveColour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawLines(segments);
}

// The summed curve as straight segments, in pieces that end and restart on the plot's top
// or bottom edge where the curve leaves it.
QVector<QLineF> Chartview::responseSegments() const
{
    QVector<QLineF> segments;
    segments.reserve(curvePoints.size());
    const qreal top = plotTop;
    const qreal bottom = plotBottom;
    QPolygonF line;
    line.reserve(curvePoints.size() + 1);
    QPointF previous(-1, -1);
    bool pending = false;
    QPointF pendingPoint(0, bottom); // where the curve left the plot, on its edge
    for (const QPointF &pt : curvePoints) {
        if (previous.x() <= plotLeft) {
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
            if (pt.x() >= plotRight)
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

namespace {

constexpr int kSpriteSize = 24;
constexpr int kRingWidth = 2;

// A marker or handle drawn once around the centre of a 24-pixel square: the selection
// ring (green on black, 22 pixels) behind a 16-pixel disc with a white rim.
QPixmap makeSprite(const QBrush &disc, bool selected, const QString &label, const QFont &font)
{
    QPixmap sprite(kSpriteSize, kSpriteSize);
    sprite.fill(Qt::transparent);
    QPainter p(&sprite);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal c = kSpriteSize / 2;
    if (selected) {
        p.setPen(pen(Qt::green, kRingWidth));
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(c - 11, c - 11, 22, 22));
    }
    const QRectF rect(c - 8, c - 8, 16, 16);
    p.setPen(pen(Qt::white, 1));
    p.setBrush(disc);
    p.drawEllipse(rect);
    if (!label.isEmpty()) {
        p.setFont(font);
        p.drawText(rect, Qt::AlignHCenter, label);
    }
    return sprite;
}

} // namespace

// Markers and handles come from sprites: drawing their discs, gradients and numbers
// afresh cost a third of a drag step.
const QPixmap &Chartview::markerSprite(int band, bool selected)
{
    QPixmap &sprite = markerSprites[band][selected];
    if (sprite.isNull())
        sprite = makeSprite(bandColours[band], selected, QString::number(band + 1), markerFont);
    return sprite;
}

const QPixmap &Chartview::handleSprite(int which, bool selected)
{
    QPixmap &sprite = handleSprites[which][selected];
    if (sprite.isNull()) {
        const qreal c = kSpriteSize / 2;
        QRadialGradient gradient(QPointF(c, c), 8);
        gradient.setColorAt(0, Qt::white);
        gradient.setColorAt(0.895735, which == 0 ? Qt::red : Qt::green);
        gradient.setColorAt(1, QColor(0, 0, 0, 0));
        sprite = makeSprite(gradient, selected, QString(), markerFont);
    }
    return sprite;
}

void Chartview::drawSprite(QPainter &p, const QPixmap &sprite, int x, int y) const
{
    const QRect at(x - kSpriteSize / 2, y - kSpriteSize / 2, kSpriteSize, kSpriteSize);
    p.drawPixmap(at.topLeft(), sprite);
    if (overlay)
        overlay->append(at);
}

void Chartview::drawBandMarker(QPainter &p, int band, bool selected)
{
    const float x = frequencyToX(float(truncToInt(data.freqHz[band])));
    const float y = plotTop + (kTopDb - data.gainDb[band]) * pixelsPerDb;
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    const int cx = truncToInt(boundedCoordinate(x));
    const int cy = truncToInt(boundedCoordinate(y));
    markerRects[band] = QRectF(cx - 10, cy - 10, 20, 20);
    drawSprite(p, markerSprite(band, selected), cx, cy);
}

void Chartview::drawCutHandle(QPainter &p, int which, bool selected)
{
    if (!(which == 0 ? lowCutVisible : highCutVisible))
        return;
    const float x = frequencyToX(which == 0 ? data.lowCutHz : data.highCutHz);
    if (!std::isfinite(x))
        return;
    const QPointF c(boundedCoordinate(x), plotTop + gainMaxDb * pixelsPerDb + kHandleDropPx);
    cutHandleRects[which] = QRectF(c.x() - 10, c.y() - 10, 20, 20);
    drawSprite(p, handleSprite(which, selected), truncToInt(c.x()), truncToInt(c.y()));
}

void Chartview::drawSelectionInfo(QPainter &p) const
{
    const int selection = g_selectedBand;
    QString frequency;
    QString q;
    if (selection >= 0 && selection < kLowCutItem) {
        // Another view's band has no text here.
        if (!isBand(selection))
            return;
        frequency = QString::number(truncToInt(data.freqHz[selection]));
        q = QString::number(double(data.q[selection]), 'f', 1);
    } else if (selection == kLowCutItem && lowCutVisible) {
        frequency = QString::number(truncToInt(data.lowCutHz));
    } else if (selection == kHighCutItem && highCutVisible) {
        frequency = QString::number(truncToInt(data.highCutHz));
    } else {
        return;
    }
    p.setFont(infoFont);
    p.setPen(pen(Qt::white, 1));
    const QFontMetricsF metrics(infoFont);
    const auto drawAt = [&](qreal x, const QString &text) {
        const QPointF base(x, infoTextPos.y());
        p.drawText(base, text);
        // The pixels the text covers; a box from the font's widest glyph would be several
        // times larger, and all of it put back and repainted at every step.
        if (overlay)
            overlay->append(metrics.boundingRect(text).translated(base).toAlignedRect());
    };
    drawAt(plotLeft + std::log(1.25f) * pixelsPerLn, QStringLiteral("F:") + frequency);
    if (!q.isEmpty())
        drawAt(plotLeft + std::log(6.0f) * pixelsPerLn, QStringLiteral("Q:") + q);
}

void Chartview::drawBypassBanner(QPainter &p) const
{
    const QString text = QStringLiteral("EQ BYPASS");
    p.setFont(bannerFont);
    p.setPen(pen(Qt::white, 1));
    p.drawText(plotRect(), Qt::AlignCenter, text);
    // Glyphs of a large bold font may reach a little past their logical box.
    const qreal slack = bannerFont.pixelSize() / 8.0;
    if (overlay)
        overlay->append(QFontMetricsF(bannerFont)
                            .boundingRect(plotRect(), Qt::AlignCenter, text)
                            .adjusted(-slack, -slack, slack, slack)
                            .toAlignedRect());
}

// ---- editing -----------------------------------------------------------------------------

void Chartview::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = roundedPos(event->localPos());
    pressed = true;
    pressX = pos.x();

    // Repeated presses inside the last hit area offer the next item lying there.
    int picked = -1;
    bool fromList = false;
    while (!hitList.isEmpty() && hitArea.contains(pos)) {
        const int item = hitList.takeLast();
        if (isPickable(item)) {
            picked = item;
            fromList = true;
            break;
        }
    }
    if (!fromList)
        picked = hitTest(pos);
    g_selectedBand = picked;
    rebuildCache();
    emit selectChang(g_selectedBand);

    if (g_selectedBand == -1) {
        redrawAll();
        dragging = false;
        setFocus(Qt::OtherFocusReason);
    } else {
        if (isBand(g_selectedBand))
            pressQ = data.q[g_selectedBand];
        dragging = true;
        redrawSelection();
    }
}

bool Chartview::isPickable(int item) const
{
    return isBand(item) || (item == kLowCutItem && lowCutSelectable)
           || (item == kHighCutItem && highCutSelectable);
}

int Chartview::hitTest(const QPointF &point)
{
    hitList.clear();
    if (hitArea.width() > 0 && hitArea.height() > 0)
        hitArea.setWidth(0);
    for (int band = 0; band < data.bandCount; ++band) {
        if (markerRects[band].contains(point)) {
            hitList.append(band);
            extendHitArea(markerRects[band]);
        }
    }
    if (lowCutSelectable && cutHandleRects[0].contains(point)) {
        hitList.append(kLowCutItem);
        extendHitArea(cutHandleRects[0]);
    }
    if (highCutSelectable && cutHandleRects[1].contains(point)) {
        hitList.append(kHighCutItem);
        extendHitArea(cutHandleRects[1]);
    }
    return hitList.isEmpty() ? -1 : hitList.takeLast();
}

void Chartview::extendHitArea(const QRectF &r)
{
    if (hitArea.width() <= 0 || hitArea.height() <= 0)
        hitArea = r;
    else if (r.left() < hitArea.left())
        hitArea.setLeft(r.left());
    else if (r.top() < hitArea.top())
        hitArea.setTop(r.top());
    else if (r.right() > hitArea.right())
        hitArea.setRight(r.right());
    else if (r.bottom() > hitArea.bottom())
        hitArea.setBottom(r.bottom());
}

void Chartview::mouseReleaseEvent(QMouseEvent *)
{
    pressed = false;
}

void Chartview::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed || !dragging || g_selectedBand == -1)
        return;
    const QPoint pos = roundedPos(event->localPos());
    const int item = g_selectedBand;
    if (event->buttons() == Qt::LeftButton) {
        if (item < kLowCutItem)
            dragBand(item, pos);
        else if (item == kLowCutItem || item == kHighCutItem)
            dragCut(item, pos.x());
    } else if (event->buttons() == Qt::RightButton && !graphicMode) {
        dragQ(item, pos.x());
    }
}

void Chartview::dragBand(int band, const QPoint &pos)
{
    if (!isBand(band))
        return;
    const float gain = gainAt(float(pos.y()));
    if (!graphicMode) {
        if (pos.x() <= plotLeft)
            setBandFrequency(band, 20);
        else if (pos.x() >= plotLeft + plotWidth)
            setBandFrequency(band, 20000);
        else
            setBandFrequency(band, truncToInt(xToFrequency(float(pos.x()))));
    }
    data.gainDb[band] = qBound(-kEditGainLimitDb, gain, kEditGainLimitDb);
    redrawSelection();
    emit valueChange(bandParam(band));
}

// A handle's new corner: it may not pass the other handle, and never leaves its own drag
// limits (the microphone's low cut must not follow an unused high cut up to 20 kHz).
int Chartview::cutDragTarget(int item, int hz) const
{
    if (item == kLowCutItem)
        return qBound(lowCutMinHz, qMin(hz, truncToInt(data.highCutHz)), lowCutMaxHz);
    return qBound(highCutMinHz, qMax(hz, truncToInt(data.lowCutHz)), highCutMaxHz);
}

void Chartview::dragCut(int item, int x)
{
    const bool low = item == kLowCutItem;
    const float corner = low ? data.lowCutHz : data.highCutHz;
    const float minHz = float(low ? lowCutMinHz : highCutMinHz);
    const float maxHz = float(low ? lowCutMaxHz : highCutMaxHz);
    int target;
    if (x <= plotLeft) {
        if (data.lowCutHz == data.highCutHz || corner == minHz || corner == kMinHz)
            return;
        target = 20;
    } else if (x >= plotLeft + plotWidth) {
        if (data.lowCutHz == data.highCutHz || corner == maxHz || corner == kMaxHz)
            return;
        target = 20000;
    } else {
        target = truncToInt(xToFrequency(float(x)));
    }
    setCutFrequency(low ? 0 : 1, cutDragTarget(item, target));
    redrawSelection();
    emit valueChange(cutParam(item));
}

void Chartview::dragQ(int band, int x)
{
    // A right drag on a cut handle has no Q to change.
    if (!isBand(band))
        return;
    const int dx = x - pressX;
    if (std::abs(dx) >= 2) {
        // Rounded, not truncated: 0.7 + 0.2 is 8.999.../10 in binary and must give 0.9.
        const float q = std::round((pressQ + float(dx) / 10.0f) * 10.0f) / 10.0f;
        data.q[band] = q >= 0.3f ? qMin(q, kMaxQ) : 0.3f;
    }
    redrawSelection();
    emit valueChange(bandParam(band));
}

void Chartview::wheelEvent(QWheelEvent *event)
{
    // Left unaccepted so that the wheel also reaches the parent.
    event->ignore();
    const int band = selectedBandHere();
    const int delta = event->angleDelta().y();
    if (band >= 0 && delta != 0) {
        float &gain = data.gainDb[band];
        bool changed = false;
        // The step is tested before it is made, so it is clamped afterwards: -11.9 must not
        // become -12.1, which goes out as gain byte FF (+13.5 dB on the device).
        if (delta > 0 && gain < kEditGainLimitDb) {
            gain = qMin(gain + kWheelStepDb, kEditGainLimitDb);
            changed = true;
        } else if (delta < 0 && gain > -kEditGainLimitDb) {
            gain = qMax(gain - kWheelStepDb, -kEditGainLimitDb);
            changed = true;
        }
        if (changed)
            redrawSelection();
    }
    emit selectChang(g_selectedBand);
    if (band >= 0)
        emit valueChange(bandParam(band));
}

GEQ_Param Chartview::bandParam(int band) const
{
    return {data.gainDb[band], data.q[band], toInt16(data.freqHz[band]), std::int16_t(band)};
}

GEQ_Param Chartview::cutParam(int item) const
{
    const float hz = item == kLowCutItem ? data.lowCutHz : data.highCutHz;
    return {0.0f, 0.0f, toInt16(hz), std::int16_t(item)};
}
