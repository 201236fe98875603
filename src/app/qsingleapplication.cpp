#include "qsingleapplication.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTextStream>

namespace {
constexpr int kProbeWaitMs = 1000;
constexpr int kWriteWaitMs = 30000;
constexpr int kReadWaitMs = 1000;
}

QSingleApplication::QSingleApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("velin"));
    setApplicationName(QStringLiteral("Karaoke-Music-Movie amplifier"));
    const QString name = serverName();

    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::ReadWrite);
    if (socket.waitForConnected(kProbeWaitMs)) {
        const QStringList args = arguments();
        QTextStream stream(&socket);
        stream.setCodec("UTF-8");
        stream << (args.size() < 2 ? QString() : args.last());
        stream.flush();
        socket.waitForBytesWritten(kWriteWaitMs);
        running = true;
        return;
    }

    localServer = new QLocalServer(this);
    connect(localServer, SIGNAL(newConnection()), this, SLOT(newLocalConnection()));
    if (!localServer->listen(name)) {
        // A socket file left by an instance that crashed keeps the name taken.
        if (localServer->serverError() == QAbstractSocket::AddressInUseError
            && QLocalServer::removeServer(name))
            localServer->listen(name);
    }
}

QString QSingleApplication::serverName()
{
    return organizationName() + applicationName();
}

void QSingleApplication::newLocalConnection()
{
    QLocalSocket *socket = localServer->nextPendingConnection();
    if (!socket)
        return;
    socket->waitForReadyRead(kReadWaitMs);
    QTextStream stream(socket);
    stream.setCodec("UTF-8");
    QString word;
    stream >> word; // the running window is not changed by what a later start asks for
    emit activateWindow();
    delete socket;
}
