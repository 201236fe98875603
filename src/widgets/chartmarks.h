#pragma once

#include "chartdata.h"

#include <QRectF>

// Where the EQ curve last drew its band markers and cut handles: their 20-pixel hit squares.
// A mark that is not drawn keeps its last square.
struct ChartMarks {
    QRectF markers[kChartBands];
    QRectF cutHandles[2]; // low cut, high cut
};
