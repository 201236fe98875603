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

// A clean line, one that splits every answer with 30 ms between the halves, and one that
// delivers answers at 115200 baud in 32-byte chunks.
inline std::vector<BenchLine> benchLines()
{
    SimOptions split;
    split.splitEvery = 1;
    split.splitDelayMs = 30;
    SimOptions wire;
    wire.wire = true;
    return {{"clean", SimOptions()}, {"split", split}, {"wire", wire}};
}

inline void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
