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

constexpr int kHandshakeAttempts = 5;
constexpr int kSerialHandshakeWait = 200;
constexpr int kTcpConnectAttempts = 3;
constexpr int kTcpConnectWait = 500;
constexpr int kTcpHandshakeWait = 300;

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
}

CommunicationThread::~CommunicationThread()
{
    if (serialPort && serialPort->isOpen())
        serialPort->close();
    delete serialPort;
    delete socket;
    delete readTimer;
}

// Worker side of shutdown: the timers and devices belong to this thread, so they go here;
// then the object itself is handed back to be freed.
void CommunicationThread::teardown(QThread *home)
{
    Close();
    delete readTimer;
    readTimer = nullptr;
    delete serialPort;
    serialPort = nullptr;
    delete socket;
    socket = nullptr;
    moveToThread(home);
}

void CommunicationThread::init(int tyle)
{
    if (tyle == 100 || tyle == 200) {
        rescan = true;
        tyle /= 100;
    }
    if (!readTimer) {
        readTimer = new QTimer;
        readTimer->setTimerType(Qt::PreciseTimer);
        readTimer->setSingleShot(true);
        connect(readTimer, SIGNAL(timeout()), this, SLOT(timerRead()));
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
        session.open(linkType == TcpLink ? LinkSession::Transport::Tcp : LinkSession::Transport::Serial, now());
        carryOut();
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

// Each attempt drops what is on the line first (the tail of an answer from before is no
// answer to the probe), then gathers what comes for up to waitMs: the answer may come a
// byte at a time. Only bytes that begin with the whole two-byte answer count.
bool CommunicationThread::handshake(QIODevice *device, int waitMs)
{
    for (int attempt = 0; attempt < kHandshakeAttempts; ++attempt) {
        if (device == serialPort)
            serialPort->clear(QSerialPort::Input);
        device->readAll();
        device->write(&g_handshakeProbe, 1);
        QElapsedTimer waited;
        waited.start();
        device->waitForBytesWritten(waitMs);
        QByteArray reply = device->readAll();
        while (reply.size() < 2 && waited.elapsed() < waitMs) {
            device->waitForReadyRead(int(waitMs - waited.elapsed()));
            reply += device->readAll();
        }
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
    if (!serialPort->open(QIODevice::ReadWrite)) {
        // The prompt stays as it is; the reason goes to the trace and to standard error.
        AMP_TRACE() << "打开失败：" << portName << serialPort->errorString();
        qWarning().noquote() << "cannot open" << portName + QLatin1Char(':') << serialPort->errorString();
        return false;
    }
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
    // What came in before a frame goes out is settled first; a frame queued behind one in
    // flight waits for the read tick.
    if (session.state() == LinkSession::State::Idle)
        session.bytesIn(readLine(), now());
    switch (session.queue({flag, data}, now())) {
    case LinkSession::Queued::EmptyFrame:
        AMP_TRACE() << "丢弃：" << "empty frame";
        return;
    case LinkSession::Queued::EmptyPattern:
        AMP_TRACE() << "丢弃：" << "empty pattern";
        return;
    case LinkSession::Queued::NotConnected:
        return;
    case LinkSession::Queued::Yes:
        break;
    }
    carryOut();
}

QIODevice *CommunicationThread::line() const
{
    if (linkType == SerialLink && serialPort && serialPort->isOpen())
        return serialPort;
    if (linkType == TcpLink && socket && socket->state() == QAbstractSocket::ConnectedState)
        return socket;
    return nullptr;
}

QByteArray CommunicationThread::readLine()
{
    QIODevice *device = line();
    return device ? device->readAll() : QByteArray();
}

void CommunicationThread::timerRead()
{
    session.bytesIn(readLine(), now());
    session.timeIs(now());
    carryOut();
}

void CommunicationThread::timeSend()
{
    timerRead();
}

// Does what the session asks, in order, then sets the timer to its next wake-up.
void CommunicationThread::carryOut()
{
    for (const LinkSession::Action &action : session.takeActions()) {
        switch (action.kind) {
        case LinkSession::Action::Kind::Write:
            if (QIODevice *device = line()) {
                device->write(action.bytes);
                session.written(now());
            }
            break;
        case LinkSession::Action::Kind::Reply:
            emit ReadyRead(action.bytes, action.frame);
            break;
        case LinkSession::Action::Kind::Report:
            emit CommunicationCheckout(action.code);
            qDebug().noquote() << "error error error error error error error error error error error error "
                                  "error error error !";
            break;
        }
    }
    if (!readTimer)
        return;
    const qint64 at = session.wakeAt();
    if (at < 0)
        readTimer->stop();
    else
        readTimer->start(int(qMax<qint64>(0, at - now())));
}

void CommunicationThread::Close()
{
    if (readTimer)
        readTimer->stop();
    session.close();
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
