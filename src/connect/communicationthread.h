#pragma once

#include <QByteArray>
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
// unanswered ones and gives up after a fixed number of read ticks. What arrives for the
// frame in flight is gathered until its whole reply stands; a frame written meanwhile
// only joins the queue.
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

    // Where in the bytes gathered for the frame waiting for `pattern` its whole reply
    // begins, or -1 while there is none. A reply begins with the pattern (10 k for a bulk
    // block) and is whole once its full length stands from there. The first whole one that
    // no later beginning cuts short is taken: a broken reply followed by the answer to a
    // re-send is passed over. A beginning inside a reply's own data is taken for data only
    // once the line has gone quiet (`quiet`: the last read brought nothing new).
    static int replyStart(const QByteArray &pattern, const QByteArray &gathered, bool quiet = true);
    // Whether `incoming` replaces `queued` at the tail of the queue: same size, same length,
    // group and item bytes, and for EQ band frames the same band.
    static bool replaces(const QByteArray &queued, const QByteArray &incoming);

    // Frames waiting, the one in flight included; for tests and traces, worker thread only.
    Q_INVOKABLE int pendingFrames() const { return frames.size(); }

    // Written by the worker thread, read directly by the GUI thread.
    std::atomic<bool> connected{false};
    std::atomic<int> linkType{NoLink};

signals:
    void CommunicationCheckout(int num);
    // The whole reply to the frame that was in flight, from its first byte on.
    void ReadyRead(QByteArray bytes);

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
    void gatherReply();
    void skipTwins(bool quiet);
    void sendNext();
    void giveUp();
    void teardown(QThread *home);

    static CommunicationThread *s_instance;

    QThread *worker = nullptr;
    QSerialPort *serialPort = nullptr;
    QTcpSocket *socket = nullptr;
    int retryCount = 1;
    int readInterval = 80;
    int sendDelay = 50;
    bool rescan = false;
    QByteArray currentFrame;
    QByteArray gathered; // read for the frame in flight, across ticks and its re-sends
    bool firstWritePending = false; // the serial frame in flight waits for its send delay
    int writesOfFrame = 0;          // of the frame in flight
    // Answers still to come to the re-sends of the last frame answered, which waited for
    // twinPattern: a next frame waiting for the same pattern passes them over.
    int twinsToSkip = 0;
    QByteArray twinPattern;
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
