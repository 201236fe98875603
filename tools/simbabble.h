#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QRandomGenerator>

// The noise of a line that babbles: random bytes at a steady rate, without end once started.
class SimBabble
{
public:
    SimBabble(int bytesPerSecond, quint32 seed);

    // The noise due since the last take, at most `most` bytes: what does not fit, or comes
    // after a long stall, is not made up later.
    QByteArray take(qint64 most);

private:
    int rate;
    QRandomGenerator random;
    QElapsedTimer clock;
    qint64 made = 0;
};
