#pragma once

#include "chartdata.h"

#include <QPoint>
#include <QRectF>
#include <QVector>

#include <optional>

struct ChartMarks;
class PlotGeometry;

// The mouse and wheel on the EQ curve: which marker or handle a press picks (repeated
// presses on a pile of them offer each in turn), and what a drag or wheel step makes of the
// picked item. It changes no channel: the view applies what it returns.
class CurveEditor
{
public:
    // What a press may pick.
    struct Pickable {
        int bandCount;
        bool lowCut;
        bool highCut;
    };
    // The drag limits of the two cut handles.
    struct CutLimits {
        int lowMinHz;
        int lowMaxHz;
        int highMinHz;
        int highMaxHz;
    };

    // Starts an interaction; returns the item picked, -1 for none.
    int press(const QPoint &pos, const ChartMarks &marks, const Pickable &pickable);
    // The item the interaction edits, once the view has taken the pick: -1 edits nothing;
    // a band's Q is where a right drag starts from.
    void startDrag(int item, const ChartData &data);
    void release() { pressed = false; }
    // New data: the items of the last hit test may be gone.
    void forgetHits() { hitList.clear(); }
    // A move edits the picked item.
    bool isDragging() const { return pressed && dragging; }

    // A band dragged to pointer row y: its gain, within the editing limits.
    static float dragGain(int y, const PlotGeometry &geometry);
    // A cut handle dragged to column x: its new corner, or nothing where the handle stays.
    static std::optional<int> cutTarget(int item, int x, const ChartData &data,
                                        const PlotGeometry &geometry, const CutLimits &limits);
    // A right drag to column x: the band's new Q, or nothing while it stays.
    std::optional<float> dragQ(int x) const;
    // One wheel event on a band of this gain: its new gain, or nothing at a limit.
    static std::optional<float> wheelGain(float gainDb, int delta);

private:
    int hitTest(const QPointF &point, const ChartMarks &marks, const Pickable &pickable);
    void extendHitArea(const QRectF &r);
    static bool isPickable(int item, const Pickable &pickable);

    QVector<int> hitList; // items still to be offered by presses inside hitArea
    QRectF hitArea;
    bool pressed = false;
    bool dragging = false;
    int pressX = 0;
    float pressQ = 0;
};
