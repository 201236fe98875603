/*
 * Lists the serial ports for the link to try and tells a dead line from an ordinary read error,
 * asking the system itself where Qt's error code does not settle it.
 */
#include "serialports.h"

#include <QSerialPortInfo>

#ifdef Q_OS_UNIX
#include <poll.h>
#endif

QStringList availableSerialPorts()
{
    if (qEnvironmentVariableIsSet(kSerialPortsVariable))
        return qEnvironmentVariable(kSerialPortsVariable).split(QLatin1Char(':'), Qt::SkipEmptyParts);

    QStringList names;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports)
        names << info.portName();
    return names;
}

bool serialLineLost(QSerialPort *port, QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::ResourceError)
        return true;
#ifdef Q_OS_UNIX
    if (error == QSerialPort::ReadError && port && port->isOpen()) {
        pollfd line = {int(port->handle()), POLLIN, 0};
        // The zero timeout keeps this from blocking; poll reports hang-up and error flags even
        // though only POLLIN is requested.
        if (::poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL)))
            return true;
    }
#else
    Q_UNUSED(port)
#endif
    return false;
}
