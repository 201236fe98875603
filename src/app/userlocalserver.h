#pragma once

#include <QObject>
#include <QQueue>

#include <sys/types.h>

class QLocalSocket;
class QSocketNotifier;

// A local socket server at a path, for the single-instance hand-off, that a crowd cannot
// end and that hears only this user. QLocalServer closes itself and removes its socket when
// one accept fails (as it does with no descriptor left), after which later starts find no
// one. This one keeps a descriptor in reserve: when none is left, it spends the reserve to
// take the waiting connection and hang up on it at once, and listens on. A connection from
// a process of another user is hung up on unread.
class UserLocalServer : public QObject
{
    Q_OBJECT

public:
    explicit UserLocalServer(QObject *parent = nullptr);
    ~UserLocalServer() override;

    // Listens at path, its socket open to this user alone. A socket or file left at the
    // path is replaced: the caller makes sure no one listens there.
    bool listen(const QString &path);
    // Stops listening and removes the socket, unless another server has replaced it.
    void close();
    bool isListening() const { return listenFd >= 0; }
    QString errorString() const { return error; }
    // The next connection taken, owned by the caller; nullptr when there is none.
    QLocalSocket *nextPendingConnection();

    // Whether the process at the other end of a connected local socket runs as this user.
    static bool peerIsThisUser(qintptr socketDescriptor);

signals:
    void newConnection();

private:
    void acceptWaiting();
    bool shedOneWaiting();

    int listenFd = -1;
    int reserveFd = -1;
    QSocketNotifier *notifier = nullptr;
    QQueue<QLocalSocket *> pending;
    QByteArray socketPath;
    dev_t socketDevice = 0;
    ino_t socketInode = 0;
    QString error;
};
