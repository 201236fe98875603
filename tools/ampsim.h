#pragma once

#include "simstate.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class SimLine;

// Faults the simulated amplifier can put on the line. Answers are counted from 1 after the
// handshake; an "every N" fault hits answers N, 2N, 3N... (1 hits every answer, 0 none).
struct SimOptions {
    bool silent = false;        // answer the handshake, then nothing
    bool halfHandshake = false; // answer the handshake with its first byte only
    int dropEvery = 0;          // leave the answer unsent
    int splitEvery = 0;         // send the answer in two halves, splitDelayMs apart
    int strayEvery = 0;         // put a stray byte before the answer
    int truncateEvery = 0;      // send the answer without its last byte
    int hangupAfter = -1;       // close the line once N frames are answered; -1 never
    int splitDelayMs = 200;     // between the two halves of a split answer
    int splitAt = 0;            // bytes in the first part of a split answer; 0 halves it
    int latencyMs = 0;          // every answer goes out this much later
    bool wire = false;          // answers arrive at 115200 baud in 32-byte chunks
};

// A simulated amplifier: it answers the handshake and every command of the device's
// vocabulary from its own state, over a pseudo-terminal or on a loopback TCP port, and
// logs every frame received and every answer.
class AmpSim : public QObject
{
    Q_OBJECT

public:
    explicit AmpSim(const SimOptions &options = SimOptions(), QObject *parent = nullptr);
    ~AmpSim() override;

    // A pseudo-terminal, optionally reached through a symlink at linkPath.
    bool openPty(const QString &linkPath = QString());
    // A TCP server on 127.0.0.1; port 0 lets the system choose.
    bool listenTcp(quint16 port = 0);

    // Where a program finds the device: the symlink if one was made, else the pty's slave.
    QString portPath() const;
    QString ptyPath() const;
    quint16 tcpPort() const;
    QString errorString() const { return error; }

    SimOptions &options() { return opts; }
    SimState &state() { return simState; }
    int handshakes() const { return handshakeCount; }
    const QList<QByteArray> &frames() const { return received; }
    const QList<QByteArray> &answers() const { return sent; }
    bool isHungUp() const { return hungUpFlag; }

public slots:
    // Closes every line and stops listening, as a pulled cable.
    void hangUp();

signals:
    void frameReceived(const QByteArray &frame);
    void answerSent(const QByteArray &bytes);
    void logLine(const QString &line);
    void hungUp();

private:
    void addLine(SimLine *line);
    void onReceived(SimLine *line, const QByteArray &bytes);
    void onFrame(SimLine *line, const QByteArray &frame);
    void sendAnswer(SimLine *line, QByteArray answer);
    void writeLogged(SimLine *line, const QByteArray &bytes, const QString &note = QString());
    // Puts bytes on the line: at once, or paced as the serial wire and a USB adapter would.
    void transmit(SimLine *line, const QByteArray &bytes);
    void log(const QString &text);
    static bool hits(int every, int count) { return every > 0 && count % every == 0; }

    SimOptions opts;
    SimState simState;
    QList<SimLine *> lines;
    QTcpServer *server = nullptr;
    QString pty;
    QString link;
    QString error;
    QElapsedTimer clock;
    qint64 wireFreeAtNs = 0; // on the clock: when the wire has sent everything handed to it
    int handshakeCount = 0;
    int answerCount = 0;
    QList<QByteArray> received;
    QList<QByteArray> sent;
    bool hangupScheduled = false;
    bool hungUpFlag = false;
};
