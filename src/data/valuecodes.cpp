/*
 * Converts frequency, gain and Q between the model's units and integer codes. Both frequency
 * functions walk the same segment table, so a changed segment affects both directions. The rest is
 * stateless arithmetic, and input outside the usual range gives an unusual or wrapped code, not an
 * error.
 */
#include "valuecodes.h"

#include "trace.h"

#include <cmath>
#include <cstdint>

namespace {

// One linear segment of the frequency code: hz = slope * code - offset.
struct FreqSegment {
    int lastCode;
    int lastHz;
    int slope;
    int offset;
};

// Neighbouring segments meet at their ends: code 130 gives 150 Hz both as 130 + 20 and as 2 * 130
// - 110. Keep lastCode, lastHz and offset in agreement, and the open-ended row last.
constexpr FreqSegment kFreqSegments[] = {
    {130, 150, 1, -20},
    {305, 500, 2, 110},
    {605, 1400, 3, 415},
    {1255, 4000, 4, 1020},
    {INT32_MAX, INT32_MAX, 10, 8550},
};

std::int64_t truncatedWide(float value)
{
    if (!std::isfinite(value))
        return 0;
    const double t = std::trunc(static_cast<double>(value));
    // Beyond the 64-bit range only the low bits matter, and they are all zero there.
    if (t >= 9.2e18 || t <= -9.2e18)
        return 0;
    return static_cast<std::int64_t>(t);
}

} // namespace

int freqCodeToHz(int code)
{
    for (const FreqSegment &s : kFreqSegments) {
        if (code <= s.lastCode)
            return s.slope * code - s.offset;
    }
    return 0;
}

// The division drops the remainder, so a frequency between two steps takes the lower code: 151 Hz
// gives (151 - 150) / 2 + 130 = 130, which reads back as 150 Hz.
int hzToFreqCode(int hz)
{
    int firstHz = 20;
    int firstCode = 0;
    for (const FreqSegment &s : kFreqSegments) {
        if (hz <= s.lastHz)
            return (hz - firstHz) / s.slope + firstCode;
        firstHz = s.lastHz;
        firstCode = s.lastCode;
    }
    return 0;
}

int gainToGainCode(int tenths)
{
    AMP_TRACE() << "EQ增益转换：" << tenths;
    return tenths + 120;
}

int gainCodeToGain(int code)
{
    AMP_TRACE() << "EQ上传转换：" << code;
    return code - 120;
}

int qToQCode(float q)
{
    if (!std::isfinite(q))
        return 0;
    // The mask keeps the code to one byte by wrapping: 25.6 becomes 256 and then 0.
    return static_cast<int>(std::llround(static_cast<double>(q) * 10.0) & 0xFF);
}

float qCodeToQ(int code)
{
    return static_cast<float>(code / 10.0);
}

int rawCode(int code)
{
    return code;
}

long double gainDbToSteps(float db)
{
    return (static_cast<long double>(db) + 12.0L) * 10.0L;
}

long double gainStepsToDb(float steps)
{
    return static_cast<long double>(steps) / 10.0L - 12.0L;
}

float gainStepsToDbF(double steps)
{
    return static_cast<float>(steps / 10.0 - 12.0);
}

unsigned char truncatedByte(float value)
{
    return static_cast<unsigned char>(truncatedWide(value) & 0xFF);
}

unsigned short truncatedWord(float value)
{
    return static_cast<unsigned short>(truncatedWide(value) & 0xFFFF);
}
