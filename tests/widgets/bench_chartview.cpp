// Redraw costs of the EQ curve: a full redraw, and a drag step (the selection redraw that
// every mouse move while dragging a band makes), for a 7-band channel with a low and a
// high cut of two sections each. Prints microseconds per redraw.

#include "chartview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

ChartData sevenBands()
{
    ChartData d{};
    const float hz[7] = {57, 134, 400, 1000, 2500, 6300, 16000};
    const float db[7] = {6, -4, 3, 9, -8, 4.5f, 12};
    const float q[7] = {0.7f, 2, 1, 1.4f, 4, 1, 0.5f};
    for (int b = 0; b < 7; ++b) {
        d.freqHz[b] = hz[b];
        d.gainDb[b] = db[b];
        d.q[b] = q[b];
    }
    d.lowCutHz = 40;
    d.highCutHz = 15000;
    d.lowCutType = 6;
    d.highCutType = 6;
    d.bandCount = 7;
    return d;
}

// The median of several batches, so that a busy machine's outliers count less.
template <typename Step>
double microsecondsPer(Step step)
{
    const int batches = 9;
    const int rounds = 60;
    step(0); // warm the caches
    std::vector<double> perBatch;
    for (int b = 0; b < batches; ++b) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < rounds; ++i)
            step(b * rounds + i);
        perBatch.push_back(double(timer.nsecsElapsed()) / 1000.0 / rounds);
    }
    std::sort(perBatch.begin(), perBatch.end());
    return perBatch[batches / 2];
}

void sendMouse(QWidget *w, QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

void measure(int width, int height)
{
    g_selectedBand = -1;
    Chartview view;
    view.resize(width, height);
    view.show();
    QCoreApplication::processEvents();
    const ChartData d = sevenBands();
    view.setChannelData(d);

    const double full = microsecondsPer([&](int) { view.setChannelData(d); });

    // Press on band 4's marker, then drag it to and fro.
    const QPointF marker = view.markerRect(3).center();
    sendMouse(&view, QEvent::MouseButtonPress, marker, Qt::LeftButton, Qt::LeftButton);
    const double drag = microsecondsPer([&](int i) {
        const QPointF pos = marker + QPointF(i % 2 ? 6 : -6, i % 3 ? 4 : -4);
        sendMouse(&view, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
    });
    const double dragAndPaint = microsecondsPer([&](int i) {
        const QPointF pos = marker + QPointF(i % 2 ? 6 : -6, i % 3 ? 4 : -4);
        sendMouse(&view, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents(); // the paint event for what changed

    });
    sendMouse(&view, QEvent::MouseButtonRelease, marker, Qt::LeftButton, Qt::NoButton);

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
