#include "qsingleapplication.h"

#include "userlocalserver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QTextStream>
#include <QTimer>

#include <cerrno>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr int kProbeWaitMs = 1000;
// Another start holds the lock only while it probes and listens, a second at most.
constexpr int kLockWaitMs = 10000;
constexpr int kWriteWaitMs = 30000;
constexpr int kReadWaitMs = 1000;
// Later starts heard at once; beyond that a connection is hung up on at once, so that a
// crowd does not take the descriptors the rest of the program needs.
constexpr int kMaxOpenHandOffs = 16;
// A socket address holds the path and its terminating zero.
constexpr int kMaxSocketPath = sizeof(sockaddr_un::sun_path) - 1;

// A real folder, not a link, of this user's that no one else may enter: someone else's
// server cannot lie in it.
bool isPrivateFolder(const QByteArray &native)
{
    struct stat info {};
    return ::lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()
           && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The user's runtime folder, when it is the user's alone.
QString runtimeFolder()
{
    const QString path = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!QDir::isAbsolutePath(path))
        return {};
    if (isPrivateFolder(QFile::encodeName(path)))
        return path;
    qWarning("XDG_RUNTIME_DIR %s is not a folder of this user's alone: not used", qPrintable(path));
    return {};
}

// The user's own folder in the temp folder, made when missing. A folder of that name that
// is not private may hold someone else's server: never used.
QString privateTempFolder()
{
    const QString path = QDir::tempPath() + QStringLiteral("/%1-%2")
                                                .arg(QCoreApplication::organizationName())
                                                .arg(geteuid());
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        qWarning("Cannot make %s: no single-instance server", native.constData());
        return {};
    }
    if (!isPrivateFolder(native)) {
        qWarning("%s is not a folder of this user's alone: no single-instance server", native.constData());
        return {};
    }
    return path;
}
}

QSingleApplication::QSingleApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("velin"));
    setApplicationName(QStringLiteral("Karaoke-Music-Movie amplifier"));
    const QString path = serverPath();
    if (path.isEmpty())
        return;

    // Probe and listen are one step for all starts of this user: two starts that both found
    // no server would both listen, and the later would take the name from the earlier.
    const QString lockPath = path + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    const bool locked = lock.tryLock(kLockWaitMs);
    if (!locked)
        qWarning("%s stays locked: this start serves no later ones", qPrintable(lockPath));

    QLocalSocket socket;
    socket.connectToServer(path, QIODevice::ReadWrite);
    const bool answered = socket.waitForConnected(kProbeWaitMs);
    if (answered && UserLocalServer::peerIsThisUser(socket.socketDescriptor())) {
        lock.unlock();
        const QStringList args = arguments();
        QTextStream stream(&socket);
        stream.setCodec("UTF-8");
        stream << (args.size() < 2 ? QString() : args.last());
        stream.flush();
        socket.waitForBytesWritten(kWriteWaitMs);
        running = true;
        return;
    }
    // The name is taken over when no one listens on it, or only another user, who has no
    // business in this user's folder and gets nothing; a server of this user that was too
    // slow to answer keeps it.
    if (answered)
        qWarning("%s is served by a process of another user: nothing handed over", qPrintable(path));
    const bool nameIsFree = answered || socket.error() == QLocalSocket::ServerNotFoundError
                            || socket.error() == QLocalSocket::ConnectionRefusedError;
    if (!nameIsFree)
        qWarning("The single-instance server did not answer: %s", qPrintable(socket.errorString()));
    socket.abort();
    if (!locked || !nameIsFree)
        return;

    localServer = new UserLocalServer(this);
    connect(localServer, &UserLocalServer::newConnection, this, &QSingleApplication::newLocalConnection);
    if (!localServer->listen(path))
        qWarning("No single-instance server: %s", qPrintable(localServer->errorString()));
}

QString QSingleApplication::serverName()
{
    return organizationName() + applicationName();
}

QString QSingleApplication::serverPath()
{
    QString folder = runtimeFolder();
    if (folder.isEmpty())
        folder = privateTempFolder();
    if (folder.isEmpty())
        return {};
    QString path = folder + QLatin1Char('/') + serverName();
    if (QFile::encodeName(path).size() > kMaxSocketPath) {
        const QByteArray hash = QCryptographicHash::hash(serverName().toUtf8(), QCryptographicHash::Sha1);
        path = folder + QLatin1Char('/') + QString::fromLatin1(hash.toHex().left(16));
    }
    if (QFile::encodeName(path).size() > kMaxSocketPath) {
        qWarning("%s is too long for a socket: no single-instance server", qPrintable(path));
        return {};
    }
    return path;
}

void QSingleApplication::newLocalConnection()
{
    while (QLocalSocket *socket = localServer->nextPendingConnection()) {
        if (openHandOffs >= kMaxOpenHandOffs) {
            delete socket;
            continue;
        }
        ++openHandOffs;
        connect(socket, &QObject::destroyed, this, [this] { --openHandOffs; });
        // The message has no terminator: it is whole when the later instance hangs up. Its
        // bytes are taken as they come and dropped, as the running window is not changed by
        // what a later start asks for. One that never hangs up is let go after a while.
        connect(socket, &QLocalSocket::readyRead, socket, [socket] { socket->readAll(); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            emit activateWindow();
            socket->deleteLater();
        });
        QTimer::singleShot(kReadWaitMs, socket, &QLocalSocket::abort);
    }
}
