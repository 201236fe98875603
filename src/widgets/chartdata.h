#pragma once

#include <QMetaType>

#include <cstdint>

constexpr int kChartBands = 31;
constexpr int kLowCutItem = 100;   // selection value of the low-cut handle
constexpr int kHighCutItem = 200;  // selection value of the high-cut handle

// One channel as the curve shows it: 129 words, gains in dB (not tenths).
struct ChartData {
    float freqHz[kChartBands];
    float gainDb[kChartBands];
    float q[kChartBands];
    std::int32_t bandShape[kChartBands]; // 127: band 0 low shelf, band 3 high shelf
    float lowCutHz;
    float highCutHz;
    std::int32_t lowCutType;             // 0..9, 0 none
    std::int32_t highCutType;
    std::int32_t bandCount;              // 0..31; -1 no data yet
};
static_assert(sizeof(ChartData) == 129 * 4, "ChartData is 129 words");

// One edit reported by the curve. For a cut handle only freqHz carries meaning.
struct GEQ_Param {
    float gainDb;
    float q;
    std::int16_t freqHz;
    std::int16_t band; // band index, 100 low-cut handle, 200 high-cut handle
};
Q_DECLARE_METATYPE(GEQ_Param)
