/*
 * Turns a widget size into the plot's edges and its pixels per dB and per logarithm step once, in
 * the constructor; the conversions between frequency, gain and pixels then work on those stored
 * figures. The x axis is linear in the natural logarithm of the frequency, and y grows downwards
 * as the gain falls. The grid picture is built from the same figures but cut to whole pixels, so
 * its lines can lie slightly off the curve's unrounded points.
 */
#include "plotgeometry.h"

#include "chartnumbers.h"
#include "chartstyle.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>

using ChartNumbers::truncToInt;

namespace {

const float kLn20 = std::log(20.0f);

// The vertical grid lines; 1000 Hz and 10000 Hz come twice, at the same x.
QVector<int> frequencyLines()
{
    QVector<int> lines;
    for (int hz = 30; hz <= 90; hz += 10)
        lines << hz;
    lines << 100;
    for (int hz = 200; hz <= 1000; hz += 100)
        lines << hz;
    for (int hz = 1000; hz <= 10000; hz += 1000)
        lines << hz;
    lines << 10000 << 20000;
    return lines;
}

// An empty result means a grid line without a label. 1000 is written out in full, while 2000
// becomes 2k.
QString frequencyLabel(int hz)
{
    if (hz == 50 || hz == 100 || hz == 200 || hz == 500 || hz == 1000)
        return QString::number(double(hz), 'g', 6);
    if (hz == 2000 || hz == 5000 || hz == 10000 || hz == 20000)
        return QString::number(hz / 1000) + QLatin1Char('k');
    return QString();
}

} // namespace

// A 640 x 395 widget gets a 600 x 360 plot with its corner at (25, 15). That makes 10 px per dB, 0
// dB at y = 135, and 200 px for each of the three decades from 20 Hz to 20 kHz.
PlotGeometry::PlotGeometry(const QSizeF &widgetSize)
    : size(widgetSize)
{
    const float w = float(size.width());
    const float h = float(size.height());
    plotLeft = kLeftMargin + 5;
    plotTop = kTopMargin + 5;
    plotWidth = w - kLeftMargin - kRightMargin - 10;
    plotHeight = h - kTopMargin - kBottomMargin - 10;
    plotRight = truncToInt(plotLeft + plotWidth);
    perDb = plotHeight / float(std::abs(kGainMaxDb) + std::abs(kGainMinDb));
    perLn = plotWidth / 3.0f / std::log(10.0f);
    zeroDb = plotTop + 12.0f * perDb;
    infoText.setY(plotTop + 33.0f * perDb); // the -21 dB level
    // The offsets are multiples of perDb, so this has to follow its assignment. Taking their last
    // sum rather than plotHeight gives the same row as the bottom line drawn in gridPixmap().
    plotBottom = truncToInt(plotTop + gainLineOffsets().last());
}

float PlotGeometry::frequencyToX(float hz) const
{
    return lnToX(std::log(hz));
}

float PlotGeometry::xToFrequency(float x) const
{
    return float(std::pow(2.71828, double((x - plotLeft) / perLn + kLn20)));
}

float PlotGeometry::lnToX(float lnHz) const
{
    return plotLeft + (lnHz - kLn20) * perLn;
}

float PlotGeometry::gainToY(float db) const
{
    return plotTop + (kTopDb - db) * perDb;
}

float PlotGeometry::yToGain(float y) const
{
    return kTopDb - (y - plotTop) / perDb;
}

int PlotGeometry::wholeFrequencyAt(int x) const
{
    // The ends are answered before the conversion, which would truncate to 19999 at the right
    // edge.
    if (isLeftOfPlot(x))
        return 20;
    if (isRightOfPlot(x))
        return 20000;
    return truncToInt(xToFrequency(float(x)));
}

QVector<float> PlotGeometry::gainLineOffsets() const
{
    QVector<float> offsets;
    float offset = 0;
    for (int db = kGainMaxDb; db >= kGainMinDb; db -= 3) {
        offsets << offset;
        if (db - 3 >= kGainMinDb)
            offset += 3 * perDb;
    }
    return offsets;
}

QPixmap PlotGeometry::gridPixmap() const
{
    QPixmap pixmap(truncToInt(float(size.width())), truncToInt(float(size.height())));
    if (pixmap.isNull())
        return pixmap;
    pixmap.fill(ChartStyle::background());
    QPainter p(&pixmap);
    QFont font = ChartStyle::font();
    font.setPointSize(kLabelFontSize);
    p.setFont(font);
    const QColor gridColour(255, 255, 255, 100);
    const QPen white = ChartStyle::pen(Qt::white, 1);
    const int lineLeft = truncToInt(plotLeft);
    const int lineRight = truncToInt(plotLeft + plotWidth);

    const QVector<float> offsets = gainLineOffsets();
    for (int i = 0; i < offsets.size(); ++i) {
        const int db = kGainMaxDb - 3 * i;
        const float y = plotTop + offsets[i];
        // Every second line is numbered, 12, 6, 0 and so on down to -24, in a box that ends at the
        // plot's left edge.
        if (db % 6 == 0) {
            p.setPen(white);
            p.drawText(QRectF(plotLeft - kLabelBoxWidth, y - kLabelFontSize, kLabelBoxWidth,
                              2 * kLabelFontSize),
                       Qt::AlignHCenter, QString::number(db));
        }
        const bool edge = db == 0 || db == kGainMaxDb || db == kGainMinDb;
        p.setPen(ChartStyle::pen(edge ? QColor(Qt::white) : gridColour, 0.8));
        p.drawLine(lineLeft, truncToInt(y), lineRight, truncToInt(y));
    }

    const float depth = offsets.last();
    // The baseline lies about 2 px above the widget's bottom: 15 + 360 + 16 + 2 = 393 in a height
    // of 395.
    const int labelBase = truncToInt(plotTop + depth + 2 * kLabelFontSize + 2);
    p.setPen(white);
    // frequencyLines() starts at 30, so the label and the edge line for 20 Hz are drawn here.
    p.drawText(QPoint(truncToInt(plotLeft - 5), labelBase), QStringLiteral("20"));
    p.setPen(ChartStyle::pen(Qt::white, 0.8));
    p.drawLine(QPointF(plotLeft, plotTop), QPointF(plotLeft, plotTop + depth));

    for (int hz : frequencyLines()) {
        // The offset loses its fraction before the left edge is added: at a width of 640, 100 Hz
        // lies 139.79 px in, and its line is drawn at 25 + 139 = 164.
        const int u = truncToInt((std::log(float(hz)) - kLn20) * perLn);
        const QString label = frequencyLabel(hz);
        if (!label.isEmpty()) {
            p.setPen(white);
            p.drawText(QPoint(truncToInt(plotLeft + u - kLabelFontSize), labelBase), label);
        }
        // The right edge line lies on the plot's edge, not where 20 kHz truncates to.
        const bool rightEdge = hz == 20000;
        const int x = truncToInt(rightEdge ? plotLeft + plotWidth : plotLeft + u);
        p.setPen(ChartStyle::pen(rightEdge ? QColor(Qt::white) : gridColour, 0.8));
        p.drawLine(x, truncToInt(plotTop), x, truncToInt(plotTop + depth));
    }
    return pixmap;
}
