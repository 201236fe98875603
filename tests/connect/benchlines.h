#pragma once

// What the link benchmarks share: the lines they run over, the pacing floor of an exchange,
// and a message handler that keeps the link's send traces out of the figures.

#include "ampsim.h"

#include "linkpacing.h"
#include "quietmessages.h"

#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <vector>

struct BenchLine {
    const char *name;
    SimOptions options;
    int answerMs; // from taking a frame up to the whole answer, wire time aside
};

// A clean line, one that splits every answer with 30 ms between the halves, one that
// delivers answers at 115200 baud in 32-byte chunks, and devices that answer each frame
// 100, 300, 500 ms and 1 s after taking it up.
inline std::vector<BenchLine> benchLines()
{
    SimOptions split;
    split.splitEvery = 1;
    split.splitDelayMs = 30;
    SimOptions wire;
    wire.wire = true;
    std::vector<BenchLine> lines{{"clean", SimOptions(), 0}, {"split", split, split.splitDelayMs}, {"wire", wire, 0}};
    const struct {
        const char *name;
        int ms;
    } latencies[] = {{"100 ms", 100}, {"300 ms", 300}, {"500 ms", 500}, {"1 s", 1000}};
    for (const auto &latency : latencies) {
        SimOptions late;
        late.latencyMs = latency.ms;
        lines.push_back({latency.name, late, latency.ms});
    }
    return lines;
}

// The pacing floor of one exchange: the frame goes out after the send delay (none on TCP),
// and its answer is read on the first read tick after it is in, whole.
inline int exchangeFloorMs(int sendDelayMs, int answerMs, int frameBytes, int answerBytes)
{
    const double byteMs = 10.0 / 115.2; // 10 bits a byte at 115200 baud
    const double in = sendDelayMs + answerMs + (frameBytes + answerBytes) * byteMs;
    constexpr int kTick = LinkPacing::kReadTickMs;
    return int(std::ceil(in / kTick)) * kTick;
}
