#pragma once

#include "simprotocol.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;
class QTcpSocket;

// One line between the simulated amplifier and a program: a pseudo-terminal or a TCP
// connection. It delivers what arrives and writes what the device says.
class SimLine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void write(const QByteArray &bytes) = 0;
    // Closes the line for good, as a pulled cable.
    virtual void hangUp() = 0;
    virtual bool isOpen() const = 0;
    // Bytes written and not yet taken by the system.
    virtual qint64 backlog() const = 0;

    SimDecoder decoder;

signals:
    void received(const QByteArray &bytes);
};

#ifdef Q_OS_UNIX
// The master side of a pseudo-terminal in raw mode; the program opens the slave side as its
// serial port. The slave stays open here too, so that a program closing and reopening the
// port does not end the line.
class PtyLine : public SimLine
{
    Q_OBJECT

public:
    explicit PtyLine(QObject *parent = nullptr);
    ~PtyLine() override;

    // Opens the pseudo-terminal and, when linkPath is given, makes it a symlink to the slave.
    bool open(const QString &linkPath);
    QString errorString() const { return error; }
    QString slavePath() const { return slave; }
    QString linkPath() const { return link; }

    void write(const QByteArray &bytes) override;
    void hangUp() override;
    bool isOpen() const override { return masterFd >= 0; }
    qint64 backlog() const override { return pending.size(); }

private:
    void readAvailable();
    void flush();

    int masterFd = -1;
    int slaveFd = -1;
    QString slave;
    QString link;
    QString error;
    QByteArray pending;
    QSocketNotifier *readNotifier = nullptr;
    QSocketNotifier *writeNotifier = nullptr;
};
#endif

class TcpLine : public SimLine
{
    Q_OBJECT

public:
    explicit TcpLine(QTcpSocket *socket, QObject *parent = nullptr);

    void write(const QByteArray &bytes) override;
    void hangUp() override;
    bool isOpen() const override;
    qint64 backlog() const override;

private:
    QTcpSocket *socket;
};
