#pragma once

// Shared by the EQ curve benchmarks: a 7-band channel with a low and a high cut of two
// sections each, the median time of a step, and a drag of band 4's marker to and fro.

#include "chartview.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <algorithm>
#include <vector>

namespace chartbench {

inline ChartData sevenBands()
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

inline void sendMouse(QWidget *w, QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// Microseconds per drag step on band 4's marker; with paint, each step also runs the
// events it posted, the paint of what changed among them.
inline double dragStep(Chartview *view, bool paint)
{
    const QPointF marker = view->markerRect(3).center();
    sendMouse(view, QEvent::MouseButtonPress, marker, Qt::LeftButton, Qt::LeftButton);
    const double us = microsecondsPer([&](int i) {
        const QPointF pos = marker + QPointF(i % 2 ? 6 : -6, i % 3 ? 4 : -4);
        sendMouse(view, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
        if (paint)
            QCoreApplication::processEvents();
    });
    sendMouse(view, QEvent::MouseButtonRelease, marker, Qt::LeftButton, Qt::NoButton);
    return us;
}

} // namespace chartbench
