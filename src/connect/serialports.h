#pragma once

#include <QSerialPort>
#include <QStringList>

// The serial ports the link tries, in order. When AMP_SERIAL_PORTS is set, its
// colon-separated device paths are the list (pseudo-terminals and unusual adapters that
// the platform does not list); otherwise the platform's ports.
QStringList availableSerialPorts();

constexpr char kSerialPortsVariable[] = "AMP_SERIAL_PORTS";

// Whether an error of an open port means its line is gone (the adapter pulled, the far end
// of a pseudo-terminal closed). Windows reports that as ResourceError; on Linux a hung-up
// line reads empty, which Qt reports as ReadError over and over.
bool serialLineLost(QSerialPort *port, QSerialPort::SerialPortError error);
