/*
 * Evaluates the equaliser's filters over a frequency grid and maps the results to pixel points,
 * for one band alone or for all bands and cuts together. The sum is formed as a product of power
 * ratios. While one band is being edited, compute() reuses the other filters' factors and rebuilds
 * them through computeFactors() only when the version or the edited band differs from the one they
 * were made for.
 */
#include "summedresponse.h"

#include "plotgeometry.h"

#include <cmath>

using namespace EqResponse;

namespace {

constexpr float kDbLimit = 1000.0f; // keeps runaway responses finite

// One response point in pixels, or false when the response is not a number.
bool mapPoint(const PlotGeometry &g, float lnHz, float db, QPointF *point)
{
    // Tested before the limit, since NaN compares false with everything; an infinite response, by
    // contrast, is limited and keeps its point.
    if (std::isnan(db))
        return false;
    db = qBound(-kDbLimit, db, kDbLimit);
    *point = QPointF(g.lnToX(lnHz), g.gainToY(db));
    return true;
}

struct BandFactor {
    Shape shape;
    float f0, a, q;

    float power(float hz) const { return bandPower(shape, hz, f0, a, q); }
};

BandFactor factorOf(const ChartData &data, int band)
{
    return {shapeOf(band, data.bandShape[band]), data.freqHz[band], amplitude(data.gainDb[band]),
            data.q[band]};
}

// The limit keeps loops over the bands inside the kChartBands entries of the arrays.
int bandsOf(const ChartData &data)
{
    return qBound(0, int(data.bandCount), kChartBands);
}

} // namespace

void computeBandPoints(const ChartData &data, int band, const PlotGeometry &geometry,
                       QVector<QPointF> *points)
{
    points->clear();
    // The list is already cleared, so a band out of range yields no points. The check is against
    // the array size, not the bandCount in use.
    if (band < 0 || band >= kChartBands)
        return;
    const BandFactor b = factorOf(data, band);
    QPointF point;
    for (const GridPoint &g : bandGrid()) {
        if (mapPoint(geometry, g.lnHz, bandDb(b.shape, g.hz, b.f0, b.a, b.q), &point))
            points->append(point);
    }
}

void SummedResponse::bandChanged(int band)
{
    if (band != factorsBand)
        invalidate();
}

void SummedResponse::computeFactors(const ChartData &data, const CutSections &lowCut,
                                    const CutSections &highCut, int edited)
{
    // Records what the factors stand for; the initial -1 matches no version, so the first edit
    // builds them.
    factorsVersion = version;
    factorsBand = edited;
    const QVector<GridPoint> &grid = curveGrid();
    const int count = bandsOf(data);
    BandFactor bands[kChartBands];
    for (int b = 0; b < count; ++b)
        bands[b] = factorOf(data, b);
    powerBefore.resize(grid.size());
    // With 5 bands and band 2 edited, each grid point stores two values here, for bands 3 and 4.
    // They are not multiplied together, because floating-point products depend on their order and
    // the last bits could change.
    powerAfter.resize(grid.size() * (count - edited - 1));
    float *after = powerAfter.data();
    for (int i = 0; i < grid.size(); ++i) {
        const float hz = grid[i].hz;
        double power = cutPower(hz, data.lowCutHz, lowCut, data.highCutHz, highCut);
        for (int b = 0; b < edited; ++b)
            power *= bands[b].power(hz);
        powerBefore[i] = power;
        for (int b = edited + 1; b < count; ++b)
            *after++ = bands[b].power(hz);
    }
}

void SummedResponse::compute(const ChartData &data, const CutSections &lowCut,
                             const CutSections &highCut, int edited, const PlotGeometry &geometry,
                             QVector<QPointF> *points)
{
    points->clear();
    const int count = bandsOf(data);
    // The bands and the cut sections are in series: their dB add up to the dB of the
    // product of their power ratios, one logarithm per point instead of one per filter.
    const QVector<GridPoint> &grid = curveGrid();
    QPointF point;
    const auto append = [&](const GridPoint &g, double power) {
        if (mapPoint(geometry, g.lnHz, float(powerDb(power)), &point))
            points->append(point);
    };
    // Without a valid edited band everything is computed below, and the kept factors stay
    // untouched.
    if (edited >= 0 && edited < count) {
        if (factorsVersion != version || factorsBand != edited)
            computeFactors(data, lowCut, highCut, edited);
        const BandFactor e = factorOf(data, edited);
        const int later = count - edited - 1;
        // Read in the order computeFactors() wrote it, with no check of its size: a changed band
        // count needs an invalidate() before this runs.
        const float *after = powerAfter.constData();
        for (int i = 0; i < grid.size(); ++i) {
            double power = powerBefore[i] * e.power(grid[i].hz);
            for (int k = 0; k < later; ++k)
                power *= *after++;
            append(grid[i], power);
        }
        return;
    }
    BandFactor bands[kChartBands];
    for (int b = 0; b < count; ++b)
        bands[b] = factorOf(data, b);
    for (const GridPoint &g : grid) {
        double power = cutPower(g.hz, data.lowCutHz, lowCut, data.highCutHz, highCut);
        for (int b = 0; b < count; ++b)
            power *= bands[b].power(g.hz);
        append(g, power);
    }
}
