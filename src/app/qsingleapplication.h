#pragma once

#include <QApplication>

class QLocalServer;

// The application object of a program that runs once: at construction it asks the local
// server named after the organization and the application whether an instance runs. If one
// answers, it hands over its last argument and isRunning() is true; otherwise this instance
// becomes the server that later ones talk to.
class QSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QSingleApplication(int &argc, char **argv);

    bool isRunning() const { return running; }
    // The name of the local server: organization and application name without separator.
    static QString serverName();

signals:
    // A later instance has sent its message; nothing acts on it.
    void activateWindow();

private slots:
    void newLocalConnection();

private:
    bool running = false;
    QLocalServer *localServer = nullptr;
};
