#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>

// A line that babbles: random bytes, as a real line's noise, at a steady rate and without
// end once started.
class SimBabble : public QObject
{
    Q_OBJECT

public:
    SimBabble(int bytesPerSecond, quint32 seed, QObject *parent = nullptr);

    void start();
    bool isRunning() const { return timer.isActive(); }

signals:
    // The noise due since the last tick; what comes too late to fit is not made up later.
    void noise(const QByteArray &bytes);

private:
    void tick();

    int rate;
    QRandomGenerator random;
    QTimer timer;
    QElapsedTimer clock;
    qint64 made = 0;
};
