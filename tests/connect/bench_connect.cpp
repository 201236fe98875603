// A full connect against the simulated amplifier, as the program runs it: handshake, the
// connect command, then the five bulk reads one after the other, and then a mode load.
// Prints the time from init to block 5, the frames written and the copies per frame, the
// mode load's time, and the ratio of the six exchanges (from the handshake's end to block 5)
// to their pacing floor: for each, the send delay, the answer time and the transfer, rounded
// up to whole read ticks. Over a clean line, one that splits every answer (30 ms between the
// halves), one paced as a real wire, and devices that answer late, up to 1 s; the aim is
// 1.1 x the floor with one write per frame.
//
//   bench_connect [runs]

#include "communicationthread.h"

#include "ampsim.h"
#include "benchlines.h"

#include "commands.h"
#include "model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kExchanges = 6; // the connect command and five blocks
constexpr int kSendDelayMs = LinkPacing::kSendDelayMs;
constexpr double kAim = 1.1;

struct Run {
    qint64 ms = -1;
    qint64 handshakeMs = -1;
    qint64 modeLoadMs = -1;
    int frames = 0;
    int handshakes = 0;
};

// The floor of the six exchanges for a device whose answer is in answerMs after it takes a
// frame up.
int connectFloorMs(bool tcp, int answerMs)
{
    const int frameBytes[kExchanges] = {9, 12, 12, 12, 12, 12};
    const int answerBytes[kExchanges] = {4, 90, 44, 43, 44, 32};
    int sum = 0;
    for (int i = 0; i < kExchanges; ++i)
        sum += exchangeFloorMs(tcp ? 0 : kSendDelayMs, answerMs, frameBytes[i], answerBytes[i]);
    return sum;
}

Run connectOnce(bool tcp, const SimOptions &options)
{
    AmpSim sim(options);
    if (tcp ? !sim.listenTcp(0) : !sim.openPty()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.errorString()));
        return {};
    }
    if (tcp) {
        g_host = QStringLiteral("127.0.0.1");
        g_port = QString::number(sim.tcpPort());
    } else {
        qputenv("AMP_SERIAL_PORTS", sim.portPath().toLocal8Bit());
    }

    CommunicationThread *link = CommunicationThread::instance();
    QEventLoop loop;
    QElapsedTimer clock;
    Run run;
    auto send = [link](const Command &c) {
        QMetaObject::invokeMethod(link, [link, c] { link->Write(c.pattern, c.frame); });
    };
    QObject::connect(link, &CommunicationThread::CommunicationCheckout, &loop, [&](int code) {
        if (code == CommunicationThread::SerialUp || code == CommunicationThread::TcpUp) {
            run.handshakeMs = clock.elapsed();
            send(connectCommand());
        }
        else
            loop.quit();
    });
    // The part of the reply handler that drives a connect.
    QObject::connect(link, &CommunicationThread::ReadyRead, &loop, [&](const QByteArray &reply) {
        if (reply.startsWith(QByteArray::fromHex("3582017F"))) {
            send(bulkReadCommand(1));
        } else if (reply.size() > 1 && reply[0] == 0x10) {
            const int block = reply[1];
            if (block < 5) {
                send(bulkReadCommand(block + 1));
            } else {
                run.ms = clock.elapsed();
                send(modeLoadCommand(3));
            }
        } else if (reply.startsWith(modeLoadCommand(3).pattern)) {
            run.modeLoadMs = clock.elapsed() - run.ms;
            loop.quit();
        }
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);

    clock.start();
    QMetaObject::invokeMethod(link, "init", Qt::QueuedConnection, Q_ARG(int, tcp ? 2 : 1));
    loop.exec();

    run.frames = sim.frames().size();
    run.handshakes = sim.handshakes();
    CommunicationThread::shutdown();
    return run;
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Medians {
    qint64 connectMs = -1;
    qint64 modeLoadMs = -1;
};

// Prints the figures of one line, beside those of the clean line when given; returns the
// medians (-1 when a connect did not complete).
Medians report(const char *name, bool tcp, const BenchLine &line, int runs, const Medians &clean)
{
    std::vector<qint64> times;
    std::vector<qint64> exchanges;
    std::vector<qint64> loads;
    Run last;
    for (int i = 0; i < runs; ++i) {
        last = connectOnce(tcp, line.options);
        if (last.ms < 0 || last.modeLoadMs < 0) {
            std::printf("%s: connect or mode load did not complete\n", name);
            return {};
        }
        times.push_back(last.ms);
        exchanges.push_back(last.ms - last.handshakeMs);
        loads.push_back(last.modeLoadMs);
    }
    const qint64 connectMs = median(times);
    const qint64 exchangeMs = median(exchanges);
    const qint64 modeLoadMs = median(loads);
    const int floorMs = connectFloorMs(tcp, line.answerMs);
    const double ratio = double(exchangeMs) / floorMs;
    const double copies = double(last.frames) / (kExchanges + 1);
    std::printf("%-7s init to block 5: median %lld ms (min %lld, max %lld, %d runs), %lld ms after the handshake; "
                "frames written %d + %d handshake probe(s), %.2f copies per frame; pacing floor %d ms; "
                "ratio %.2f: %s; mode load median %lld ms",
                name, static_cast<long long>(connectMs), static_cast<long long>(*std::min_element(times.begin(), times.end())),
                static_cast<long long>(*std::max_element(times.begin(), times.end())), runs,
                static_cast<long long>(exchangeMs), last.frames, last.handshakes, copies, floorMs, ratio,
                ratio <= kAim && copies <= 1.0 ? "met" : "MISSED", static_cast<long long>(modeLoadMs));
    if (clean.connectMs > 0)
        std::printf("; %.2f x the clean line's connect, %.2f x its mode load", double(connectMs) / clean.connectMs,
                    double(modeLoadMs) / clean.modeLoadMs);
    std::printf("\n");
    return {connectMs, modeLoadMs};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quietMessages); // the link's send traces would drown the figures
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    Medians clean;
    for (const BenchLine &line : benchLines()) {
        const Medians figures = report(line.name, false, line, runs, clean);
        if (clean.connectMs < 0)
            clean = figures;
    }
    report("tcp", true, BenchLine{"tcp", SimOptions(), 0}, runs, Medians());
    return 0;
}
