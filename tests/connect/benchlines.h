#pragma once

// What the link benchmarks share: the lines they run over and a message handler that keeps
// the link's send traces out of the figures.

#include "ampsim.h"

#include <QtGlobal>

#include <cstdio>
#include <vector>

struct BenchLine {
    const char *name;
    SimOptions options;
};

// A clean line, one that splits every answer with 30 ms between the halves, one that
// delivers answers at 115200 baud in 32-byte chunks, and devices that answer each frame
// 100, 300 and 500 ms after taking it up.
inline std::vector<BenchLine> benchLines()
{
    SimOptions split;
    split.splitEvery = 1;
    split.splitDelayMs = 30;
    SimOptions wire;
    wire.wire = true;
    std::vector<BenchLine> lines{{"clean", SimOptions()}, {"split", split}, {"wire", wire}};
    const struct {
        const char *name;
        int ms;
    } latencies[] = {{"100 ms", 100}, {"300 ms", 300}, {"500 ms", 500}};
    for (const auto &latency : latencies) {
        SimOptions late;
        late.latencyMs = latency.ms;
        lines.push_back({latency.name, late});
    }
    return lines;
}

inline void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
