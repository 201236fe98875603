#include "curveeditor.h"

#include "chartmarks.h"
#include "chartnumbers.h"
#include "plotgeometry.h"

#include <cmath>
#include <cstdlib>

using ChartNumbers::truncToInt;

namespace {

constexpr float kMinHz = 20.0f;
constexpr float kMaxHz = 20000.0f;
constexpr float kEditGainLimitDb = 12.0f;
constexpr float kMinQ = 0.3f;
constexpr float kMaxQ = 15.0f;
constexpr float kWheelStepDb = 0.2f;

} // namespace

int CurveEditor::press(const QPoint &pos, const ChartMarks &marks, const Pickable &pickable)
{
    pressed = true;
    pressX = pos.x();
    // Repeated presses inside the last hit area offer the next item lying there.
    int picked = -1;
    bool fromList = false;
    while (!hitList.isEmpty() && hitArea.contains(pos)) {
        const int item = hitList.takeLast();
        if (isPickable(item, pickable)) {
            picked = item;
            fromList = true;
            break;
        }
    }
    if (!fromList)
        picked = hitTest(pos, marks, pickable);
    return picked;
}

void CurveEditor::startDrag(int item, const ChartData &data)
{
    dragging = item != -1;
    if (item >= 0 && item < data.bandCount)
        pressQ = data.q[item];
}

bool CurveEditor::isPickable(int item, const Pickable &pickable)
{
    return (item >= 0 && item < pickable.bandCount) || (item == kLowCutItem && pickable.lowCut)
           || (item == kHighCutItem && pickable.highCut);
}

int CurveEditor::hitTest(const QPointF &point, const ChartMarks &marks, const Pickable &pickable)
{
    hitList.clear();
    if (hitArea.width() > 0 && hitArea.height() > 0)
        hitArea.setWidth(0);
    for (int band = 0; band < pickable.bandCount; ++band) {
        if (marks.markers[band].contains(point)) {
            hitList.append(band);
            extendHitArea(marks.markers[band]);
        }
    }
    const bool handles[2] = {pickable.lowCut, pickable.highCut};
    for (int which = 0; which < 2; ++which) {
        if (handles[which] && marks.cutHandles[which].contains(point)) {
            hitList.append(which == 0 ? kLowCutItem : kHighCutItem);
            extendHitArea(marks.cutHandles[which]);
        }
    }
    return hitList.isEmpty() ? -1 : hitList.takeLast();
}

// One call moves at most one edge of the area.
void CurveEditor::extendHitArea(const QRectF &r)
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

float CurveEditor::dragGain(int y, const PlotGeometry &geometry)
{
    return qBound(-kEditGainLimitDb, geometry.yToGain(float(y)), kEditGainLimitDb);
}

// A handle's new corner: it may not pass the other handle, and never leaves its own drag
// limits (the microphone's low cut must not follow an unused high cut up to 20 kHz). Past
// the plot's edges it goes to 20 Hz or 20 kHz, unless it is there or at its limit already.
std::optional<int> CurveEditor::cutTarget(int item, int x, const ChartData &data,
                                          const PlotGeometry &geometry, const CutLimits &limits)
{
    const bool low = item == kLowCutItem;
    const float corner = low ? data.lowCutHz : data.highCutHz;
    if (geometry.isLeftOfPlot(x)) {
        const float minHz = float(low ? limits.lowMinHz : limits.highMinHz);
        if (data.lowCutHz == data.highCutHz || corner == minHz || corner == kMinHz)
            return std::nullopt;
    } else if (geometry.isRightOfPlot(x)) {
        const float maxHz = float(low ? limits.lowMaxHz : limits.highMaxHz);
        if (data.lowCutHz == data.highCutHz || corner == maxHz || corner == kMaxHz)
            return std::nullopt;
    }
    const int hz = geometry.wholeFrequencyAt(x);
    if (low)
        return qBound(limits.lowMinHz, qMin(hz, truncToInt(data.highCutHz)), limits.lowMaxHz);
    return qBound(limits.highMinHz, qMax(hz, truncToInt(data.lowCutHz)), limits.highMaxHz);
}

std::optional<float> CurveEditor::dragQ(int x) const
{
    const int dx = x - pressX;
    if (std::abs(dx) < 2)
        return std::nullopt;
    // Rounded, not truncated: 0.7 + 0.2 is 8.999.../10 in binary and must give 0.9.
    const float q = std::round((pressQ + float(dx) / 10.0f) * 10.0f) / 10.0f;
    return q >= kMinQ ? qMin(q, kMaxQ) : kMinQ;
}

// The step is tested before it is made, so it is clamped afterwards: -11.9 must not become
// -12.1, which goes out as gain byte FF (+13.5 dB on the device).
std::optional<float> CurveEditor::wheelGain(float gainDb, int delta)
{
    if (delta > 0 && gainDb < kEditGainLimitDb)
        return qMin(gainDb + kWheelStepDb, kEditGainLimitDb);
    if (delta < 0 && gainDb > -kEditGainLimitDb)
        return qMax(gainDb - kWheelStepDb, -kEditGainLimitDb);
    return std::nullopt;
}
