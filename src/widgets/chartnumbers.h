#pragma once

#include <QtGlobal>

#include <cmath>
#include <cstdint>

// Conversions of the EQ curve's float coordinates and values that stay defined for NaN and
// for values far out of range (a device reply or a file may hold anything).
namespace ChartNumbers {

// Truncates toward zero like a cast.
inline int truncToInt(float v)
{
    if (std::isnan(v))
        return 0;
    return int(qBound(-1.0e9f, v, 1.0e9f));
}

inline std::int16_t toInt16(float v)
{
    return std::int16_t(qBound(-32768, truncToInt(v), 32767));
}

// Keeps a coordinate within what the paint engine handles.
inline float boundedCoordinate(float v)
{
    constexpr float kCoordinateLimit = 100000.0f;
    return qBound(-kCoordinateLimit, v, kCoordinateLimit);
}

} // namespace ChartNumbers
