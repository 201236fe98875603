/*
 * Supplies both sides of a check on a Chartview: what goes in, as channel data and pointer events,
 * and what should come out, as filter gains in dB worked out apart from the view. frequencyAt and
 * dbAt turn a widget position back into Hz and dB, so a drawn point can be held against the
 * reference gain at its frequency. The colour tests plug into countPixels to find what was painted
 * in a grabbed image.
 */
#pragma once

// Shared by the EQ curve tests: building channel records, sending real mouse and wheel
// events, and reference responses computed in double precision from the transfer
// functions themselves.

#include "chartview.h"
#include "widgettestsupport.h"

#include <QImage>

#include <cmath>
#include <complex>
#include <initializer_list>

namespace chart_test {

struct Band {
    float hz;
    float db;
    float q;
};

// Bands keep their list order as indices, and the list must fit the record's arrays.
inline ChartData channel(std::initializer_list<Band> bands, float lowCutHz = 50,
                         float highCutHz = 20000, int lowCutType = 0, int highCutType = 0)
{
    ChartData d{};
    int n = 0;
    for (const Band &b : bands) {
        d.freqHz[n] = b.hz;
        d.gainDb[n] = b.db;
        d.q[n] = b.q;
        ++n;
    }
    d.bandCount = n;
    d.lowCutHz = lowCutHz;
    d.highCutHz = highCutHz;
    d.lowCutType = lowCutType;
    d.highCutType = highCutType;
    return d;
}

using widget_test::sendMouse;

inline void press(QWidget *w, const QPointF &pos, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, pos, button, button);
}

inline void move(QWidget *w, const QPointF &pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    // A move has no causing button; held buttons go in the last argument, so pass Qt::NoButton for
    // a hover.
    sendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

inline void release(QWidget *w, const QPointF &pos, Qt::MouseButton button = Qt::LeftButton)
{
    // The button state is the one after the event, hence no button held.
    sendMouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

// Returns whether the view accepted the event.
inline bool wheel(QWidget *w, int dy, const QPointF &pos = QPointF(300, 100))
{
    return widget_test::sendWheelAt(w, pos, QPoint(0, dy));
}

// ---- references ----------------------------------------------------------------------------

using Complex = std::complex<double>;

inline double db(Complex h)
{
    return 20.0 * std::log10(std::abs(h));
}

// At f = f0, s * s + 1 vanishes and the ratio is a * a = 10^(g / 20), exactly g dB.
inline double peakingDb(double f, double f0, double g, double q)
{
    const double a = std::pow(10.0, g / 40.0);
    const Complex s(0, f / f0);
    return db((s * s + (a / q) * s + 1.0) / (s * s + s / (a * q) + 1.0));
}

// Far below f0 the gain tends to a * a, or g dB; far above it tends to 1, or 0 dB; at f0 it is g /
// 2 dB.
inline double lowShelfDb(double f, double f0, double g, double q)
{
    const double a = std::pow(10.0, g / 40.0);
    const Complex s(0, f / f0);
    const double k = std::sqrt(a) / q;
    return db(a * (s * s + k * s + a) / (a * s * s + k * s + 1.0));
}

inline double highShelfDb(double f, double f0, double g, double q)
{
    return lowShelfDb(f0 * f0 / f, f0, g, q); // the low shelf mirrored about f0
}

// One second-order section, whose gain at fc equals q: 0.7071 gives about -3 dB.
inline double highPassDb(double f, double fc, double q)
{
    const Complex s(0, f / fc);
    return db(s * s / (s * s + s / q + 1.0));
}

inline double lowPassDb(double f, double fc, double q)
{
    const Complex s(0, f / fc);
    return db(1.0 / (s * s + s / q + 1.0));
}

// The view's mapping undone, from its published scales.
inline double frequencyAt(const Chartview &v, double x)
{
    // The left edge gives 20 Hz, and lnScale() * ln(10) pixels further right gives 200 Hz.
    return std::exp((x - v.plotRect().left()) / v.lnScale() + std::log(20.0));
}

inline double dbAt(const Chartview &v, double y)
{
    // The top edge is +12 dB and y grows downwards.
    return 12.0 - (y - v.plotRect().top()) / v.dbScale();
}

inline bool isGreen(QRgb c)
{
    return qGreen(c) > 180 && qRed(c) < 90 && qBlue(c) < 90;
}

inline bool isWhite(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
}

inline int countPixels(const QImage &image, const QRect &area, bool (*test)(QRgb))
{
    int n = 0;
    // Clipping keeps pixel() inside the image; no overlap leaves an empty rectangle and a count of
    // 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

} // namespace chart_test
