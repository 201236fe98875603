#pragma once

#include "replyassembler.h"
#include "resendperiod.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <atomic>

class QTcpSocket;
class QThread;
class QTimer;

// The process's one link to the amplifier. It lives in a worker thread of its own: every
// slot runs there, and callers reach it through queued signal/slot connections. It opens
// the device on a serial port (or over TCP), checks it with the handshake, queues command
// frames with the reply pattern each waits for, sends them one at a time, re-sends
// unanswered ones and gives up once the device has shown no sign of life for a fixed number
// of read ticks. Every write is owed an answer: what comes in is read as the answers owed,
// in order, so a late answer to an earlier write never passes for the reply of the frame in
// flight. Re-sends follow the answer time the device has shown, and no more than two copies
// of a frame wait on it at once. A frame written meanwhile only joins the queue.
class CommunicationThread : public QObject
{
    Q_OBJECT

public:
    // Link status codes of CommunicationCheckout.
    enum Status {
        SerialUp = 2,
        SerialFailed = -2,
        TcpUp = 1,
        TcpFailed = -3,
        SerialNoReply = -1,
        TcpNoReply = -11,
        SerialLost = 404,
    };
    enum LinkType { NoLink = 0, SerialLink = 1, TcpLink = 2 };

    // Creates the object and its worker thread on first use. Call it once the application
    // object exists; the link then stops itself when the application quits or goes away.
    static CommunicationThread *instance();
    // Closes the link in the worker thread, stops the thread and frees the object; the
    // next instance() starts afresh. Safe to call more than once.
    static void shutdown();

    // Whether `incoming` replaces `queued` at the tail of the queue: same size, the same
    // length, group and item bytes, and for EQ band frames the same band; a bulk read only
    // replaces a read of the same block.
    static bool replaces(const QByteArray &queued, const QByteArray &incoming);
    // Copies of one frame that may wait on the device at once.
    static constexpr int kMaxCopiesWaiting = 2;

    // Frames waiting, the one in flight included; for tests and traces, worker thread only.
    Q_INVOKABLE int pendingFrames() const { return frames.size(); }

    // Written by the worker thread, read directly by the GUI thread.
    std::atomic<bool> connected{false};
    std::atomic<int> linkType{NoLink};

signals:
    void CommunicationCheckout(int num);
    // The whole reply to the frame that was in flight, from its first byte on, and that frame.
    void ReadyRead(QByteArray bytes, QByteArray frame = QByteArray());

public slots:
    // 1 serial, 2 TCP; 100 and 200 the same with a fresh port scan.
    void init(int tyle);
    void Write(QByteArray flag, QByteArray data);
    void Close();
    bool SerialPortInit();
    bool NetworkInit();
    void timerRead();
    void timeSend();
    void SerialError(QSerialPort::SerialPortError error);
    void timer_RP_slot();

private slots:
    void readRest();

private:
    CommunicationThread();
    ~CommunicationThread() override;

    void scanPorts();
    bool openNextPort();
    bool handshake(QIODevice *device, int waitMs);
    QTimer *makeTimer(const char *slot);
    qint64 now() const { return clock.elapsed(); }
    void readInput();
    void settleAnswers();
    void takeReply(const ReplyAssembler::Answer &answer);
    int copiesWaiting() const;
    void sendNext();
    void sendCopy();
    void resendIfDue();
    void writeFrame();
    void giveUp();
    void teardown(QThread *home);

    static CommunicationThread *s_instance;

    QThread *worker = nullptr;
    QSerialPort *serialPort = nullptr;
    QTcpSocket *socket = nullptr;
    int retryCount = 1; // read ticks of the frame in flight since the last sign of life
    int readInterval = 80;
    int sendDelay = 50;
    bool rescan = false;
    QElapsedTimer clock;
    ReplyAssembler assembler;
    ResendPeriod resendPeriod;
    QByteArray currentFrame;
    quint64 currentTag = 0; // of the frame in flight in the assembler; 0 none
    quint64 lastTag = 0;
    ReplyShape currentShape;
    int writesOfFrame = 0;  // of the frame in flight
    int copiesGivenUp = 0;  // of its copies still owed, those no longer counted as waiting
    qint64 periodStart = 0; // when the re-send period of the frame in flight began
    QList<QByteArray> patterns; // in step with frames
    QList<QByteArray> frames;   // the head is the frame in flight
    QTimer *readTimer = nullptr;
    QTimer *sendTimer = nullptr;
    QTimer *restTimer = nullptr; // a read soon after one that brought part of a reply
    QStringList portNames;
    QString portName;
    QByteArray probeFrame;
    QByteArray probePattern;
};
