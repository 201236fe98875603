/*
 * Bytes from each open line pass through that line's decoder and come out as handshakes, junk or
 * frames. Handshakes are answered on the spot, while frames from all lines share one queue. A
 * frame goes through takeUpFrames(), sendAnswer(), writePiece() and finishFrame(), which starts
 * the next one; busy stays set in between. Waits are timers on the event loop, so the delayed
 * steps of an answer check hungUpFlag and the line's QPointer before they write.
 */
#include "ampsim.h"

#include "simbabble.h"
#include "simline.h"
#include "simprotocol.h"

#include <QHostAddress>
#include <QScopedValueRollback>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr int kHangupPauseMs = 100;      // lets the last answer drain before the line closes
constexpr int kPartialFrameMs = 1000;    // a frame unfinished this long is dropped
// Integer division gives 86805 ns a byte, so a full 32-byte chunk takes 2777760 ns, about 2.8 ms.
constexpr qint64 kWireByteNs = 10 * 1000000000LL / 115200; // start, 8 data and stop bits
constexpr int kWireChunk = 32;                              // what a USB serial adapter passes on at once
constexpr qint64 kNoiseBacklog = 4096; // noise a line may hold unread; more is not made
constexpr int kNoiseTickMs = 10;

// Rounds up, so a timer is not set too short: 1 ns left gives 1 ms, 1000001 ns gives 2. A moment
// already past gives 0.
int msUntil(qint64 ns, qint64 nowNs)
{
    return ns > nowNs ? int((ns - nowNs + 999999) / 1000000) : 0;
}

} // namespace

AmpSim::AmpSim(const SimOptions &options, QObject *parent)
    : QObject(parent)
    , opts(options)
    , random(quint32(options.seed))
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
        // One signal can stand for several waiting connections, so the loop empties the queue.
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
    // With babbleAfter at 0 no frame is needed, so the first line added starts the noise.
    startBabbleWhenDue();
    // A child of the line, so it goes when the line goes and its callback is not left with a dead
    // pointer.
    auto *partialTimer = new QTimer(line);
    partialTimer->setSingleShot(true);
    partialTimer->setInterval(kPartialFrameMs);
    connect(partialTimer, &QTimer::timeout, this, [this, line] {
        const QByteArray partial = line->decoder.takePartial();
        if (!partial.isEmpty())
            log(QStringLiteral("rx %1  ignored: incomplete frame").arg(simHex(partial)));
    });
    // start() on a running timer restarts it, so the 1000 ms count from the latest bytes, not from
    // the first byte of the frame.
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
        // Takes no place in the queue and no answer number, so it is answered even while a frame
        // is being worked on, and the simDeliver() faults do not touch it.
        case SimDecoder::Unit::Probe: {
            ++handshakeCount;
            log(QStringLiteral("rx %1  handshake").arg(simHex(unit.bytes)));
            QByteArray answer = simHandshakeAnswer();
            if (opts.halfHandshake)
                answer.chop(1);
            if (opts.handshakeGapMs > 0 && answer.size() > 1) {
                writeLogged(line, answer.left(1), QStringLiteral("first byte"));
                const QPointer<SimLine> target = line;
                QTimer::singleShot(opts.handshakeGapMs, Qt::PreciseTimer, this, [this, target, answer] {
                    if (target && !hungUpFlag)
                        writeLogged(target, answer.mid(1), QStringLiteral("second byte"));
                });
            } else {
                writeLogged(line, answer, opts.halfHandshake ? QStringLiteral("half") : QString());
            }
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
    startBabbleWhenDue();
    if (busy)
        log(QStringLiteral("rx %1  waits behind %2 frame(s)").arg(simHex(frame)).arg(backlog.size() + 1));
    backlog.enqueue({line, frame});
    takeUpFrames();
}

void AmpSim::takeUpFrames()
{
    if (takingUp)
        return; // a frame finished at once: the loop below goes on with the next
    // finishFrame() calls back into this function. When an answer goes out at once, the nested
    // call returns and this loop carries on, so a long queue does not deepen the stack.
    const QScopedValueRollback<bool> guard(takingUp, true);
    while (!busy && !backlog.isEmpty() && !hungUpFlag) {
        const Job job = backlog.dequeue();
        // The line went away while its frame waited: the frame neither changes the state nor
        // counts as finished.
        if (!job.line)
            continue;
        // The state changes here, at take-up, so a frame still waiting cannot affect the answer to
        // one ahead of it.
        const SimReply reply = simRespond(simState, job.frame);
        log(QStringLiteral("rx %1  %2").arg(simHex(job.frame), reply.what));
        busy = true;
        if (reply.answer.isEmpty()) {
            finishFrame();
        } else if (opts.silent) {
            log(QStringLiteral("   (silent: no answer)"));
            finishFrame();
        } else if (opts.latencyMs > 0) {
            const QPointer<SimLine> target = job.line;
            const QByteArray bytes = reply.answer;
            QTimer::singleShot(opts.latencyMs, Qt::PreciseTimer, this, [this, target, bytes] { sendAnswer(target, bytes); });
        } else {
            sendAnswer(job.line, reply.answer);
        }
    }
}

void AmpSim::sendAnswer(const QPointer<SimLine> &line, const QByteArray &answer)
{
    if (hungUpFlag)
        return;
    // The number goes up for dropped answers too, so dropEvery 3 hits answers 3, 6 and 9. Frames
    // without a reply, and all frames in silent mode, do not get this far and use no number.
    const SimDelivery delivery = simDeliver(opts, ++answerCount, answer, random);
    if (delivery.dropped || !line) {
        log(QStringLiteral("tx %1  dropped").arg(simHex(answer)));
        finishFrame();
        return;
    }
    // Stays set through the pauses between pieces, which keeps noise out of them; the latency wait
    // before this point is open to noise.
    answering = true;
    writePiece(line, delivery.pieces, 0);
}

// The pieces of one answer go out in turn, each pause counted from the moment the piece
// before has reached the program; the device is busy until the last one has.
void AmpSim::writePiece(const QPointer<SimLine> &line, const QList<SimDelivery::Piece> &pieces, int index)
{
    if (hungUpFlag)
        return;
    // Finishing even without a line clears busy; otherwise frames from other lines would wait for
    // good.
    if (!line) {
        finishFrame();
        return;
    }
    const SimDelivery::Piece &piece = pieces.at(index);
    // Time until this piece has crossed the wire, 0 without opts.wire. On an idle wire 10 bytes
    // take 868050 ns, rounded up to 1 ms, so a next piece with a 200 ms pause is timed at 201 ms.
    const int outMs = msUntil(writeLogged(line, piece.bytes, piece.note), clock.nsecsElapsed());
    if (index + 1 < pieces.size()) {
        QTimer::singleShot(outMs + pieces.at(index + 1).pauseMs, Qt::PreciseTimer, this,
                           [this, line, pieces, index] { writePiece(line, pieces, index + 1); });
    } else if (outMs > 0) {
        QTimer::singleShot(outMs, Qt::PreciseTimer, this, [this] {
            if (!hungUpFlag)
                finishFrame();
        });
    } else {
        finishFrame();
    }
}

void AmpSim::finishFrame()
{
    busy = false;
    answering = false;
    // Counts a frame that was worked through whether or not an answer went out, so dropped and
    // silent ones bring the hang-up nearer as well.
    ++framesFinished;
    if (opts.hangupAfter > 0 && framesFinished >= opts.hangupAfter && !hangupScheduled) {
        hangupScheduled = true;
        QTimer::singleShot(kHangupPauseMs, this, &AmpSim::hangUp);
    }
    takeUpFrames();
}

void AmpSim::startBabbleWhenDue()
{
    if (babble || opts.babbleAfter < 0 || opts.babbleRate <= 0 || received.size() < opts.babbleAfter)
        return;
    // A generator of its own, so drawing noise does not shift the random cuts that a given seed
    // produces.
    babble = std::make_unique<SimBabble>(opts.babbleRate, quint32(opts.seed) ^ 0x9E3779B9u);
    auto *timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, &AmpSim::writeNoise);
    timer->start(kNoiseTickMs);
    log(QStringLiteral("babbling from now on, %1 bytes/s").arg(opts.babbleRate));
}

// Noise goes between answers, never into one, and a line holds only so much of it unread.
void AmpSim::writeNoise()
{
    if (hungUpFlag)
        return;
    qint64 room = 0;
    for (SimLine *line : qAsConst(lines)) {
        if (line->isOpen())
            room = qMax(room, kNoiseBacklog - line->backlog());
    }
    // Called even with no room, because take() then writes off the noise due during the answer
    // instead of saving it for afterwards.
    const QByteArray noise = babble->take(answering ? 0 : room);
    for (SimLine *line : qAsConst(lines)) {
        const qint64 lineRoom = kNoiseBacklog - line->backlog();
        if (line->isOpen() && lineRoom > 0)
            line->write(noise.left(int(lineRoom)));
    }
}

qint64 AmpSim::writeLogged(SimLine *line, const QByteArray &bytes, const QString &note)
{
    const QString tail = note.isEmpty() ? QString() : QStringLiteral("  (%1)").arg(note);
    // An empty piece or a closed line counts as out at once, so the caller's timing goes on;
    // neither is added to sent.
    if (bytes.isEmpty()) {
        log(QStringLiteral("tx (nothing)%1").arg(tail));
        return clock.nsecsElapsed();
    }
    if (!line->isOpen())
        return clock.nsecsElapsed();
    const qint64 doneAt = transmit(line, bytes);
    sent.append(bytes);
    emit answerSent(bytes);
    log(QStringLiteral("tx %1%2").arg(simHex(bytes), tail));
    return doneAt;
}

qint64 AmpSim::transmit(SimLine *line, const QByteArray &bytes)
{
    const qint64 now = clock.nsecsElapsed();
    if (!opts.wire) {
        line->write(bytes);
        return now;
    }
    // Each chunk reaches the program once its last byte has crossed the wire; a new answer
    // waits for the wire to finish the one before.
    qint64 doneAt = qMax(now, wireFreeAtNs);
    QPointer<SimLine> target(line);
    // wireFreeAtNs is shared by all lines. 40 bytes on an idle wire leave as 32 after 2777760 ns
    // (timer 3 ms) and 8 after 3472200 ns (timer 4 ms).
    for (int at = 0; at < bytes.size(); at += kWireChunk) {
        const QByteArray chunk = bytes.mid(at, kWireChunk);
        doneAt += chunk.size() * kWireByteNs;
        QTimer::singleShot(msUntil(doneAt, now), Qt::PreciseTimer, this, [this, target, chunk] {
            if (target && !hungUpFlag)
                target->write(chunk);
        });
    }
    wireFreeAtNs = doneAt;
    return doneAt;
}

void AmpSim::leaveOnLine(const QByteArray &bytes)
{
    // Uses no answer number and meets no faults, but takes wire time if opts.wire is set, and adds
    // an entry to answers() for each open line.
    for (SimLine *line : qAsConst(lines))
        writeLogged(line, bytes, QStringLiteral("left on the line"));
}

void AmpSim::hangUp()
{
    if (hungUpFlag)
        return;
    // Set before anything closes, so timers still pending, and whatever the closing lines set off,
    // find the flag up.
    hungUpFlag = true;
    backlog.clear();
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
