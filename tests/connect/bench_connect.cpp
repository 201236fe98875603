// A full connect against the simulated amplifier, as the program runs it: handshake, the
// connect command, then the five bulk reads one after the other. Prints the time from init
// to block 5, the frames written, and the ratio to the protocol's own pacing.
//
//   bench_connect [runs]

#include "communicationthread.h"

#include "ampsim.h"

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

constexpr int kExchanges = 6;     // the connect command and five blocks
constexpr int kReadTickMs = 80;   // each answer is read on the first tick after its send step

struct Run {
    qint64 ms = -1;
    int frames = 0;
    int handshakes = 0;
};

Run connectOnce(bool tcp)
{
    AmpSim sim;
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
        if (code == CommunicationThread::SerialUp || code == CommunicationThread::TcpUp)
            send(connectCommand());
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
                loop.quit();
            }
        }
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);

    clock.start();
    QMetaObject::invokeMethod(link, "init", Qt::QueuedConnection, Q_ARG(int, tcp ? 2 : 1));
    loop.exec();

    run.frames = sim.frames().size();
    run.handshakes = sim.handshakes();
    CommunicationThread::shutdown();
    return run;
}

void report(const char *name, bool tcp, int runs)
{
    std::vector<qint64> times;
    Run last;
    for (int i = 0; i < runs; ++i) {
        last = connectOnce(tcp);
        if (last.ms < 0) {
            std::printf("%s: connect did not complete\n", name);
            return;
        }
        times.push_back(last.ms);
    }
    std::sort(times.begin(), times.end());
    const qint64 median = times[times.size() / 2];
    const int floorMs = kExchanges * kReadTickMs;
    std::printf("%-7s init to block 5: median %lld ms (min %lld, max %lld, %d runs); "
                "frames written %d + %d handshake probe(s); pacing floor %d ms (%d exchanges x %d ms tick); "
                "ratio %.2f\n",
                name, static_cast<long long>(median), static_cast<long long>(times.front()),
                static_cast<long long>(times.back()), runs, last.frames, last.handshakes, floorMs,
                kExchanges, kReadTickMs, double(median) / floorMs);
}

void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quietMessages); // the link's send traces would drown the figures
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    report("serial", false, runs);
    report("tcp", true, runs);
    return 0;
}
