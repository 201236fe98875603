#pragma once

#include <QtGlobal>

#include <cstdio>

// For benchmarks: the debug traces are formatted as the program does, but not written, so
// that where they go is not measured and they do not drown the figures.
inline void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
