#include "communicationthread.h"

#include "serialports.h"

#include "commands.h"
#include "frames.h"
#include "model.h"
#include "trace.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

CommunicationThread *CommunicationThread::s_instance = nullptr;

namespace {

constexpr int kReadTick = 80;          // ms between reads while a frame is in flight
constexpr int kLongPatternTick = 200;  // for patterns longer than 200 bytes
constexpr int kSendDelay = 50;         // ms from a serial send step to the write
constexpr int kSlowSendDelay = 70;     // from the 20th tick of one frame
constexpr int kSlowestSendDelay = 100; // from the 50th
constexpr int kGiveUpCount = 100;      // ticks counted past this end the frame
constexpr int kHandshakeAttempts = 5;
constexpr int kSerialHandshakeWait = 200;
constexpr int kTcpConnectAttempts = 3;
constexpr int kTcpConnectWait = 500;
constexpr int kTcpHandshakeWait = 300;
// Input kept for one frame; several of the longest reply, so a reply behind late duplicates
// and noise still fits, while a line that babbles cannot grow it without end.
constexpr int kGatherLimit = 4 * kModeDataReplyLength;
// After a read that brought part of a reply: 175 bytes take 15 ms at 115200 baud.
constexpr int kRestReadMs = 10;

// Offsets in a command frame.
constexpr int kLengthOffset = 6;
constexpr int kItemOffset = 8;
constexpr int kBandOffset = 9;
constexpr char kEqBandLength = 0x08;
constexpr char kEqBandItem = 0x01;

bool isEqBandFrame(const QByteArray &frame)
{
    return frame.size() > kBandOffset && frame[kLengthOffset] == kEqBandLength
        && frame[kItemOffset] == kEqBandItem;
}

} // namespace

CommunicationThread *CommunicationThread::instance()
{
    static QPointer<QCoreApplication> hookedApplication;
    if (!s_instance) {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            qWarning("CommunicationThread created before the application object");
        s_instance = new CommunicationThread;
        // Stop the worker before the application's objects go away, whichever way the
        // program ends: quit() runs aboutToQuit, a plain return only the post routines.
        if (app && hookedApplication != app) {
            hookedApplication = app;
            QObject::connect(app, &QCoreApplication::aboutToQuit, &CommunicationThread::shutdown);
            qAddPostRoutine(&CommunicationThread::shutdown);
        }
    }
    return s_instance;
}

void CommunicationThread::shutdown()
{
    CommunicationThread *link = s_instance;
    if (!link)
        return;
    QThread *worker = link->worker;
    if (QThread::currentThread() == worker) {
        qWarning("CommunicationThread::shutdown called from the link's own thread");
        return;
    }
    s_instance = nullptr;
    if (worker->isRunning()) {
        QThread *home = QThread::currentThread();
        QMetaObject::invokeMethod(link, [link, home] { link->teardown(home); },
                                  Qt::BlockingQueuedConnection);
        worker->quit();
        worker->wait();
    }
    delete link;
    delete worker;
}

CommunicationThread::CommunicationThread()
{
    worker = new QThread;
    worker->setObjectName(QStringLiteral("CommunicationThread"));
    moveToThread(worker);
    worker->start(QThread::InheritPriority);

    probeFrame = QByteArray::fromHex("A867353131300407010008");
    probePattern = QByteArray::fromHex("35820701");
    sendDelay = kSendDelay;
}

CommunicationThread::~CommunicationThread()
{
    if (serialPort && serialPort->isOpen())
        serialPort->close();
    delete serialPort;
    delete socket;
    delete readTimer;
    delete sendTimer;
    delete restTimer;
}

// Worker side of shutdown: the timers and devices belong to this thread, so they go here;
// then the object itself is handed back to be freed.
void CommunicationThread::teardown(QThread *home)
{
    Close();
    delete readTimer;
    readTimer = nullptr;
    delete sendTimer;
    sendTimer = nullptr;
    delete restTimer;
    restTimer = nullptr;
    delete serialPort;
    serialPort = nullptr;
    delete socket;
    socket = nullptr;
    moveToThread(home);
}

int CommunicationThread::replyStart(const QByteArray &pattern, const QByteArray &gathered, bool quiet)
{
    if (pattern.isEmpty())
        return -1;
    const ReplyShape shape = replyShape(pattern);
    int firstWhole = -1;
    for (int at = gathered.indexOf(shape.lead); at >= 0;) {
        if (gathered.size() - at < shape.length)
            break; // any later beginning has still fewer bytes behind it
        const int next = gathered.indexOf(shape.lead, at + 1);
        if (next < 0 || next >= at + shape.length)
            return at;
        if (firstWhole < 0)
            firstWhole = at;
        at = next;
    }
    return quiet ? firstWhole : -1;
}

bool CommunicationThread::replaces(const QByteArray &queued, const QByteArray &incoming)
{
    if (queued.size() != incoming.size())
        return false;
    // Length, group and item, compared up to the first zero byte as the firmware tools do.
    for (int i = kLengthOffset; i <= kItemOffset && i < incoming.size(); ++i) {
        if (queued[i] != incoming[i])
            return false;
        if (incoming[i] == 0)
            break;
    }
    // Each EQ band is its own setting: a change of band 2 must not swallow one of band 1.
    if (isEqBandFrame(incoming))
        return queued[kBandOffset] == incoming[kBandOffset];
    return true;
}

void CommunicationThread::init(int tyle)
{
    if (tyle == 100 || tyle == 200) {
        rescan = true;
        tyle /= 100;
    }
    if (!readTimer)
        readTimer = makeTimer(SLOT(timerRead()));
    if (!sendTimer)
        sendTimer = makeTimer(SLOT(timeSend()));
    if (!restTimer) {
        restTimer = makeTimer(SLOT(readRest()));
        restTimer->setSingleShot(true);
    }

    bool up = false;
    switch (tyle) {
    case SerialLink:
        up = SerialPortInit();
        if (up)
            connect(serialPort, SIGNAL(errorOccurred(QSerialPort::SerialPortError)), this,
                    SLOT(SerialError(QSerialPort::SerialPortError)), Qt::UniqueConnection);
        break;
    case TcpLink:
        up = NetworkInit();
        break;
    default:
        return;
    }

    if (up) {
        // Set before the code goes out, so a GUI that reads it on the code sees the link up.
        connected = true;
    } else if (connected) {
        // A failed rescan may have closed the transport that was up.
        const bool serialUp = linkType == SerialLink && serialPort && serialPort->isOpen();
        const bool tcpUp = linkType == TcpLink && socket
                        && socket->state() == QAbstractSocket::ConnectedState;
        if (!serialUp && !tcpUp)
            Close();
    }
    if (tyle == SerialLink)
        emit CommunicationCheckout(up ? SerialUp : SerialFailed);
    else
        emit CommunicationCheckout(up ? TcpUp : TcpFailed);
}

QTimer *CommunicationThread::makeTimer(const char *slot)
{
    auto *timer = new QTimer;
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, SIGNAL(timeout()), this, slot);
    return timer;
}

bool CommunicationThread::handshake(QIODevice *device, int waitMs)
{
    for (int attempt = 0; attempt < kHandshakeAttempts; ++attempt) {
        device->write(&g_handshakeProbe, 1);
        device->waitForBytesWritten(waitMs);
        device->waitForReadyRead(waitMs);
        const QByteArray reply = device->readAll();
        if (reply.size() >= 2 && reply[0] == g_handshakeAnswer[0] && reply[1] == g_handshakeAnswer[1])
            return true;
    }
    return false;
}

bool CommunicationThread::SerialPortInit()
{
    if (serialPort && serialPort->isOpen() && !rescan) {
        linkType = SerialLink;
        return true;
    }
    rescan = false;
    scanPorts();
    while (!portNames.isEmpty()) {
        if (!openNextPort())
            continue;
        if (handshake(serialPort, kSerialHandshakeWait)) {
            linkType = SerialLink;
            return true;
        }
    }
    if (serialPort && serialPort->isOpen())
        serialPort->close();
    return false;
}

void CommunicationThread::scanPorts()
{
    portNames = availableSerialPorts();
    for (const QString &name : qAsConst(portNames))
        AMP_TRACE() << "portName:" << name;
}

bool CommunicationThread::openNextPort()
{
    portName = portNames.takeFirst();
    if (!serialPort)
        serialPort = new QSerialPort;
    if (serialPort->isOpen())
        serialPort->close();
    serialPort->setPortName(portName);
    if (!serialPort->open(QIODevice::ReadWrite))
        return false;
    serialPort->setBaudRate(QSerialPort::Baud115200, QSerialPort::AllDirections);
    serialPort->setDataBits(QSerialPort::Data8);
    serialPort->setParity(QSerialPort::NoParity);
    serialPort->setStopBits(QSerialPort::OneStop);
    serialPort->setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

bool CommunicationThread::NetworkInit()
{
    if (!socket)
        socket = new QTcpSocket;
    else if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->abort();

    socket->connectToHost(g_host, g_port.toUShort(nullptr, 10), QIODevice::ReadWrite,
                          QAbstractSocket::AnyIPProtocol);
    bool up = false;
    for (int attempt = 0; attempt < kTcpConnectAttempts && !up; ++attempt)
        up = socket->waitForConnected(kTcpConnectWait);
    if (!up)
        return false;
    if (handshake(socket, kTcpHandshakeWait)) {
        linkType = TcpLink;
        return true;
    }
    socket->abort();
    return false;
}

void CommunicationThread::Write(QByteArray flag, QByteArray data)
{
    AMP_TRACE() << "发送：" << flag.toHex(' ') << "data" << data.toHex(' ');
    // An empty frame would hold the queue for good, and an empty pattern matches anything.
    if (data.isEmpty() || flag.isEmpty()) {
        AMP_TRACE() << "丢弃：" << (data.isEmpty() ? "empty frame" : "empty pattern");
        return;
    }
    readInterval = flag.size() > 200 ? kLongPatternTick : kReadTick;
    if (!connected)
        return;

    // A newer change of the same setting replaces the one still waiting; the head may be
    // in flight and is never replaced.
    if (frames.size() > 1 && replaces(frames.last(), data)) {
        frames.removeLast();
        patterns.removeLast();
    }
    patterns.append(flag);
    frames.append(data);
    // A frame in flight goes on waiting for its reply; re-sends are the read tick's to make.
    if (currentFrame.isEmpty())
        sendNext();
}

void CommunicationThread::sendNext()
{
    if (frames.isEmpty() || frames.first().isEmpty() || !readTimer || !sendTimer || !restTimer)
        return;
    if (retryCount == 20)
        sendDelay = kSlowSendDelay;
    else if (retryCount == 50)
        sendDelay = kSlowestSendDelay;

    const bool newFrame = frames.first() != currentFrame;
    if (newFrame) {
        currentFrame = frames.first();
        gathered.clear();
        writesOfFrame = 0;
        if (patterns.first() != twinPattern)
            twinsToSkip = 0; // the late answers to the frame before cannot pass for this one's
    } else if (retryCount > kGiveUpCount) {
        giveUp();
        return;
    }

    if (linkType == SerialLink && serialPort && serialPort->isOpen()) {
        // Input before the frame is written belongs to an earlier exchange (timeSend drops
        // it); once the frame is out, what arrives may be its reply and is kept, re-sends or not.
        if (newFrame)
            firstWritePending = true;
        if (!sendTimer->isActive())
            sendTimer->start(sendDelay);
    } else if (linkType == TcpLink && socket && socket->state() == QAbstractSocket::ConnectedState) {
        socket->write(currentFrame);
        ++writesOfFrame;
    }
    if (!readTimer->isActive())
        readTimer->start(readInterval);
}

void CommunicationThread::giveUp()
{
    readTimer->stop();
    sendTimer->stop();
    restTimer->stop();
    currentFrame.clear();
    gathered.clear();
    firstWritePending = false;
    twinsToSkip = 0;
    retryCount = 1;
    frames.clear();
    patterns.clear();
    if (linkType == SerialLink)
        emit CommunicationCheckout(SerialNoReply);
    else if (linkType == TcpLink)
        emit CommunicationCheckout(TcpNoReply);
    qDebug().noquote() << "error error error error error error error error error error error error "
                          "error error error !";
}

void CommunicationThread::timeSend()
{
    sendTimer->stop();
    if (!serialPort || !serialPort->isOpen() || currentFrame.isEmpty())
        return;
    if (firstWritePending) {
        // What came in before this frame is written belongs to earlier exchanges. Late
        // answers to the frame before that are among it are not awaited any more.
        firstWritePending = false;
        gathered = serialPort->readAll();
        skipTwins(true);
        gathered.clear();
    }
    serialPort->write(currentFrame);
    ++writesOfFrame;
}

// A device that answers late answers the re-sends of a frame late too, after that frame has
// been answered. When the next frame waits for the same pattern (two effect-mode recalls),
// such a twin looks like its reply; it is dropped from what is gathered, one for each re-send.
void CommunicationThread::skipTwins(bool quiet)
{
    while (twinsToSkip > 0 && !patterns.isEmpty() && patterns.first() == twinPattern) {
        const int start = replyStart(twinPattern, gathered, quiet);
        if (start < 0)
            return;
        gathered.remove(0, start + replyShape(twinPattern).length);
        --twinsToSkip;
    }
}

void CommunicationThread::timerRead()
{
    if (!currentFrame.isEmpty())
        ++retryCount;
    gatherReply();
    if (retryCount % 2 == 0)
        sendNext();
}

void CommunicationThread::readRest()
{
    if (!currentFrame.isEmpty())
        gatherReply();
}

// A reply may come in pieces over several reads, behind noise or a late answer to the
// frame before; only its whole is passed on, from where it begins. A read that brings bytes
// but no whole reply is followed by another shortly after: the rest of a reply under way
// is on the wire, and waiting a whole tick for it would halve the pace of the link.
void CommunicationThread::gatherReply()
{
    if (firstWritePending)
        return; // nothing read now can answer a frame not written yet
    QByteArray bytes;
    if (linkType == SerialLink && serialPort && serialPort->isOpen())
        bytes = serialPort->readAll();
    else if (linkType == TcpLink && socket && socket->state() == QAbstractSocket::ConnectedState)
        bytes = socket->readAll();

    gathered.append(bytes);
    if (gathered.size() > kGatherLimit)
        gathered.remove(0, gathered.size() - kGatherLimit);
    skipTwins(bytes.isEmpty());
    const int start = patterns.isEmpty() ? -1 : replyStart(patterns.first(), gathered, bytes.isEmpty());
    if (start < 0) {
        if (!bytes.isEmpty() && !currentFrame.isEmpty())
            restTimer->start(kRestReadMs);
        return;
    }
    const QByteArray reply = gathered.mid(start);
    gathered.clear();
    twinPattern = patterns.first();
    twinsToSkip = qMax(0, writesOfFrame - 1);
    currentFrame.clear();
    retryCount = 1;
    patterns.removeFirst();
    frames.removeFirst();
    readTimer->stop();
    restTimer->stop();
    sendDelay = kSendDelay;
    sendNext(); // the next frame is on its way before the reply is handled
    emit ReadyRead(reply);
}

void CommunicationThread::Close()
{
    if (readTimer)
        readTimer->stop();
    if (sendTimer)
        sendTimer->stop();
    if (restTimer)
        restTimer->stop();
    patterns.clear();
    frames.clear();
    currentFrame.clear();
    gathered.clear();
    firstWritePending = false;
    twinsToSkip = 0;
    retryCount = 1;
    if (serialPort && serialPort->isOpen())
        serialPort->close();
    if (socket && socket->state() != QAbstractSocket::UnconnectedState)
        socket->abort();
    linkType = NoLink;
    connected = false;
}

void CommunicationThread::SerialError(QSerialPort::SerialPortError error)
{
    // Only a vanished device counts; the port reports other conditions that the link rides out.
    if (!serialLineLost(serialPort, error))
        return;
    Close();
    emit CommunicationCheckout(SerialLost);
}

void CommunicationThread::timer_RP_slot()
{
    Write(probePattern, probeFrame);
}
