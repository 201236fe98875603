// amp-sim: a simulated amplifier for running and testing the controller without hardware.

#include "ampsim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

// Ctrl-C and kill end the event loop, so the symlink is removed on the way out.
void quitOnSignals(QCoreApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(sig, &action, nullptr);
}

} // namespace
#endif

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("amp-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A simulated Karaoke-Music-Movie amplifier.\n"
        "\n"
        "It opens a pseudo-terminal (raw mode) and prints the path of its serial side, or\n"
        "listens on 127.0.0.1:PORT with --tcp, and then behaves like the device: it answers\n"
        "the handshake, acknowledges every command, answers the five bulk reads, the mode\n"
        "load and the effect mode from its own parameter state with its eight stored\n"
        "modes, takes the bulk write of a parameter file, and goes back to its defaults on\n"
        "a factory reset. Every frame received and every answer is logged in hex on\n"
        "standard error.\n"
        "\n"
        "Point the controller at it with AMP_SERIAL_PORTS, for example:\n"
        "  amp-sim --link /tmp/amp0 &\n"
        "  AMP_SERIAL_PORTS=/tmp/amp0 amp-controller\n"
        "\n"
        "Faults (answers are counted from 1 after the handshake; N = 1 hits every answer):"));
    parser.addHelpOption();

    const QCommandLineOption linkOption(QStringLiteral("link"),
        QStringLiteral("Also make <path> a symlink to the pseudo-terminal (replacing an old symlink)."),
        QStringLiteral("path"));
    const QCommandLineOption tcpOption(QStringLiteral("tcp"),
        QStringLiteral("Listen on 127.0.0.1:<port> instead of opening a pseudo-terminal (0 picks a free port)."),
        QStringLiteral("port"));
    const QCommandLineOption silentOption(QStringLiteral("silent"),
        QStringLiteral("Answer the handshake, then nothing."));
    const QCommandLineOption halfOption(QStringLiteral("half-handshake"),
        QStringLiteral("Answer the handshake with its first byte only."));
    const QCommandLineOption dropOption(QStringLiteral("drop-every"),
        QStringLiteral("Leave every <n>th answer unsent."), QStringLiteral("n"));
    const QCommandLineOption splitOption(QStringLiteral("split-every"),
        QStringLiteral("Send every <n>th answer in two halves, --split-gap ms apart."), QStringLiteral("n"));
    const QCommandLineOption splitGapOption(QStringLiteral("split-gap"),
        QStringLiteral("Milliseconds between the two halves of a split answer (default 200)."), QStringLiteral("ms"));
    const QCommandLineOption latencyOption(QStringLiteral("latency"),
        QStringLiteral("Send every answer <ms> milliseconds late."), QStringLiteral("ms"));
    const QCommandLineOption wireOption(QStringLiteral("wire"),
        QStringLiteral("Deliver answers as a real line does: at 115200 baud, in 32-byte chunks."));
    const QCommandLineOption strayOption(QStringLiteral("stray-every"),
        QStringLiteral("Put a stray byte before every <n>th answer."), QStringLiteral("n"));
    const QCommandLineOption truncateOption(QStringLiteral("truncate-every"),
        QStringLiteral("Send every <n>th answer without its last byte."), QStringLiteral("n"));
    const QCommandLineOption hangupOption(QStringLiteral("hangup-after"),
        QStringLiteral("Close the line, as a pulled cable, once <n> frames are answered (0: right after the handshake), then exit."),
        QStringLiteral("n"));
    const QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("Log nothing."));
    parser.addOptions({linkOption, tcpOption, silentOption, halfOption, dropOption, splitOption,
                       splitGapOption, strayOption, truncateOption, hangupOption, latencyOption, wireOption,
                       quietOption});
    parser.process(app);

    QTextStream err(stderr);
    auto count = [&](const QCommandLineOption &option, int fallback) {
        if (!parser.isSet(option))
            return fallback;
        bool ok = false;
        const int value = parser.value(option).toInt(&ok);
        if (!ok || value < 0) {
            err << "amp-sim: --" << option.names().constFirst() << " needs a number >= 0\n";
            err.flush();
            std::exit(2);
        }
        return value;
    };

    SimOptions options;
    options.silent = parser.isSet(silentOption);
    options.halfHandshake = parser.isSet(halfOption);
    options.dropEvery = count(dropOption, 0);
    options.splitEvery = count(splitOption, 0);
    options.strayEvery = count(strayOption, 0);
    options.truncateEvery = count(truncateOption, 0);
    options.hangupAfter = count(hangupOption, -1);
    options.splitDelayMs = count(splitGapOption, options.splitDelayMs);
    options.latencyMs = count(latencyOption, 0);
    options.wire = parser.isSet(wireOption);

    AmpSim sim(options);
    if (!parser.isSet(quietOption)) {
        QObject::connect(&sim, &AmpSim::logLine, [&err](const QString &line) {
            err << line << '\n';
            err.flush();
        });
    }
    QObject::connect(&sim, &AmpSim::hungUp, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    QTextStream out(stdout);
    if (parser.isSet(tcpOption)) {
        const int port = count(tcpOption, 0);
        if (port > 65535 || !sim.listenTcp(quint16(port))) {
            err << "amp-sim: cannot listen: " << sim.errorString() << '\n';
            return 1;
        }
        out << "127.0.0.1:" << sim.tcpPort() << '\n';
    } else {
        if (!sim.openPty(parser.value(linkOption))) {
            err << "amp-sim: " << sim.errorString() << '\n';
            return 1;
        }
        out << sim.portPath() << '\n';
    }
    out.flush();

#ifdef Q_OS_UNIX
    quitOnSignals(app);
#endif
    return app.exec();
}
