#pragma once

#include "chartdata.h"

#include <QFont>
#include <QPixmap>

// The EQ curve's band markers and cut handles, each drawn once into a small pixmap:
// drawing their discs, gradients and numbers afresh cost a third of a drag step.
class ChartSprites
{
public:
    static constexpr int kSize = 24; // the centre lies at (12, 12)

    ChartSprites();

    const QPixmap &marker(int band, bool selected);
    // which 0 the low-cut handle, 1 the high-cut handle.
    const QPixmap &handle(int which, bool selected);

private:
    QFont numberFont;
    QPixmap markers[kChartBands][2];
    QPixmap handles[2][2];
};
