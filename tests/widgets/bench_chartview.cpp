// Redraw costs of the EQ curve: a full redraw, and a drag step (the selection redraw that
// every mouse move while dragging a band makes), for a 7-band channel with a low and a
// high cut of two sections each. Prints microseconds per redraw.

#include "chartbench.h"

#include <QApplication>

#include <cstdio>

namespace {

void measure(int width, int height)
{
    g_selectedBand = -1;
    Chartview view;
    view.resize(width, height);
    view.show();
    QCoreApplication::processEvents();
    const ChartData d = chartbench::sevenBands();
    view.setChannelData(d);

    const double full = chartbench::microsecondsPer([&](int) { view.setChannelData(d); });
    const double drag = chartbench::dragStep(&view, false);
    const double dragAndPaint = chartbench::dragStep(&view, true);

    std::printf("%4dx%-4d full redraw %8.1f us   drag step %8.1f us   drag step + paint %8.1f us\n",
                width, height, full, drag, dragAndPaint);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    measure(670, 210);
    measure(1600, 500);
    return 0;
}
