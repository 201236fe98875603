#include "simbabble.h"

#include <QVector>

#include <algorithm>

namespace {

constexpr int kTickMs = 10;
constexpr int kMostTicksOwed = 10; // after a stall, at most this many ticks' worth at once

} // namespace

SimBabble::SimBabble(int bytesPerSecond, quint32 seed, QObject *parent)
    : QObject(parent)
    , rate(bytesPerSecond)
    , random(seed)
{
    timer.setInterval(kTickMs);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &SimBabble::tick);
}

void SimBabble::start()
{
    if (isRunning() || rate <= 0)
        return;
    clock.start();
    made = 0;
    timer.start();
}

void SimBabble::tick()
{
    const qint64 due = qint64(rate) * clock.elapsed() / 1000;
    const qint64 most = std::max<qint64>(1, qint64(rate) * kTickMs * kMostTicksOwed / 1000);
    const int size = int(std::min(due - made, most));
    made = due;
    if (size <= 0)
        return;
    QVector<quint32> words((size + 3) / 4);
    random.fillRange(words.data(), words.size());
    emit noise(QByteArray(reinterpret_cast<const char *>(words.constData()), size));
}
