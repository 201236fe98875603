// The amp-sim executable as a person or a script runs it.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// Each test starts its own process from the path compiled in as AMP_SIM_EXECUTABLE. The first line
// on standard output is the sign that the tool is up, so tests that need it running wait for that
// line. A failed check returns early, and QProcess's destructor then kills a tool that is still
// running.
class TestAmpSimTool : public QObject
{
    Q_OBJECT

private slots:
    void help()
    {
        QProcess tool;
        tool.start(QStringLiteral(AMP_SIM_EXECUTABLE), {QStringLiteral("--help")});
        QVERIFY(tool.waitForFinished(5000));
        QCOMPARE(tool.exitCode(), 0);
        const QString text = QString::fromLocal8Bit(tool.readAllStandardOutput());
        // The last two entries are not options but help text that must also appear. The entry
        // doubles as the failure message, so a miss names itself.
        for (const char *option : {"--link", "--tcp", "--silent", "--half-handshake", "--drop-every",
                                   "--split-every", "--split-gap", "--stray-every", "--truncate-every", "--hangup-after",
                                   "--latency", "--wire", "--break", "--random-split", "--babble-after",
                                   "--babble-rate", "--seed", "default 1",
                                   "AMP_SERIAL_PORTS"})
            QVERIFY2(text.contains(QLatin1String(option)), option);
    }

    void badNumber_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        for (const char *option : {"--tcp", "--drop-every", "--split-every", "--split-gap", "--stray-every",
                                   "--truncate-every", "--break", "--hangup-after", "--latency", "--babble-after",
                                   "--babble-rate", "--seed"}) {
            // Twelve options by three values give 36 rows: no number at all, a negative one and a
            // fraction.
            for (const char *value : {"x", "-1", "1.5"})
                QTest::addRow("%s %s", option, value) << QString::fromLatin1(option) << QString::fromLatin1(value);
        }
    }
    void badNumber()
    {
        QFETCH(QString, option);
        QFETCH(QString, value);
        QProcess tool;
        tool.start(QStringLiteral(AMP_SIM_EXECUTABLE), {option, value});
        QVERIFY(tool.waitForFinished(5000));
        QCOMPARE(tool.exitCode(), 2);
        QVERIFY(QString::fromLocal8Bit(tool.readAllStandardError()).contains(option + " needs a number >= 0"));
    }

    // Noise nobody reads is not kept: the tool's memory stays flat on a babbling line.
    void babbleKeepsMemoryFlat()
    {
        QProcess tool;
        tool.start(QStringLiteral(AMP_SIM_EXECUTABLE), {QStringLiteral("--babble-after"), QStringLiteral("0"),
                                                        QStringLiteral("--babble-rate"), QStringLiteral("20000000"),
                                                        QStringLiteral("--quiet")});
        // Polling through the event loop lets QProcess collect the output.
        QTRY_VERIFY_WITH_TIMEOUT(tool.canReadLine(), 5000);
        // Reads the resident size in kB from the Linux /proc entry, or gives -1 if the file cannot
        // be opened or has no such line.
        const auto residentKb = [&tool] {
            QFile status(QStringLiteral("/proc/%1/status").arg(tool.processId()));
            if (!status.open(QIODevice::ReadOnly))
                return -1;
            for (const QByteArray &line : status.readAll().split('\n')) {
                // From "VmRSS:    5120 kB", mid(6) drops the label, trimming drops the padding,
                // and the first word gives 5120.
                if (line.startsWith("VmRSS:"))
                    return line.mid(6).trimmed().split(' ').constFirst().toInt();
            }
            return -1;
        };
        // Memory taken while starting up should count in the first reading, not as growth.
        QTest::qWait(300);
        const int before = residentKb();
        QTest::qWait(1500); // 30 MB of noise at this rate
        const int after = residentKb();
        tool.terminate();
        QVERIFY(tool.waitForFinished(5000));
        // The limit is 8 MB of growth, well under the 30 MB that would pile up if the noise were
        // kept.
        QVERIFY2(before > 0 && after - before < 8 * 1024, qPrintable(QStringLiteral("%1 kB, then %2 kB").arg(before).arg(after)));
    }

    // Prints its path, answers on it, logs, and removes its link when it is stopped.
    void servesAPseudoTerminal()
    {
        // Declared before the process, so it is destroyed after it and the link's directory
        // outlives the tool.
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("amp0"));
        QProcess tool;
        tool.start(QStringLiteral(AMP_SIM_EXECUTABLE), {QStringLiteral("--link"), link});
        QVERIFY(tool.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(tool.canReadLine(), 5000);
        QCOMPARE(QString::fromLocal8Bit(tool.readLine()).trimmed(), link);
        QVERIFY(QFileInfo(link).isSymLink());

        QSerialPort port(link);
        QVERIFY(port.open(QIODevice::ReadWrite));
        port.write(QByteArray::fromHex("3F"));
        QByteArray got;
        // The condition is evaluated again on each try and appends what has arrived since, so a
        // reply in several pieces still adds up.
        QTRY_VERIFY_WITH_TIMEOUT((got += port.readAll()).size() >= 2, 5000);
        QCOMPARE(got, QByteArray::fromHex("4F4B"));
        port.write(QByteArray::fromHex("A567333131300402062830"));
        // Clearing after the write loses nothing: bytes reach this buffer only through readAll().
        got.clear();
        QTRY_VERIFY_WITH_TIMEOUT((got += port.readAll()).size() >= 4, 5000);
        QCOMPARE(got, QByteArray::fromHex("35820206"));
        port.close();

        ::kill(pid_t(tool.processId()), SIGTERM);
        QVERIFY(tool.waitForFinished(5000));
        // A process that died of the signal itself would report CrashExit, so this shows that the
        // tool caught SIGTERM and left in order.
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(link));
        const QString log = QString::fromLocal8Bit(tool.readAllStandardError());
        // The log gives the bytes in hex and then their meaning: 28 hex is the 40 shown as the
        // volume.
        QVERIFY2(log.contains(QLatin1String("rx A5 67 33 31 31 30 04 02 06 28 30  music volume = 40")), qPrintable(log));
        QVERIFY2(log.contains(QLatin1String("tx 35 82 02 06")), qPrintable(log));
    }

    // Nothing stops the tool here: after one byte on the line it must end by itself, with exit
    // code 0.
    void hangsUpAndExits()
    {
        QProcess tool;
        tool.start(QStringLiteral(AMP_SIM_EXECUTABLE), {QStringLiteral("--hangup-after"), QStringLiteral("0"),
                                                        QStringLiteral("--quiet")});
        QTRY_VERIFY_WITH_TIMEOUT(tool.canReadLine(), 5000);
        QSerialPort port(QString::fromLocal8Bit(tool.readLine()).trimmed());
        QVERIFY(port.open(QIODevice::ReadWrite));
        port.write(QByteArray::fromHex("3F"));
        // The port buffers writes, and waiting on the process would not flush them, so the byte is
        // pushed out first.
        QVERIFY(port.waitForBytesWritten(1000));
        QVERIFY(tool.waitForFinished(5000));
        QCOMPARE(tool.exitCode(), 0);
    }

    void listensOnLoopback()
    {
        QProcess tool;
        // Port 0 lets the system pick a free port, so parallel runs do not collide.
        tool.start(QStringLiteral(AMP_SIM_EXECUTABLE), {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--quiet")});
        QTRY_VERIFY_WITH_TIMEOUT(tool.canReadLine(), 5000);
        const QString where = QString::fromLocal8Bit(tool.readLine()).trimmed();
        QVERIFY2(where.startsWith(QLatin1String("127.0.0.1:")), qPrintable(where));
        QVERIFY(where.section(QLatin1Char(':'), 1).toInt() > 0);
        tool.terminate();
        QVERIFY(tool.waitForFinished(5000));
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAmpSimTool)
#include "tst_ampsimtool.moc"
