/*
 * Turns elapsed time into random noise: take() works out the bytes due since the start and hands
 * out those not yet accounted for.
 */
#include "simbabble.h"

#include <QVector>

#include <algorithm>

namespace {

constexpr int kMostOwedMs = 100; // after a stall, at most this long's worth at once

} // namespace

SimBabble::SimBabble(int bytesPerSecond, quint32 seed)
    : rate(bytesPerSecond)
    , random(seed)
{
    clock.start();
}

QByteArray SimBabble::take(qint64 most)
{
    const qint64 due = qint64(rate) * clock.elapsed() / 1000;
    // At 1000 bytes/s a 5 s stall leaves 5000 bytes due but yields at most 101.
    const qint64 owed = std::min(due - made, qint64(rate) * kMostOwedMs / 1000 + 1);
    made = due;
    const int size = int(std::min(owed, most));
    if (size <= 0)
        return QByteArray();
    QVector<quint32> words((size + 3) / 4);
    random.fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char *>(words.constData()), size);
}
