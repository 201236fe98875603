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

constexpr int kReadTick = 80;          // ms between reads while the link is up
constexpr int kLongPatternTick = 200;  // for patterns longer than 200 bytes
constexpr int kSendDelay = 50;         // ms from a serial send step to the write
constexpr int kSlowSendDelay = 70;     // from the 20th tick of one frame
constexpr int kSlowestSendDelay = 100; // from the 50th
constexpr int kGiveUpCount = 100;      // ticks without a sign of life past this end the frame
constexpr int kHandshakeAttempts = 5;
constexpr int kSerialHandshakeWait = 200;
constexpr int kTcpConnectAttempts = 3;
constexpr int kTcpConnectWait = 500;
constexpr int kTcpHandshakeWait = 300;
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

    clock.start();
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

bool CommunicationThread::replaces(const QByteArray &queued, const QByteArray &incoming)
{
    if (queued.size() != incoming.size() || incoming.size() <= kItemOffset)
        return false;
    // Length, group and item, all three.
    for (int i = kLengthOffset; i <= kItemOffset; ++i) {
        if (queued[i] != incoming[i])
            return false;
    }
    // Each EQ band is its own setting: a change of band 2 must not swallow one of band 1.
    if (isEqBandFrame(incoming))
        return queued[kBandOffset] == incoming[kBandOffset];
    // A bulk read has group and item zero; what it reads follows them.
    if (incoming[kItemOffset - 1] == 0 && incoming[kItemOffset] == 0)
        return queued == incoming;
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
        if (!readTimer->isActive())
            readTimer->start(readInterval);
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

// Takes up the head of the queue and sends it.
void CommunicationThread::sendNext()
{
    if (frames.isEmpty() || !currentFrame.isEmpty() || !readTimer || !sendTimer || !restTimer)
        return;
    currentFrame = frames.first();
    currentTag = ++lastTag;
    currentShape = replyShape(patterns.first());
    writesOfFrame = 0;
    copiesGivenUp = 0;
    retryCount = 1;
    // Its ticks count from this send step: the first falls a little after the write.
    readTimer->start(readInterval);
    sendCopy();
}

// One more copy of the frame in flight: on the serial link after the send delay, on TCP at once.
void CommunicationThread::sendCopy()
{
    if (retryCount >= 50)
        sendDelay = kSlowestSendDelay;
    else if (retryCount >= 20)
        sendDelay = qMax(sendDelay, kSlowSendDelay);
    if (linkType == SerialLink && serialPort && serialPort->isOpen()) {
        if (!sendTimer->isActive())
            sendTimer->start(sendDelay);
    } else if (linkType == TcpLink && socket && socket->state() == QAbstractSocket::ConnectedState) {
        writeFrame();
    }
    if (!readTimer->isActive())
        readTimer->start(readInterval);
}

void CommunicationThread::timeSend()
{
    sendTimer->stop();
    if (serialPort && serialPort->isOpen())
        writeFrame();
}

void CommunicationThread::writeFrame()
{
    if (currentFrame.isEmpty())
        return;
    // What came in before the frame goes out is read first: it belongs to answers owed
    // already, or to nobody, and never to this copy.
    readInput();
    if (writesOfFrame > 0 && assembler.answerUnderWay()) {
        settleAnswers(); // a re-send waits for the answer coming in; the read tick tries again
        return;
    }
    QIODevice *device = linkType == SerialLink ? static_cast<QIODevice *>(serialPort)
                                               : static_cast<QIODevice *>(socket);
    if (!device)
        return;
    device->write(currentFrame);
    assembler.written(currentTag, currentShape, now());
    ++writesOfFrame;
    periodStart = now();
    settleAnswers();
}

// Copies written and not yet answered, less those whose wait has been given up on: they stay
// owed (their answers are read as theirs if they come) but no longer hold back a re-send.
int CommunicationThread::copiesWaiting() const
{
    return qMax(0, assembler.owedTo(currentTag) - copiesGivenUp);
}

// The frame in flight is sent again once its re-send period has passed (its copy written by
// then), and at once when no copy of it is left to wait for. With two copies waiting, the
// older is given up on instead, so that a slow device is never sent a third. No copy goes
// out while an answer is coming in: should that answer break off, the copy's answer could
// follow it so closely that the line never goes quiet between them.
void CommunicationThread::resendIfDue()
{
    if (currentFrame.isEmpty() || sendTimer->isActive() || writesOfFrame == 0
        || assembler.answerUnderWay())
        return;
    if (copiesWaiting() == 0) {
        sendCopy();
        return;
    }
    const int delay = linkType == SerialLink ? sendDelay : 0;
    if (now() + delay - periodStart < resendPeriod.ms())
        return;
    resendPeriod.expired();
    if (copiesWaiting() >= kMaxCopiesWaiting) {
        ++copiesGivenUp;
        periodStart = now();
        return;
    }
    sendCopy();
}

void CommunicationThread::readInput()
{
    QByteArray bytes;
    if (linkType == SerialLink && serialPort && serialPort->isOpen())
        bytes = serialPort->readAll();
    else if (linkType == TcpLink && socket && socket->state() == QAbstractSocket::ConnectedState)
        bytes = socket->readAll();
    assembler.feed(bytes, now());
}

// Hands the settled answers on: the reply to the frame in flight goes out, late copies and
// answers owed to frames given up on are dropped. Any answer that came is a sign of life.
void CommunicationThread::settleAnswers()
{
    const QList<ReplyAssembler::Answer> answers = assembler.takeAnswers();
    for (const ReplyAssembler::Answer &answer : answers) {
        if (answer.outcome != ReplyAssembler::Outcome::Lost && !currentFrame.isEmpty())
            retryCount = 1;
        if (answer.frame != currentTag || currentFrame.isEmpty())
            continue;
        if (copiesGivenUp > 0)
            --copiesGivenUp; // the oldest copies are the ones given up on
        if (answer.outcome == ReplyAssembler::Outcome::Whole)
            takeReply(answer);
    }
}

void CommunicationThread::takeReply(const ReplyAssembler::Answer &answer)
{
    if (writesOfFrame == 1)
        resendPeriod.measured(now() - answer.writtenAt);
    const QByteArray frame = currentFrame;
    currentFrame.clear();
    currentTag = 0;
    retryCount = 1;
    patterns.removeFirst();
    frames.removeFirst();
    restTimer->stop();
    sendTimer->stop();
    sendDelay = kSendDelay;
    sendNext(); // the next frame is on its way before the reply is handled
    emit ReadyRead(answer.bytes, frame);
}

void CommunicationThread::giveUp()
{
    sendTimer->stop();
    restTimer->stop();
    // The copies still owed stay owed: their late answers must not pass for the next frame's.
    currentFrame.clear();
    currentTag = 0;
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

// The read tick. It runs while the link is up, so a line that talks while nothing is in
// flight is read (and what nobody is owed dropped) rather than left to pile up.
void CommunicationThread::timerRead()
{
    readInput();
    assembler.advance(now());
    settleAnswers();
    if (!currentFrame.isEmpty()) {
        if (++retryCount > kGiveUpCount + 1) {
            giveUp();
            return;
        }
        resendIfDue();
    }
    if (assembler.answerUnderWay() && !restTimer->isActive())
        restTimer->start(kRestReadMs);
}

// Reads soon after one that brought part of an answer, until it is whole or broken: the rest
// is on the wire, and waiting a whole tick for it would halve the pace of the link. Reading
// often does not make the line quiet any sooner: an answer is broken only after a whole tick
// without a byte.
void CommunicationThread::readRest()
{
    readInput();
    assembler.advance(now());
    settleAnswers();
    if (assembler.answerUnderWay())
        restTimer->start(kRestReadMs);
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
    currentTag = 0;
    assembler.clear();
    resendPeriod.reset();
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
