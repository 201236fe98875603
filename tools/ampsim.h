#pragma once

#include "simfaults.h"
#include "simstate.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QRandomGenerator>
#include <QString>

#include <memory>

class QTcpServer;
class SimBabble;
class SimLine;

// A simulated amplifier: it answers the handshake and every command of the device's
// vocabulary from its own state, over a pseudo-terminal or on a loopback TCP port, and
// logs every frame received and every answer. Like the device it works on one frame at a
// time: frames wait in arrival order, and the next is taken up (and changes the state)
// only once the answer to the one before is wholly out.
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
    // Frames as they arrived, and every piece of answer as it was handed to the line.
    const QList<QByteArray> &frames() const { return received; }
    const QList<QByteArray> &answers() const { return sent; }
    // Frames received and not yet taken up.
    int framesWaiting() const { return backlog.size(); }
    bool isHungUp() const { return hungUpFlag; }

    // Puts bytes on every line at once, outside any exchange: what an answer cut off by a
    // close leaves behind for the next open.
    void leaveOnLine(const QByteArray &bytes);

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
    void takeUpFrames();
    void sendAnswer(const QPointer<SimLine> &line, const QByteArray &answer);
    void writePiece(const QPointer<SimLine> &line, const QList<SimDelivery::Piece> &pieces, int index);
    void finishFrame();
    void startBabbleWhenDue();
    void writeNoise();
    // Returns when the bytes will have reached the program, on the clock.
    qint64 writeLogged(SimLine *line, const QByteArray &bytes, const QString &note = QString());
    // Puts bytes on the line: at once, or paced as the serial wire and a USB adapter would.
    qint64 transmit(SimLine *line, const QByteArray &bytes);
    void log(const QString &text);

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
    int framesFinished = 0;
    struct Job {
        QPointer<SimLine> line;
        QByteArray frame;
    };
    QQueue<Job> backlog;
    bool busy = false;      // a frame is taken up and its answer not yet wholly out
    bool answering = false; // that answer is on its way: noise keeps off the line
    bool takingUp = false;
    QRandomGenerator random;
    std::unique_ptr<SimBabble> babble;
    QList<QByteArray> received;
    QList<QByteArray> sent;
    bool hangupScheduled = false;
    bool hungUpFlag = false;
};
