#pragma once

#include <QVector>

#include <array>

// Magnitude responses of the analogue prototypes the EQ curve shows: peaking bands,
// shelves and the second-order sections of the low-cut and high-cut filters. All results
// are in dB; the arithmetic is single precision except the power and logarithm calls.
namespace EqResponse {

constexpr float kMinQ = 0.3f;      // a Q at or below 0 (device reply, file) would divide by 0
constexpr int kShelfShape = 127;   // shape code that turns band 0 / band 3 into a shelf
constexpr int kLowShelfBand = 0;
constexpr int kHighShelfBand = 3;
constexpr int kMaxSections = 4;
constexpr int kCutTypeCount = 10;  // types 0..9

// Qs of one cut filter's second-order sections, 0 where a section is absent.
using CutSections = std::array<float, kMaxSections>;

enum class Shape { Peaking, LowShelf, HighShelf };

struct GridPoint {
    float hz;
    float lnHz; // natural logarithm in single precision, as the mapping wants it
};

// 245 points from 20.62 Hz to 20000 Hz for a band's own area.
const QVector<GridPoint> &bandGrid();
// 717 points, 72 per octave, from 20.26 Hz to 19965.6 Hz for the summed curve.
const QVector<GridPoint> &curveGrid();

// The Q actually used: never below kMinQ, and kMinQ for a NaN.
float usableQ(float q);
// A = 10^(G / 40).
float amplitude(float gainDb);
Shape shapeOf(int band, int shapeCode);

// A band's power ratio |H|^2 at f (1 for a gain of 0 dB), and the same in dB.
float bandPower(Shape shape, float f, float f0, float a, float q);

float peakingDb(float f, float f0, float a, float q);
float lowShelfDb(float f, float f0, float a, float q);
float highShelfDb(float f, float f0, float a, float q);
float bandDb(Shape shape, float f, float f0, float a, float q);

// One section of the low cut (high-pass) and of the high cut (low-pass) at corner fc.
float highPassDb(float f, float fc, float q);
float lowPassDb(float f, float fc, float q);

// The sections of a filter type 0..9; false (and *sections untouched) for any other type.
bool sectionsForType(int type, CutSections *sections);

// The cut filters' power ratio at f (the product over their sections), and in dB.
double cutPower(float f, float lowCutHz, const CutSections &lowCut, float highCutHz,
                const CutSections &highCut);
float cutResponseDb(float f, float lowCutHz, const CutSections &lowCut, float highCutHz,
                    const CutSections &highCut);

// A power ratio in dB. Responses in series multiply their power ratios, so a whole chain
// needs one logarithm.
double powerDb(double power);

} // namespace EqResponse
