/*
 * Carries raw bytes between the simulated amplifier and a program, over a pseudo-terminal or a TCP
 * socket. Arriving bytes leave through the received signal, and outgoing ones go in through write.
 * A pseudo-terminal line has to be opened first; it then keeps its own queue of unsent bytes,
 * which a write notifier empties as the system makes room. The TCP line takes a ready socket and
 * leaves the queueing to it.
 */
#include "simline.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTcpSocket>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyLine::PtyLine(QObject *parent)
    : SimLine(parent)
{
}

PtyLine::~PtyLine()
{
    hangUp();
}

bool PtyLine::open(const QString &linkPath)
{
    if (::openpty(&masterFd, &slaveFd, nullptr, nullptr, nullptr) != 0) {
        error = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        masterFd = slaveFd = -1;
        return false;
    }
    // Raw: no echo, no line editing, every byte as it is.
    termios settings;
    if (::tcgetattr(slaveFd, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(slaveFd, TCSANOW, &settings);
    }
    ::fcntl(masterFd, F_SETFL, ::fcntl(masterFd, F_GETFL) | O_NONBLOCK);
    ::fcntl(masterFd, F_SETFD, FD_CLOEXEC);
    ::fcntl(slaveFd, F_SETFD, FD_CLOEXEC);
    slave = QString::fromLocal8Bit(::ttyname(slaveFd));

    if (!linkPath.isEmpty()) {
        const QFileInfo existing(linkPath);
        // Only a symlink is replaced, even one whose target is gone. A regular file at this path
        // stays, and the link call below then fails.
        if (existing.isSymLink())
            QFile::remove(linkPath);
        if (!QFile::link(slave, linkPath)) {
            error = QStringLiteral("cannot make the link %1").arg(linkPath);
            hangUp();
            return false;
        }
        // Set only once the link exists, so the hangUp on the failure path above leaves linkPath
        // alone.
        link = linkPath;
    }

    readNotifier = new QSocketNotifier(masterFd, QSocketNotifier::Read, this);
    connect(readNotifier, &QSocketNotifier::activated, this, &PtyLine::readAvailable);
    writeNotifier = new QSocketNotifier(masterFd, QSocketNotifier::Write, this);
    // On only while bytes are pending; a writable descriptor would otherwise wake the event loop
    // over and over.
    writeNotifier->setEnabled(false);
    connect(writeNotifier, &QSocketNotifier::activated, this, &PtyLine::flush);
    return true;
}

void PtyLine::readAvailable()
{
    QByteArray bytes;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(masterFd, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN: all read. Anything else would repeat on every wake-up, so stop listening
        // (EIO cannot happen while the slave is held open here).
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            readNotifier->setEnabled(false);
        break;
    }
    if (!bytes.isEmpty())
        emit received(bytes);
}

void PtyLine::write(const QByteArray &bytes)
{
    if (masterFd < 0)
        return;
    // Queued behind any unsent bytes, so the order holds when an earlier write was cut short.
    pending.append(bytes);
    flush();
}

void PtyLine::flush()
{
    while (!pending.isEmpty() && masterFd >= 0) {
        const ssize_t n = ::write(masterFd, pending.constData(), size_t(pending.size()));
        if (n > 0) {
            // The system may take only a part: with 10 bytes pending and n = 4, the last 6 stay
            // for the next round.
            pending.remove(0, int(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            break;
        } else {
            // Any other result drops the queue, which ends the loop and turns the notifier off
            // below.
            pending.clear();
        }
    }
    if (writeNotifier)
        writeNotifier->setEnabled(!pending.isEmpty());
}

void PtyLine::hangUp()
{
    // The notifiers go before the descriptors they watch are closed. Everything is reset
    // afterwards, so a second call, such as the destructor's, finds nothing left to do.
    delete readNotifier;
    readNotifier = nullptr;
    delete writeNotifier;
    writeNotifier = nullptr;
    pending.clear();
    if (masterFd >= 0)
        ::close(masterFd);
    if (slaveFd >= 0)
        ::close(slaveFd);
    masterFd = slaveFd = -1;
    if (!link.isEmpty() && QFileInfo(link).isSymLink())
        QFile::remove(link);
    link.clear();
}
#endif

TcpLine::TcpLine(QTcpSocket *socket, QObject *parent)
    : SimLine(parent)
    , socket(socket)
{
    // The line owns the socket from here on and deletes it with itself.
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, [this] { emit received(this->socket->readAll()); });
}

void TcpLine::write(const QByteArray &bytes)
{
    if (isOpen())
        socket->write(bytes);
}

void TcpLine::hangUp()
{
    // Unsent bytes are discarded, whereas disconnectFromHost would first wait for them to go out.
    socket->abort();
}

bool TcpLine::isOpen() const
{
    return socket->state() == QAbstractSocket::ConnectedState;
}

qint64 TcpLine::backlog() const
{
    return socket->bytesToWrite();
}
