#pragma once

#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QVector>

// Where the EQ curve's plot lies in a widget of a given size, and its two scales: a
// logarithmic frequency axis from 20 Hz to 20 kHz and a gain axis from +12 dB down to
// -24 dB. Also draws the grid with its labels, the background of every picture.
class PlotGeometry
{
public:
    static constexpr float kTopDb = 12.0f; // the fixed top of the gain scale
    static constexpr int kGainMaxDb = 12;
    static constexpr int kGainMinDb = -24;

    PlotGeometry() = default; // before the first layout: every figure 0
    explicit PlotGeometry(const QSizeF &widgetSize);

    QSizeF widgetSize() const { return size; }
    float left() const { return plotLeft; }
    float top() const { return plotTop; }
    float width() const { return plotWidth; }
    float height() const { return plotHeight; }
    QRectF plotRect() const { return QRectF(plotLeft, plotTop, plotWidth, plotHeight); }
    int rightPx() const { return plotRight; }
    int bottomPx() const { return plotBottom; }
    float zeroDbY() const { return zeroDb; }
    float pixelsPerDb() const { return perDb; }
    float pixelsPerLn() const { return perLn; }
    QPointF infoTextPos() const { return infoText; }

    float frequencyToX(float hz) const;
    // The inverse uses the base 2.71828, a hair below e: the right edge maps to 19999.87 Hz.
    float xToFrequency(float x) const;
    // x from the natural logarithm of a frequency, taken in single precision.
    float lnToX(float lnHz) const;
    float gainToY(float db) const;
    float yToGain(float y) const;
    QPointF pointFor(float hz, float db) const { return QPointF(frequencyToX(hz), gainToY(db)); }
    // The whole frequency under pixel column x: 20 Hz at or left of the plot, 20 kHz at or
    // right of it.
    int wholeFrequencyAt(int x) const;
    bool isLeftOfPlot(int x) const { return x <= plotLeft; }
    bool isRightOfPlot(int x) const { return x >= plotLeft + plotWidth; }

    // The widget-sized picture of the background, grid and labels; null for an empty size.
    QPixmap gridPixmap() const;

private:
    static constexpr float kLeftMargin = 20;
    static constexpr float kRightMargin = 10;
    static constexpr float kTopMargin = 10;
    static constexpr float kBottomMargin = 15;
    static constexpr int kLabelFontSize = 8;
    static constexpr int kLabelBoxWidth = 20;

    // The gain lines' offsets below the top, every 3 dB from the top down, summed step by
    // step as the lines are drawn; the last one is the bottom edge.
    QVector<float> gainLineOffsets() const;

    QSizeF size;
    float plotLeft = 0;
    float plotTop = 0;
    float plotWidth = 0;
    float plotHeight = 0;
    int plotRight = 0;
    int plotBottom = 0;
    float zeroDb = 0;
    float perDb = 0;
    float perLn = 0;
    QPointF infoText;
};
