/*
 * Holds the EQ curve's data and turns setter calls and mouse input into changed values, a new
 * response and repainted regions. A change typically writes the data, tells the response, and
 * where needed the painter's cache, what is stale, then redraws; the redraw computes the summed
 * curve and gives Qt the region the painter reports as changed. The selection is a global shared
 * between views, so code that edits a band first checks that it is one of this view's. Both
 * redraws return early until a resize has laid out the grid, and while painting is off.
 */
#include "chartview.h"

#include "chartnumbers.h"
#include "chartstyle.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTime>
#include <QWheelEvent>

#include <cmath>

int g_selectedBand = -1;
QColor g_curveColour = QColor(0, 255, 0, 255);
QColor g_bandAreaColour = QColor(255, 0, 0, 80);

// Leaves the hour out, so the result runs from 0 to 3599999 and starts again each hour:
// 13:01:02.003 gives 62003.
int msecOfHour(const QTime &t)
{
    return t.minute() * 60000 + t.second() * 1000 + t.msec();
}

using ChartNumbers::toInt16;
using ChartNumbers::truncToInt;

namespace {

constexpr float kMinHz = 20.0f;
constexpr float kMaxHz = 20000.0f;

// Within lo..hi; a NaN becomes lo.
float clampHz(float hz, float lo, float hi)
{
    if (hz > hi)
        return hi;
    // Comparisons with a NaN are false, so it falls through to lo here; testing hz < lo instead
    // would let it pass.
    return hz >= lo ? hz : lo;
}

// Halves go up on both sides of zero, 2.5 to 3 and -2.5 to -2, so the step stays even when a drag
// leaves the widget at the left or top.
QPoint roundedPos(const QPointF &p)
{
    return QPoint(int(std::floor(p.x() + 0.5)), int(std::floor(p.y() + 0.5)));
}

// Accepts the whole span between the two handle values, not just its ends.
bool isCutItem(int item)
{
    return item >= kLowCutItem && item <= kHighCutItem;
}

} // namespace

Chartview::Chartview(QWidget *parent)
    : QWidget(parent), data{}
{
    // Queued connections can carry a GEQ_Param only once its type is registered by name.
    qRegisterMetaType<GEQ_Param>("GEQ_Param");
    // The paint event covers the whole rectangle, so Qt repaints nothing behind the view:
    // a drag step then costs the view's own paint only.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // -1 stands for no bands loaded, and the redraws then skip computing the response; a count of
    // 0 still computes it, with the cut sections.
    data.bandCount = -1;
    resize(670, 210);
    setLowCutEnabled(true);
    setHighCutEnabled(true);
}

// ---- state -------------------------------------------------------------------------------

void Chartview::setChannelData(ChartData d)
{
    data = d;
    // The count bounds the loop below and its array accesses, so it must not exceed kChartBands.
    data.bandCount = qBound(-1, int(data.bandCount), kChartBands);
    for (int band = 0; band < data.bandCount; ++band)
        data.freqHz[band] = clampHz(data.freqHz[band], float(freqMinHz), float(freqMaxHz));
    editor.forgetHits();
    // Marked stale before redrawAll, which returns early while painting is off; the mark then
    // stays for the next redraw that uses the cache.
    painter.invalidateCache();
    response.invalidate();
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
    redrawAfterChange();
}

void Chartview::setLowCutType(int type)
{
    data.lowCutType = type;
    setCutSections(type, 0);
    redrawAfterChange();
}

void Chartview::setHighCutType(int type)
{
    data.highCutType = type;
    setCutSections(type, 1);
    redrawAfterChange();
}

void Chartview::setCutSections(int type, int which)
{
    if (which != 0 && which != 1)
        return;
    EqResponse::CutSections &sections = which == 0 ? lowCutQ : highCutQ;
    const EqResponse::CutSections before = sections;
    // redrawAll comes through here for both cuts every time, so the comparison keeps an unchanged
    // type from throwing away the response.
    if (EqResponse::sectionsForType(type, &sections) && sections != before)
        response.invalidate();
}

// Stores the corner within the cut's own range and leaves the redraw to the caller; any other
// value of which changes nothing.
void Chartview::setCutFrequency(int which, int hz)
{
    float *corner = nullptr;
    if (which == 0) {
        corner = &data.lowCutHz;
        hz = qBound(lowCutRangeMinHz, hz, lowCutRangeMaxHz);
    } else if (which == 1) {
        corner = &data.highCutHz;
        hz = qBound(highCutRangeMinHz, hz, highCutRangeMaxHz);
    }
    // Whole hertz in the audio range are exact in a float, so plain inequality finds real changes,
    // and a drag held against a limit does not invalidate the response.
    if (corner && *corner != float(hz)) {
        *corner = float(hz);
        response.invalidate();
    }
}

void Chartview::setPaintEnabled(bool on)
{
    paintEnabled = on;
    if (!on)
        return;
    // Switching painting on clears the selection for the other views too, since they share it.
    g_selectedBand = -1;
    // Before the first layout there is nothing to draw on; resizeEvent draws the picture once
    // there is.
    if (laidOut)
        redrawAll();
}

void Chartview::selectBand(int band)
{
    // Stored even while painting is off, so the selection is known to later calls.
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
    // The painter needs no notice here: its cache leaves out the selected band, which is the one
    // that changed.
    response.bandChanged(band);
    redrawSelection();
}

void Chartview::setSelectedGain(float db)
{
    const int band = selectedBandHere();
    if (band < 0)
        return;
    data.gainDb[band] = db;
    response.bandChanged(band);
    redrawSelection();
}

// Changes the data only; callers redraw. The returned value has the two mode limits applied, while
// the stored one is also held within the band range: band 0 asked for 3000 with bandZeroCapMode 1
// returns 1000.
int Chartview::setBandFrequency(int band, int hz)
{
    if (bandZeroCapMode == 1 && band == 0 && hz > 1000)
        hz = 1000;
    if (bandThreeFloorMode == 4 && band == 3 && hz < 4000)
        hz = 4000;
    if (isBand(band)) {
        data.freqHz[band] = float(hz > freqMaxHz ? freqMaxHz : hz < freqMinHz ? freqMinHz : hz);
        response.bandChanged(band);
        // Unlike the setters for the selection, this takes any band, so the cache may contain the
        // one that changed.
        painter.bandChanged(band);
    }
    return hz;
}

void Chartview::setBandFrequencyUnlessGraphic(int band, int hz)
{
    if (!graphicMode)
        setBandFrequency(band, hz);
}

// A limit outside 20 to 20000 replaces just that edge and leaves the other as it was: (10, 15000)
// sets the minimum to 20 and does not touch the maximum.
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

namespace {

// A cut's range from the band range: a minimum below it or a maximum above it is replaced
// by the band range's edge, and then only that edge changes.
void setRange(int *rangeMin, int *rangeMax, int minHz, int maxHz, int freqMinHz, int freqMaxHz)
{
    if (minHz < freqMinHz) {
        *rangeMin = freqMinHz;
    } else if (maxHz > freqMaxHz) {
        *rangeMax = freqMaxHz;
    } else {
        *rangeMin = minHz;
        *rangeMax = maxHz;
    }
}

} // namespace

void Chartview::setLowCutRange(int minHz, int maxHz)
{
    // The band range is read at the time of the call, so a new one has to be set before the cut
    // ranges that should follow it.
    setRange(&lowCutRangeMinHz, &lowCutRangeMaxHz, minHz, maxHz, freqMinHz, freqMaxHz);
}

void Chartview::setHighCutRange(int minHz, int maxHz)
{
    setRange(&highCutRangeMinHz, &highCutRangeMaxHz, minHz, maxHz, freqMinHz, freqMaxHz);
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
    response.bandChanged(band);
    painter.invalidateCache();
    redrawAfterChange();
}

void Chartview::setLowCutEnabled(bool on)
{
    // On, the sections come back from the type at the next full redraw.
    if (!on && lowCutQ != EqResponse::CutSections{}) {
        lowCutQ = {};
        response.invalidate();
    }
}

void Chartview::setHighCutEnabled(bool on)
{
    if (!on && highCutQ != EqResponse::CutSections{}) {
        highCutQ = {};
        response.invalidate();
    }
}

void Chartview::computeBandCurveIfValid(int band)
{
    if (isBand(band))
        computeBandCurve(band);
}

QRectF Chartview::markerRect(int band) const
{
    return band >= 0 && band < kChartBands ? painter.marks().markers[band] : QRectF();
}

QRectF Chartview::cutHandleRect(int which) const
{
    return which == 0 || which == 1 ? painter.marks().cutHandles[which] : QRectF();
}

// ---- cut positions -----------------------------------------------------------------------

int Chartview::cutPositionPermille(int which) const
{
    // The width is a divisor below, and it is not positive until there is a usable layout.
    if ((which != 0 && which != 1) || geometry.width() <= 0)
        return 0;
    const float hz = which == 0 ? data.lowCutHz : data.highCutHz;
    // The distance from 20 Hz in pixels, over a thousandth of the plot's width. On a plot spanning
    // 20 to 20000 Hz, 200 Hz gives ln 10 / ln 1000, a third of the way, so 333.
    return truncToInt((std::log(hz) - std::log(20.0f)) * geometry.pixelsPerLn()
                      / (geometry.width() / 1000.0f));
}

int Chartview::setCutPosition(int which, int permille)
{
    if (!isCutItem(g_selectedBand))
        return 0;
    int hz;
    // The two ends are set outright, so rounding in the conversion from pixels cannot miss them by
    // a hertz.
    if (permille == 0)
        hz = 20;
    else if (permille == 1000)
        hz = 20000;
    else
        hz = truncToInt(geometry.xToFrequency(geometry.left() + geometry.width() * float(permille) / 1000.0f));
    setCutFrequency(which, hz);
    // Read back after setCutFrequency has applied the cut's range, so the caller learns the corner
    // in force rather than the one requested.
    const int result = which == 0 ? truncToInt(data.lowCutHz)
                       : which == 1 ? truncToInt(data.highCutHz) : 0;
    redrawSelection();
    return result;
}

void Chartview::moveSelectedCut(int which, int hz)
{
    if (!isCutItem(g_selectedBand))
        return;
    setCutFrequency(which, hz);
    redrawSelection();
}

void Chartview::setCutFromX(int which, int x)
{
    if (!isCutItem(g_selectedBand))
        return;
    const float current = which == 0 ? data.lowCutHz : which == 1 ? data.highCutHz : 0.0f;
    // With the pointer beyond the plot and the corner already at that end of the scale, the
    // frequency is left alone; the redraw still runs.
    const bool atEdge = (geometry.isLeftOfPlot(x) && current == kMinHz)
                        || (!geometry.isLeftOfPlot(x) && geometry.isRightOfPlot(x) && current == kMaxHz);
    if (!atEdge)
        setCutFrequency(which, geometry.wholeFrequencyAt(x));
    redrawSelection();
}

// ---- layout and paint --------------------------------------------------------------------

void Chartview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    laidOut = true;
    geometry = PlotGeometry(QSizeF(event->size()));
    painter.setLayout(geometry);
    // Directly connected slots run here, after the new geometry is in place and before the redraw,
    // so what they change appears in the picture.
    emit RangeChange();
    redrawAll();
    // redrawAll paints without a selection, so a current one has to be put back on top at the new
    // size.
    if (g_selectedBand != -1)
        selectBand(g_selectedBand);
    emit sizeChange();
}

// What the picture does not cover (before the first redraw, or after a resize while painting
// is off) gets the plot's background, so that every pixel is painted.
void Chartview::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QPixmap &shown = painter.picture();
    const QRect picture = shown.rect();
    // The painter is clipped to the event's region: one copy of its bounding rectangle
    // writes only that, without a call per rectangle of a region a drag step makes ragged.
    const QRect exposed = event->rect() & picture;
    if (!exposed.isEmpty())
        p.drawPixmap(exposed, shown, exposed);
    // A null picture has an empty rectangle, so the whole exposed region is filled here.
    if (!picture.contains(event->rect())) {
        for (const QRect &r : event->region().subtracted(picture))
            p.fillRect(r, ChartStyle::background());
    }
}

// ---- response and redraws ----------------------------------------------------------------

void Chartview::computeBandCurve(int band)
{
    computeBandPoints(data, band, geometry, &bandPoints);
}

void Chartview::computeResponseCurve()
{
    response.compute(data, lowCutQ, highCutQ, selectedBandHere(), geometry, &curvePoints);
}

ChartScene Chartview::scene() const
{
    // The scene refers to data and geometry without copying them, so it is meant for immediate use
    // in one painter call.
    return {data, geometry, g_selectedBand, bypassShown, lowCutVisible, highCutVisible};
}

ChartPainter::BandPoints Chartview::bandPointsSource()
{
    // Each call overwrites the same buffer and returns a reference to it, so one band's points
    // must be used before the next band is asked for.
    return [this](int band) -> const QVector<QPointF> & {
        computeBandCurve(band);
        return bandPoints;
    };
}

void Chartview::redrawAfterChange()
{
    g_selectedBand == -1 ? redrawAll() : redrawSelection();
}

void Chartview::redrawAll()
{
    if (!paintEnabled)
        return;
    // setChannelData stores the cut types without converting them and relies on this step for the
    // sections. It comes before the canDraw test, so they are ready even without a layout.
    setCutSections(data.lowCutType, 0);
    setCutSections(data.highCutType, 1);
    if (!painter.canDraw())
        return;
    if (data.bandCount >= 0)
        computeResponseCurve();
    update(painter.drawAll(scene(), bandPointsSource(), curvePoints));
}

void Chartview::rebuildCache()
{
    painter.rebuildCache(scene(), bandPointsSource());
}

void Chartview::redrawSelection()
{
    if (!paintEnabled || !painter.canDraw())
        return;
    if (data.bandCount >= 0)
        computeResponseCurve();
    // update only queues the region; Qt merges what is queued before the next paint event, so a
    // burst of drag steps can end in a single paint.
    update(painter.drawSelection(scene(), bandPointsSource(), curvePoints));
}

// ---- editing -----------------------------------------------------------------------------

void Chartview::mousePressEvent(QMouseEvent *event)
{
    const CurveEditor::Pickable pickable{data.bandCount, lowCutSelectable, highCutSelectable};
    // Hits are tested against the marks as last drawn, so a press finds what the user sees.
    g_selectedBand = editor.press(roundedPos(event->localPos()), painter.marks(), pickable);
    rebuildCache();
    emit selectChang(g_selectedBand);
    // Comes after the signal, so the drag starts from the values and the selection that directly
    // connected slots leave behind.
    editor.startDrag(g_selectedBand, data);
    if (g_selectedBand == -1) {
        redrawAll();
        setFocus(Qt::OtherFocusReason);
    } else {
        redrawSelection();
    }
}

void Chartview::mouseReleaseEvent(QMouseEvent *)
{
    editor.release();
}

void Chartview::mouseMoveEvent(QMouseEvent *event)
{
    if (!editor.isDragging() || g_selectedBand == -1)
        return;
    const QPoint pos = roundedPos(event->localPos());
    const int item = g_selectedBand;
    // Compares the whole set of held buttons, so left and right together match neither branch and
    // the drag pauses.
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
    // The shared selection may name a band of another view that this one does not have.
    if (!isBand(band))
        return;
    if (!graphicMode)
        setBandFrequency(band, geometry.wholeFrequencyAt(pos.x()));
    data.gainDb[band] = CurveEditor::dragGain(pos.y(), geometry);
    // Still needed after setBandFrequency, which is skipped in graphic mode and otherwise reports
    // the band before the new gain is stored.
    response.bandChanged(band);
    redrawSelection();
    emit valueChange(bandParam(band));
}

void Chartview::dragCut(int item, int x)
{
    const CurveEditor::CutLimits limits{lowCutMinHz, lowCutMaxHz, highCutMinHz, highCutMaxHz};
    // These limits apply to dragging; setCutFrequency then applies the cut's range as well.
    // Without a target, neither redraw nor signal follows.
    const std::optional<int> hz = CurveEditor::cutTarget(item, x, data, geometry, limits);
    if (!hz)
        return;
    setCutFrequency(item == kLowCutItem ? 0 : 1, *hz);
    redrawSelection();
    // Built from the stored corner, so listeners get the value after both limits rather than the
    // pointer's.
    emit valueChange(cutParam(item));
}

void Chartview::dragQ(int band, int x)
{
    // A right drag on a cut handle has no Q to change.
    if (!isBand(band))
        return;
    // Without a result Q keeps its value, yet the redraw and the signal still follow.
    if (const std::optional<float> q = editor.dragQ(x)) {
        data.q[band] = *q;
        response.bandChanged(band);
    }
    redrawSelection();
    emit valueChange(bandParam(band));
}

void Chartview::wheelEvent(QWheelEvent *event)
{
    // Left unaccepted so that the wheel also reaches the parent.
    event->ignore();
    const int band = selectedBandHere();
    // A purely horizontal turn gives 0 here and leaves the gain alone.
    const int delta = event->angleDelta().y();
    if (band >= 0 && delta != 0) {
        if (const std::optional<float> gain = CurveEditor::wheelGain(data.gainDb[band], delta)) {
            data.gainDb[band] = *gain;
            response.bandChanged(band);
            redrawSelection();
        }
    }
    // Sent for every wheel event, even when no gain changed or nothing is selected.
    emit selectChang(g_selectedBand);
    if (band >= 0)
        emit valueChange(bandParam(band));
}

GEQ_Param Chartview::bandParam(int band) const
{
    // The band range ends at 20000 Hz at most when set through setFrequencyRange, which fits the
    // 16-bit field's limit of 32767.
    return {data.gainDb[band], data.q[band], toInt16(data.freqHz[band]), std::int16_t(band)};
}

// The item's own value takes the place of the band number, which is how a listener tells a cut
// from a band; gain and Q are 0 because a cut carries neither.
GEQ_Param Chartview::cutParam(int item) const
{
    const float hz = item == kLowCutItem ? data.lowCutHz : data.highCutHz;
    return {0.0f, 0.0f, toInt16(hz), std::int16_t(item)};
}
