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

// At file scope because a signal handler is passed no context of its own: onSignal() writes to [1]
// and the event loop watches [0].
int g_signalPipe[2] = {-1, -1};

// write() may be called from a signal handler and QCoreApplication::quit() may not, so the handler
// just sends a byte and leaves the quitting to the event loop.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

// Ctrl-C and kill end the event loop, so the symlink is removed on the way out.
void quitOnSignals(QCoreApplication &app)
{
    // Without the pair no handler is installed, so a signal ends the process at once by its
    // default action, with no destructors run.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    // Set up before the handlers, so the first byte already has something watching for it. The
    // byte itself is not read, as one wake-up is enough to quit.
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

// The address line goes to standard output and the log to standard error, so a script can read the
// one without the other. Exit status is 1 when the line cannot be opened and 2 for a bad number;
// after a hang-up or a caught signal it is 0.
int main(int argc, char *argv[])
{
    // Comes before sim, whose timers and sockets need it, and so is also destroyed after it.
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
        "a factory reset. Like the device it works on one frame at a time: a frame that\n"
        "comes in while an answer is still going out waits its turn. Every frame received\n"
        "and every answer is logged in hex on standard error.\n"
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
    const QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("Log nothing."));

    // Each row ties an option name to a SimOptions member through a member pointer, so a new bool
    // field needs just a row here to reach the parser, the help and the options.
    struct Switch {
        const char *name;
        const char *help;
        bool SimOptions::*field;
    };
    static const Switch switches[] = {
        {"silent", "Answer the handshake, then nothing.", &SimOptions::silent},
        {"half-handshake", "Answer the handshake with its first byte only.", &SimOptions::halfHandshake},
        {"random-split", "Cut every answer at 1 to 3 random points, each pause random from 0 to --split-gap ms "
                         "(in place of --split-every).", &SimOptions::randomSplit},
        {"wire", "Deliver answers as a real line does: at 115200 baud, in 32-byte chunks.", &SimOptions::wire},
    };
    struct Number {
        const char *name;
        const char *valueName;
        const char *help;
        int SimOptions::*field;
    };
    // Defaults named in these help texts are plain text. The ones in force are the initialisers in
    // SimOptions, so a change there has to be repeated here.
    static const Number numbers[] = {
        {"drop-every", "n", "Leave every <n>th answer unsent.", &SimOptions::dropEvery},
        {"handshake-gap", "ms", "Answer the handshake a byte at a time, <ms> apart (0: at once).",
         &SimOptions::handshakeGapMs},
        {"split-every", "n", "Send every <n>th answer in two halves, --split-gap ms apart.", &SimOptions::splitEvery},
        {"split-gap", "ms", "Milliseconds between the two halves of a split answer, the longest pause with "
                          "--random-split (default 200).", &SimOptions::splitDelayMs},
        {"stray-every", "n", "Put a stray byte before every <n>th answer.", &SimOptions::strayEvery},
        {"truncate-every", "n", "Send every <n>th answer without its last byte.", &SimOptions::truncateEvery},
        {"break", "n", "Send the <n>th answer, and that one only, without its last 5 bytes (an answer of 5 bytes "
                       "or fewer goes out as nothing; 0: none).", &SimOptions::breakAt},
        {"hangup-after", "n", "Close the line, as a pulled cable, once <n> frames are answered (0: right after the "
                              "handshake), then exit.", &SimOptions::hangupAfter},
        {"latency", "ms", "Answer each frame <ms> milliseconds after taking it up; frames wait their turn, so "
                          "re-sends queue behind each other (with --wire the device is busy until its answer has "
                          "crossed the wire). The handshake is answered at once.", &SimOptions::latencyMs},
        {"babble-after", "n", "Once <n> frames have come in, stream random bytes without end (0: from the start); "
                              "answers still go out whole between them.", &SimOptions::babbleAfter},
        {"babble-rate", "bytes", "Bytes per second of that noise (default 1000).", &SimOptions::babbleRate},
        {"seed", "s", "Seed of the random faults (default 1, the same every run).", &SimOptions::seed},
    };
    QList<QCommandLineOption> faultOptions;
    for (const Switch &option : switches)
        faultOptions << QCommandLineOption(QString::fromLatin1(option.name), QString::fromLatin1(option.help));
    for (const Number &option : numbers) {
        faultOptions << QCommandLineOption(QString::fromLatin1(option.name), QString::fromLatin1(option.help),
                                           QString::fromLatin1(option.valueName));
    }
    parser.addOptions(QList<QCommandLineOption>{linkOption, tcpOption} + faultOptions + QList<QCommandLineOption>{quietOption});
    // Exits by itself for --help or an unknown option, so the code below sees just known ones.
    parser.process(app);

    QTextStream err(stderr);
    // Takes whole numbers from 0 up: 12x, -1 or a value too big for an int ends the program. An
    // absent option returns fallback unchecked, which is how the -1 for never in hangupAfter gets
    // through.
    auto count = [&](const QString &name, int fallback) {
        if (!parser.isSet(name))
            return fallback;
        bool ok = false;
        const int value = parser.value(name).toInt(&ok);
        if (!ok || value < 0) {
            err << "amp-sim: --" << name << " needs a number >= 0\n";
            // std::exit() does not destroy local objects, so the stream would not flush itself.
            err.flush();
            std::exit(2);
        }
        return value;
    };

    SimOptions options;
    for (const Switch &option : switches)
        options.*option.field = parser.isSet(QString::fromLatin1(option.name));
    // The field's present value is the fallback, so an option not given keeps its SimOptions
    // default.
    for (const Number &option : numbers)
        options.*option.field = count(QString::fromLatin1(option.name), options.*option.field);

    AmpSim sim(options);
    // Connected before the line opens, or the first log entries would be lost. err is declared
    // ahead of sim and so outlives it.
    if (!parser.isSet(quietOption)) {
        QObject::connect(&sim, &AmpSim::logLine, [&err](const QString &line) {
            err << line << '\n';
            err.flush();
        });
    }
    // Queued, so quitting waits until hangUp() has returned to the event loop.
    QObject::connect(&sim, &AmpSim::hungUp, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    QTextStream out(stdout);
    if (parser.isSet(tcpOption)) {
        const int port = count(tcpOption.names().constFirst(), 0);
        // The range is checked before the narrowing: 65536 would turn into 0 and pick a free port.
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
    // Whoever reads this through a pipe needs the path while the simulator runs; unflushed, it
    // could sit in the buffer until exit.
    out.flush();

#ifdef Q_OS_UNIX
    quitOnSignals(app);
#endif
    return app.exec();
}
