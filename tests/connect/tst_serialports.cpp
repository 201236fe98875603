// The port list the link scans: AMP_SERIAL_PORTS in front of the platform's list.

#include "serialports.h"

#include "ampsim.h"

#include <QSerialPortInfo>
#include <QtTest>

class TestSerialPorts : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row as well as each test, so a port list set by one cannot leak into
    // the next.
    void cleanup()
    {
        qunsetenv(kSerialPortsVariable);
    }

    void fromEnvironment_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QStringList>("ports");
        QTest::newRow("one") << QByteArray("/tmp/amp0") << QStringList{"/tmp/amp0"};
        QTest::newRow("in order") << QByteArray("/dev/pts/7:/tmp/amp0:/dev/ttyUSB0")
                                  << QStringList{"/dev/pts/7", "/tmp/amp0", "/dev/ttyUSB0"};
        // Splitting at the colons gives six pieces, four of them empty; only the two real paths
        // may remain, in their order.
        QTest::newRow("empty entries skipped") << QByteArray("::/tmp/a::/tmp/b:") << QStringList{"/tmp/a", "/tmp/b"};
        // An empty value differs from an unset variable: it hides the platform's ports instead of
        // falling back to them.
        QTest::newRow("set but empty: no ports") << QByteArray("") << QStringList{};
    }
    void fromEnvironment()
    {
        QFETCH(QByteArray, value);
        QFETCH(QStringList, ports);
        qputenv(kSerialPortsVariable, value);
        QCOMPARE(availableSerialPorts(), ports);
    }

    void platformListWhenUnset()
    {
        qunsetenv(kSerialPortsVariable);
        QStringList names;
        for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
            names << info.portName();
        QCOMPARE(availableSerialPorts(), names);
    }

    // A live line is not lost whatever it reports; a hung-up one reads empty and is.
    void lostLine()
    {
        AmpSim sim;
        QVERIFY(sim.openPty());
        QSerialPort port(sim.portPath());
        QVERIFY(port.open(QIODevice::ReadWrite));
        // The pty is still up here, so these two errors alone must not end the link.
        QVERIFY(!serialLineLost(&port, QSerialPort::ReadError));
        QVERIFY(!serialLineLost(&port, QSerialPort::UnsupportedOperationError));
        // ResourceError counts as a loss even though the line is still up.
        QVERIFY(serialLineLost(&port, QSerialPort::ResourceError));
        sim.hangUp();
        QVERIFY(serialLineLost(&port, QSerialPort::ReadError));
        // A hang-up alone is not enough: with a parity error the same dead line is not reported
        // lost.
        QVERIFY(!serialLineLost(&port, QSerialPort::ParityError));
    }
};

QTEST_GUILESS_MAIN(TestSerialPorts)
#include "tst_serialports.moc"
