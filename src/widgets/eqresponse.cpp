#include "eqresponse.h"

#include <cmath>

namespace EqResponse {

namespace {

constexpr float kGridBaseHz = 15.625f;
constexpr float kTopHz = 20000.0f;
const float kDbPerLn = 20.0f / std::log(10.0f);
const double kDbPerLnPower = 10.0 / std::log(10.0);

// Block k of a grid starts at 15.625 Hz times 2^k; point j of a block lies at
// 2^(j / stepsPerOctave) above that start.
QVector<GridPoint> makeGrid(int first, int last, int blockSize, float stepsPerOctave)
{
    QVector<GridPoint> grid;
    grid.reserve(last - first + 1);
    for (int i = first; i <= last; ++i) {
        const int block = i / blockSize;
        const float base = block == 0 ? kGridBaseHz : float(1 << block) * kGridBaseHz;
        float hz = base * std::pow(2.0f, float(i % blockSize) / stepsPerOctave);
        if (hz >= kTopHz)
            hz = kTopHz;
        grid.append({hz, std::log(hz)});
    }
    return grid;
}

float powerToDb(float power)
{
    return std::log(std::sqrt(power)) * kDbPerLn;
}

// The analogue peaking prototype (s^2 + (A/Q)s + 1) / (s^2 + s/(A Q) + 1) at s = jw.
float peakingPower(float w, float a, float q)
{
    const float u = 1.0f - w * w;
    const float wd = w / (a * q);
    const float wn = w / q;
    const float d = u * u + wd * wd;
    const float re = (u * u + wn * wn) / d;
    const float im = (a * u * w / q - u * w / (a * q)) / d;
    return re * re + im * im;
}

// The shelf prototype A (s^2 + (sqrt(A)/Q)s + A) / (A s^2 + (sqrt(A)/Q)s + 1) at s = jw:
// +G dB below w = 1, 0 dB above.
float shelfPower(float w, float a, float q)
{
    const float h = 1.0f - a * w * w;
    const float g = a * (w / q) * (w / q);
    const float l = h * h + g;
    const float re = a * (g / l + (a - w * w) * h / l);
    const float im = a * std::sqrt(a) * w * (h - a + w * w) / (q * l);
    return re * re + im * im;
}

// The power ratio of one second-order section; w is fc / f for a high-pass and f / fc
// for a low-pass.
float sectionPower(float w, float q)
{
    const float u = 1.0f - w * w;
    const float wq = w / q;
    return 1.0f / (u * u + wq * wq);
}

const CutSections kSectionTable[kCutTypeCount] = {
    {0, 0, 0, 0},                      // 0: off
    {0.707f, 0, 0, 0},                 // 1..3: 12 dB/octave
    {0.577f, 0, 0, 0},
    {0.5f, 0, 0, 0},
    {1.306f, 0.5412f, 0, 0},           // 4..6: 24 dB/octave
    {0.577f, 0.577f, 0, 0},
    {0.707f, 0.707f, 0, 0},
    {2.536f, 0.9f, 0.601f, 0.51f},     // 7..9: 48 dB/octave
    {0.577f, 0.577f, 0.577f, 0.577f},
    {0.5412f, 1.306f, 0.5412f, 1.306f},
};

} // namespace

const QVector<GridPoint> &bandGrid()
{
    // Blocks of 24 points that each span 2^(23/20): the first four of a block repeat the
    // last four of the one before, which the drawing skips.
    static const QVector<GridPoint> grid = makeGrid(8, 252, 24, 20.0f);
    return grid;
}

const QVector<GridPoint> &curveGrid()
{
    static const QVector<GridPoint> grid = makeGrid(27, 743, 72, 72.0f);
    return grid;
}

float usableQ(float q)
{
    return q >= kMinQ ? q : kMinQ;
}

float amplitude(float gainDb)
{
    return float(std::pow(10.0, double(gainDb) / 40.0));
}

Shape shapeOf(int band, int shapeCode)
{
    if (shapeCode == kShelfShape && band == kLowShelfBand)
        return Shape::LowShelf;
    if (shapeCode == kShelfShape && band == kHighShelfBand)
        return Shape::HighShelf;
    return Shape::Peaking;
}

float bandPower(Shape shape, float f, float f0, float a, float q)
{
    // Exactly 0 dB for a band at 0 dB, whatever rounding the formulas would leave.
    if (a == 1.0f)
        return 1.0f;
    q = usableQ(q);
    switch (shape) {
    case Shape::LowShelf:
        return shelfPower(f / f0, a, q);
    case Shape::HighShelf:
        return shelfPower(f0 / f, a, q);
    case Shape::Peaking:
        break;
    }
    return peakingPower(f / f0, a, q);
}

float bandDb(Shape shape, float f, float f0, float a, float q)
{
    return powerToDb(bandPower(shape, f, f0, a, q));
}

float peakingDb(float f, float f0, float a, float q)
{
    return bandDb(Shape::Peaking, f, f0, a, q);
}

float lowShelfDb(float f, float f0, float a, float q)
{
    return bandDb(Shape::LowShelf, f, f0, a, q);
}

float highShelfDb(float f, float f0, float a, float q)
{
    return bandDb(Shape::HighShelf, f, f0, a, q);
}

float highPassDb(float f, float fc, float q)
{
    return powerToDb(sectionPower(fc / f, q));
}

float lowPassDb(float f, float fc, float q)
{
    return powerToDb(sectionPower(f / fc, q));
}

bool sectionsForType(int type, CutSections *sections)
{
    if (type < 0 || type >= kCutTypeCount)
        return false;
    *sections = kSectionTable[type];
    return true;
}

double cutPower(float f, float lowCutHz, const CutSections &lowCut, float highCutHz,
                const CutSections &highCut)
{
    double power = 1.0;
    for (int k = 0; k < kMaxSections; ++k) {
        if (lowCut[k] != 0.0f)
            power *= sectionPower(lowCutHz / f, lowCut[k]);
        if (highCut[k] != 0.0f)
            power *= sectionPower(f / highCutHz, highCut[k]);
    }
    return power;
}

float cutResponseDb(float f, float lowCutHz, const CutSections &lowCut, float highCutHz,
                    const CutSections &highCut)
{
    return float(std::log(cutPower(f, lowCutHz, lowCut, highCutHz, highCut)) * kDbPerLnPower);
}

double powerDb(double power)
{
    return std::log(power) * kDbPerLnPower;
}

} // namespace EqResponse
