#include "userlocalserver.h"

#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// Connections taken in one turn of the event loop; the rest wait for the next turn, so
// that a crowd does not hold the window.
constexpr int kAcceptsPerTurn = 32;

int openReserve()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}
}

UserLocalServer::UserLocalServer(QObject *parent)
    : QObject(parent)
{
}

UserLocalServer::~UserLocalServer()
{
    close();
}

bool UserLocalServer::listen(const QString &path)
{
    close();
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (native.isEmpty() || size_t(native.size()) >= sizeof address.sun_path) {
        error = QStringLiteral("%1: the path does not fit a socket address").arg(path);
        return false;
    }
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const auto *name = reinterpret_cast<const sockaddr *>(&address);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    bool bound = fd >= 0 && ::bind(fd, name, sizeof address) == 0;
    // What an instance that crashed left keeps the name taken.
    if (fd >= 0 && !bound && errno == EADDRINUSE && ::unlink(native.constData()) == 0)
        bound = ::bind(fd, name, sizeof address) == 0;
    struct stat info {};
    if (!bound || ::chmod(native.constData(), S_IRUSR | S_IWUSR) != 0 || ::lstat(native.constData(), &info) != 0
        || ::listen(fd, SOMAXCONN) != 0) {
        error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        if (bound)
            ::unlink(native.constData());
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    listenFd = fd;
    reserveFd = openReserve();
    socketPath = native;
    socketDevice = info.st_dev;
    socketInode = info.st_ino;
    notifier = new QSocketNotifier(listenFd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &UserLocalServer::acceptWaiting);
    return true;
}

void UserLocalServer::close()
{
    delete notifier;
    notifier = nullptr;
    qDeleteAll(pending);
    pending.clear();
    if (listenFd < 0)
        return;
    // Removed while still listening: a start that finds the name free meanwhile takes it
    // for itself, and that socket is not removed.
    struct stat info {};
    if (::lstat(socketPath.constData(), &info) == 0 && info.st_dev == socketDevice && info.st_ino == socketInode)
        ::unlink(socketPath.constData());
    ::close(listenFd);
    listenFd = -1;
    if (reserveFd >= 0)
        ::close(reserveFd);
    reserveFd = -1;
}

QLocalSocket *UserLocalServer::nextPendingConnection()
{
    return pending.isEmpty() ? nullptr : pending.dequeue();
}

void UserLocalServer::acceptWaiting()
{
    if (reserveFd < 0)
        reserveFd = openReserve(); // spent when none came back
    for (int i = 0; i < kAcceptsPerTurn; ++i) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if ((errno == EMFILE || errno == ENFILE) && shedOneWaiting())
                continue;
            // Nothing waits any more, or the system is short of something for a moment:
            // the notifier calls again while connections wait.
            break;
        }
        if (!peerIsThisUser(fd)) {
            qWarning("A process of another user connected to %s: hung up on", socketPath.constData());
            ::close(fd);
            continue;
        }
        auto *socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(fd, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
            ::close(fd);
            delete socket;
            continue;
        }
        pending.enqueue(socket);
        // Told one by one, so that a receiver that hangs up on some frees their descriptors
        // before the next is taken.
        emit newConnection();
    }
}

bool UserLocalServer::peerIsThisUser(qintptr socketDescriptor)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// No descriptor is left for a waiting connection: the reserve makes room to take it and
// hang up on it, so that it leaves the queue, and is opened again.
bool UserLocalServer::shedOneWaiting()
{
    if (reserveFd < 0)
        return false;
    ::close(reserveFd);
    const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    reserveFd = openReserve();
    return fd >= 0;
}
