// A slider drag or a held arrow key as the link sees it: one setting written every 10 ms for
// 5 s against the simulated amplifier. Prints the longest stretch without an acknowledged
// frame (from the first write on) beside the pacing floor of one exchange, how many frames
// the device took, how long after the last write the device holds the last value, and the
// frames the device took per frame acknowledged, the last frame's acknowledgement counted;
// over a clean line, one that splits every answer (30 ms between the halves), one paced as a
// real wire, and devices that answer late, up to 1 s.
//
//   bench_drag

#include "communicationthread.h"

#include "ampsim.h"
#include "benchlines.h"

#include "commands.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kWriteEveryMs = 10;
constexpr int kDragMs = 5000;
constexpr int kReadTickMs = LinkPacing::kReadTickMs;
constexpr int kFrameBytes = 11; // a one-byte setting
constexpr int kAckBytes = 4;
constexpr int kSettleLimitMs = 10000;

Command musicVolume(int value)
{
    return settingCommand(Group::Music, Item::MusicVolume, float(value));
}

void drag(const BenchLine &line)
{
    const char *name = line.name;
    AmpSim sim(line.options);
    if (!sim.openPty()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.errorString()));
        return;
    }
    qputenv("AMP_SERIAL_PORTS", sim.portPath().toLocal8Bit());
    CommunicationThread *link = CommunicationThread::instance();

    QEventLoop loop;
    QObject::connect(link, &CommunicationThread::CommunicationCheckout, &loop, &QEventLoop::quit);
    QMetaObject::invokeMethod(link, "init", Qt::QueuedConnection, Q_ARG(int, 1));
    loop.exec();
    if (!link->connected) {
        std::printf("%s: no link\n", name);
        CommunicationThread::shutdown();
        return;
    }

    QElapsedTimer clock;
    qint64 lastAckInDrag = kWriteEveryMs; // the first write
    qint64 longestGap = 0;
    int acks = 0;
    int failures = 0;
    QByteArray lastFrame;
    qint64 lastWrite = -1;
    qint64 heldAt = -1;
    QObject::connect(link, &CommunicationThread::ReadyRead, &loop, [&](const QByteArray &, const QByteArray &frame) {
        const qint64 now = clock.elapsed();
        if (now <= kDragMs) {
            longestGap = qMax(longestGap, now - lastAckInDrag);
            lastAckInDrag = now;
        }
        ++acks;
        if (heldAt >= 0 && frame == lastFrame)
            loop.quit(); // the last frame's acknowledgement is in
    });
    QObject::connect(link, &CommunicationThread::CommunicationCheckout, &loop, [&](int) { ++failures; });

    QObject::connect(&sim, &AmpSim::frameReceived, &loop, [&](const QByteArray &frame) {
        if (lastWrite >= 0 && heldAt < 0 && frame == lastFrame)
            heldAt = clock.elapsed();
    });

    int value = 0;
    QTimer writer;
    writer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&writer, &QTimer::timeout, &loop, [&] {
        value = (value + 1) % 61;
        const Command c = musicVolume(value);
        QMetaObject::invokeMethod(link, [link, c] { link->Write(c.pattern, c.frame); });
        if (clock.elapsed() >= kDragMs) {
            writer.stop();
            lastFrame = c.frame;
            lastWrite = clock.elapsed();
        }
    });
    QTimer::singleShot(kDragMs + kSettleLimitMs, &loop, &QEventLoop::quit);
    clock.start();
    writer.start(kWriteEveryMs);
    loop.exec();
    // The stretch from the last acknowledgement to the end of the drag counts too.
    longestGap = qMax(longestGap, kDragMs - lastAckInDrag);

    const int frames = sim.frames().size();
    const int floorMs = exchangeFloorMs(LinkPacing::kSendDelayMs, line.answerMs, kFrameBytes, kAckBytes);
    std::printf("%-6s %d writes over %d ms: %d acknowledged, %d frames reached the device, %d give-up(s); "
                "longest stretch without an acknowledged frame %lld ms (%.1f read ticks, %.2f x the exchange floor %d ms); "
                "the device holds the last value %s after the last write (value %d, device %d); "
                "%.2f copies per frame acknowledged\n",
                name, kDragMs / kWriteEveryMs, kDragMs, acks, frames, failures,
                static_cast<long long>(longestGap), double(longestGap) / kReadTickMs, double(longestGap) / floorMs, floorMs,
                heldAt < 0 ? "never" : qPrintable(QStringLiteral("%1 ms").arg(heldAt - lastWrite)),
                value, sim.state().system(2), acks > 0 ? double(frames) / acks : 0.0);
    CommunicationThread::shutdown();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quietMessages); // the link's send traces would drown the figures
    for (const BenchLine &line : benchLines())
        drag(line);
    return 0;
}
