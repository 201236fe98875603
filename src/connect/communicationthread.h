#pragma once

#include "linksession.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <atomic>

class QTcpSocket;
class QThread;
class QTimer;

// The process's one link to the amplifier. It lives in a worker thread of its own: every
// slot runs there, and callers reach it through queued signal/slot connections. It opens
// the device on a serial port (or over TCP) and checks it with the handshake; the rules of
// the queue, the pacing, the re-sends and the give-up are the session's, which this object
// feeds with what it reads from the line and the time, carrying out what the session asks.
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
        SerialNoReply = LinkSession::kSerialNoReply,
        TcpNoReply = LinkSession::kTcpNoReply,
        SerialLost = 404,
    };
    enum LinkType { NoLink = 0, SerialLink = 1, TcpLink = 2 };

    // Creates the object and its worker thread on first use. Call it once the application
    // object exists; the link then stops itself when the application quits or goes away.
    static CommunicationThread *instance();
    // Closes the link in the worker thread, stops the thread and frees the object; the
    // next instance() starts afresh. Safe to call more than once.
    static void shutdown();

    static bool replaces(const QByteArray &queued, const QByteArray &incoming)
    {
        return LinkSession::replaces(queued, incoming);
    }
    static constexpr int kMaxCopiesWaiting = LinkPacing::kMaxCopiesWaiting;

    // Frames waiting, the one in flight included; for tests and traces, worker thread only.
    Q_INVOKABLE int pendingFrames() const { return session.pendingFrames(); }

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
    // The session's wake-ups: a read tick, the end of a send delay, a read soon after part
    // of an answer. Both names run the same step.
    void timerRead();
    void timeSend();
    void SerialError(QSerialPort::SerialPortError error);
    void timer_RP_slot();

private:
    CommunicationThread();
    ~CommunicationThread() override;

    void scanPorts();
    bool openNextPort();
    bool handshake(QIODevice *device, int waitMs);
    qint64 now() const { return clock.elapsed(); }
    QIODevice *line() const;
    QByteArray readLine();
    void carryOut();
    void teardown(QThread *home);

    static CommunicationThread *s_instance;

    QThread *worker = nullptr;
    QSerialPort *serialPort = nullptr;
    QTcpSocket *socket = nullptr;
    bool rescan = false;
    QElapsedTimer clock;
    LinkSession session;
    QTimer *readTimer = nullptr; // single shot, set to the session's next wake-up
    QStringList portNames;
    QString portName;
    QByteArray probeFrame;
    QByteArray probePattern;
};
