#include "ampsim.h"

#include "simline.h"
#include "simprotocol.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr int kHangupPauseMs = 100;      // lets the last answer drain before the line closes
constexpr int kPartialFrameMs = 1000;    // a frame unfinished this long is dropped
constexpr char kStrayByte = '\xEE';
constexpr qint64 kWireByteNs = 10 * 1000000000LL / 115200; // start, 8 data and stop bits
constexpr int kWireChunk = 32;                              // what a USB serial adapter passes on at once

} // namespace

AmpSim::AmpSim(const SimOptions &options, QObject *parent)
    : QObject(parent)
    , opts(options)
{
    clock.start();
}

AmpSim::~AmpSim()
{
    for (SimLine *line : qAsConst(lines))
        line->hangUp();
}

bool AmpSim::openPty(const QString &linkPath)
{
#ifdef Q_OS_UNIX
    auto *line = new PtyLine(this);
    if (!line->open(linkPath)) {
        error = line->errorString();
        delete line;
        return false;
    }
    pty = line->slavePath();
    link = line->linkPath();
    addLine(line);
    log(QStringLiteral("pseudo-terminal %1%2").arg(pty, link.isEmpty() ? QString() : QStringLiteral(" (link %1)").arg(link)));
    return true;
#else
    Q_UNUSED(linkPath)
    error = QStringLiteral("pseudo-terminals are not available on this system");
    return false;
#endif
}

bool AmpSim::listenTcp(quint16 port)
{
    server = new QTcpServer(this);
    if (!server->listen(QHostAddress::LocalHost, port)) {
        error = server->errorString();
        delete server;
        server = nullptr;
        return false;
    }
    connect(server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server->nextPendingConnection()) {
            log(QStringLiteral("connection from %1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort()));
            addLine(new TcpLine(socket, this));
        }
    });
    log(QStringLiteral("listening on 127.0.0.1:%1").arg(server->serverPort()));
    return true;
}

QString AmpSim::portPath() const
{
    return link.isEmpty() ? pty : link;
}

QString AmpSim::ptyPath() const
{
    return pty;
}

quint16 AmpSim::tcpPort() const
{
    return server ? server->serverPort() : 0;
}

void AmpSim::addLine(SimLine *line)
{
    lines.append(line);
    auto *partialTimer = new QTimer(line);
    partialTimer->setSingleShot(true);
    partialTimer->setInterval(kPartialFrameMs);
    connect(partialTimer, &QTimer::timeout, this, [this, line] {
        const QByteArray partial = line->decoder.takePartial();
        if (!partial.isEmpty())
            log(QStringLiteral("rx %1  ignored: incomplete frame").arg(simHex(partial)));
    });
    connect(line, &SimLine::received, this, [this, line, partialTimer](const QByteArray &bytes) {
        onReceived(line, bytes);
        if (line->decoder.hasPartial())
            partialTimer->start();
        else
            partialTimer->stop();
    });
}

void AmpSim::onReceived(SimLine *line, const QByteArray &bytes)
{
    const auto units = line->decoder.feed(bytes);
    for (const SimDecoder::Unit &unit : units) {
        if (hungUpFlag)
            return;
        switch (unit.kind) {
        case SimDecoder::Unit::Probe: {
            ++handshakeCount;
            log(QStringLiteral("rx %1  handshake").arg(simHex(unit.bytes)));
            QByteArray answer = simHandshakeAnswer();
            if (opts.halfHandshake)
                answer.chop(1);
            writeLogged(line, answer, opts.halfHandshake ? QStringLiteral("half") : QString());
            if (opts.hangupAfter == 0 && !hangupScheduled) {
                hangupScheduled = true;
                QTimer::singleShot(kHangupPauseMs, this, &AmpSim::hangUp);
            }
            break;
        }
        case SimDecoder::Unit::Junk:
            log(QStringLiteral("rx %1  ignored: not a frame").arg(simHex(unit.bytes)));
            break;
        case SimDecoder::Unit::Frame:
            onFrame(line, unit.bytes);
            break;
        }
    }
}

void AmpSim::onFrame(SimLine *line, const QByteArray &frame)
{
    received.append(frame);
    emit frameReceived(frame);
    const SimReply reply = simRespond(simState, frame);
    log(QStringLiteral("rx %1  %2").arg(simHex(frame), reply.what));

    if (!reply.answer.isEmpty()) {
        if (opts.silent) {
            log(QStringLiteral("   (silent: no answer)"));
        } else if (opts.latencyMs > 0) {
            QPointer<SimLine> target(line);
            const QByteArray answer = reply.answer;
            QTimer::singleShot(opts.latencyMs, Qt::PreciseTimer, this, [this, target, answer] {
                if (target && !hungUpFlag)
                    sendAnswer(target, answer);
            });
        } else {
            sendAnswer(line, reply.answer);
        }
    }
    if (opts.hangupAfter > 0 && received.size() >= opts.hangupAfter && !hangupScheduled) {
        hangupScheduled = true;
        const int pause = kHangupPauseMs + opts.latencyMs + (opts.splitEvery > 0 ? opts.splitDelayMs : 0);
        QTimer::singleShot(pause, this, &AmpSim::hangUp);
    }
}

void AmpSim::sendAnswer(SimLine *line, QByteArray answer)
{
    const int n = ++answerCount;
    if (hits(opts.dropEvery, n)) {
        log(QStringLiteral("tx %1  dropped").arg(simHex(answer)));
        return;
    }
    QStringList faults;
    if (hits(opts.truncateEvery, n)) {
        answer.chop(1);
        faults << QStringLiteral("truncated");
    }
    if (hits(opts.strayEvery, n)) {
        answer.prepend(kStrayByte);
        faults << QStringLiteral("stray byte");
    }
    if (!hits(opts.splitEvery, n)) {
        writeLogged(line, answer, faults.join(QLatin1String(", ")));
        return;
    }
    const int half = opts.splitAt > 0 ? qMin(opts.splitAt, answer.size()) : answer.size() / 2;
    writeLogged(line, answer.left(half), (faults << QStringLiteral("first half")).join(QLatin1String(", ")));
    const QByteArray rest = answer.mid(half);
    QPointer<SimLine> target(line);
    QTimer::singleShot(opts.splitDelayMs, Qt::PreciseTimer, this, [this, target, rest] {
        if (target && !hungUpFlag)
            writeLogged(target, rest, QStringLiteral("second half"));
    });
}

void AmpSim::writeLogged(SimLine *line, const QByteArray &bytes, const QString &note)
{
    if (!line->isOpen())
        return;
    transmit(line, bytes);
    sent.append(bytes);
    emit answerSent(bytes);
    log(QStringLiteral("tx %1%2").arg(simHex(bytes), note.isEmpty() ? QString() : QStringLiteral("  (%1)").arg(note)));
}

void AmpSim::transmit(SimLine *line, const QByteArray &bytes)
{
    if (!opts.wire) {
        line->write(bytes);
        return;
    }
    // Each chunk reaches the program once its last byte has crossed the wire; a new answer
    // waits for the wire to finish the one before.
    const qint64 now = clock.nsecsElapsed();
    qint64 doneAt = qMax(now, wireFreeAtNs);
    QPointer<SimLine> target(line);
    for (int at = 0; at < bytes.size(); at += kWireChunk) {
        const QByteArray chunk = bytes.mid(at, kWireChunk);
        doneAt += chunk.size() * kWireByteNs;
        const int delayMs = int((doneAt - now + 999999) / 1000000);
        QTimer::singleShot(delayMs, Qt::PreciseTimer, this, [this, target, chunk] {
            if (target && !hungUpFlag)
                target->write(chunk);
        });
    }
    wireFreeAtNs = doneAt;
}

void AmpSim::hangUp()
{
    if (hungUpFlag)
        return;
    hungUpFlag = true;
    for (SimLine *line : qAsConst(lines))
        line->hangUp();
    if (server)
        server->close();
    log(QStringLiteral("hung up"));
    emit hungUp();
}

void AmpSim::log(const QString &text)
{
    emit logLine(QStringLiteral("%1 %2").arg(clock.elapsed() / 1000.0, 8, 'f', 3).arg(text));
}
