#pragma once

#include <QApplication>

class UserLocalServer;

// The application object of a program that runs once per user: at construction it asks the
// local server named after the organization and the application whether an instance runs.
// If one answers, it hands over its last argument and isRunning() is true; otherwise this
// instance becomes the server that later ones talk to. Probe and listen happen under a lock
// file beside the socket, so that of starts at the same moment one serves. The server is
// the user's alone: its socket lies in a folder no one else may enter, and only its owner
// may open it.
class QSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QSingleApplication(int &argc, char **argv);

    bool isRunning() const { return running; }
    // The name of the local server: organization and application name without separator.
    static QString serverName();
    // Where the server's socket lies: the user's runtime folder (XDG_RUNTIME_DIR) when it is
    // the user's and closed to everyone else, or else a 0700 folder of the user's own in the
    // temp folder, made when missing. A path too long for a socket address gets a short
    // hashed name. Empty when there is no private place: the temp folder's one belongs to
    // someone else or is open to others, or even the short name does not fit.
    static QString serverPath();

signals:
    // A later instance has sent its message; nothing acts on it.
    void activateWindow();

private slots:
    void newLocalConnection();

private:
    bool running = false;
    UserLocalServer *localServer = nullptr;
    int openHandOffs = 0;
};
