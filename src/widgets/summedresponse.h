#pragma once

#include "chartdata.h"
#include "eqresponse.h"

#include <QPointF>
#include <QVector>

class PlotGeometry;

// One band's own response at the band grid, mapped to pixels; a response that is not a
// number leaves its point out.
void computeBandPoints(const ChartData &data, int band, const PlotGeometry &geometry,
                       QVector<QPointF> *points);

// The summed response of the bands and the cut filters at the curve grid, mapped to pixels.
// A drag or wheel step changes one band: the factors of the others are kept, in the order
// of the product, so that every point comes out to the same bit as a computation of all.
// They stay valid until invalidate(), or bandChanged() for another band, says otherwise.
class SummedResponse
{
public:
    // Something every factor may stand on changed: the cuts, their sections, the bands.
    void invalidate() { ++version; }
    // One band's values changed; the factors leave out only the edited band.
    void bandChanged(int band);

    // edited is the band recomputed alone, -1 for none.
    void compute(const ChartData &data, const EqResponse::CutSections &lowCut,
                 const EqResponse::CutSections &highCut, int edited, const PlotGeometry &geometry,
                 QVector<QPointF> *points);

private:
    void computeFactors(const ChartData &data, const EqResponse::CutSections &lowCut,
                        const EqResponse::CutSections &highCut, int edited);

    int version = 0;
    int factorsVersion = -1;
    int factorsBand = -1;
    // Per grid point the cuts and the bands before the edited one multiplied out, and the
    // power of each band after it.
    QVector<double> powerBefore;
    QVector<float> powerAfter;
};
