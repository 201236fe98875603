// The single-instance check. This test program is itself the first instance (its
// application object is a QSingleApplication in a temporary directory of its own); later
// instances are children started from it, each in the role named by AMP_SINGLE_ROLE.

#include "qsingleapplication.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
const char kRoleVariable[] = "AMP_SINGLE_ROLE";

// Exit codes of a child.
enum ChildResult { FoundRunning = 10, BecameFirst = 11, BecameServer = 12 };

int runChild(int argc, char **argv)
{
    QSingleApplication app(argc, argv);
    if (app.isRunning())
        return FoundRunning;
    QLocalSocket probe;
    probe.connectToServer(QSingleApplication::serverName());
    return probe.waitForConnected(1000) ? BecameServer : BecameFirst;
}
}

class TestSingleApplication : public QObject
{
    Q_OBJECT

private:
    // Starts this program again as a later instance with the given arguments.
    static int startChild(const QStringList &args, const QString &tmpDir = QDir::tempPath(),
                          const QString &program = QCoreApplication::applicationFilePath(),
                          const QString &workDir = QString())
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kRoleVariable, "later");
        env.insert("TMPDIR", tmpDir);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        if (!workDir.isEmpty())
            child.setWorkingDirectory(workDir);
        child.start(program, args);
        // The running instance answers from this event loop, so wait by spinning it.
        if (!QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 30000)) {
            child.kill();
            child.waitForFinished();
            return -1;
        }
        return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
    }

private slots:
    void names();
    void firstInstanceServes();
    void laterInstanceFindsTheRunningOne_data();
    void laterInstanceFindsTheRunningOne();
    void messageIsTheLastArgument_data();
    void messageIsTheLastArgument();
    void staleSocketFileIsReplaced();
    void failedListenLeavesNoServer();
    void programExitsWhenOneRuns();
};

void TestSingleApplication::names()
{
    QCOMPARE(QCoreApplication::organizationName(), QString("velin"));
    QCOMPARE(QCoreApplication::applicationName(), QString("Karaoke-Music-Movie amplifier"));
    QCOMPARE(QSingleApplication::serverName(), QString("velinKaraoke-Music-Movie amplifier"));
}

void TestSingleApplication::firstInstanceServes()
{
    auto *app = qobject_cast<QSingleApplication *>(QCoreApplication::instance());
    QVERIFY(app);
    QVERIFY(!app->isRunning());
    QVERIFY(QFile::exists(QDir::tempPath() + "/" + QSingleApplication::serverName()));
}

void TestSingleApplication::laterInstanceFindsTheRunningOne_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no argument") << QStringList();
    QTest::newRow("a file") << QStringList{"/home/user/mode 1.vl"};
    QTest::newRow("several") << QStringList{"one", "two words"};
}

void TestSingleApplication::laterInstanceFindsTheRunningOne()
{
    QFETCH(QStringList, args);
    QSignalSpy activate(qApp, SIGNAL(activateWindow()));
    QCOMPARE(startChild(args), int(FoundRunning));
    QTRY_COMPARE_WITH_TIMEOUT(activate.count(), 1, 5000);
    // The running instance's own server still serves the next one.
    QCOMPARE(startChild({}), int(FoundRunning));
    QTRY_COMPARE_WITH_TIMEOUT(activate.count(), 2, 5000);
}

void TestSingleApplication::messageIsTheLastArgument_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("none: empty text") << QStringList() << QString();
    QTest::newRow("one") << QStringList{"file.vl"} << "file.vl";
    QTest::newRow("with a blank: whole") << QStringList{"first", "mode 2.vl"} << "mode 2.vl";
    QTest::newRow("Chinese") << QStringList{"模式.vl"} << "模式.vl";
}

// A plain server stands in for the running instance, in a directory of its own, and reads
// every byte the later instance writes: no length, no terminator.
void TestSingleApplication::messageIsTheLastArgument()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QLocalServer server;
    QVERIFY(server.listen(dir.path() + "/" + QSingleApplication::serverName()));
    QByteArray received;
    std::unique_ptr<QLocalSocket> peer;
    connect(&server, &QLocalServer::newConnection, [&] {
        peer.reset(server.nextPendingConnection());
        connect(peer.get(), &QLocalSocket::readyRead, [&] { received += peer->readAll(); });
    });
    QCOMPARE(startChild(args, dir.path()), int(FoundRunning));
    QTRY_VERIFY(peer);
    QTRY_COMPARE(peer->state(), QLocalSocket::UnconnectedState);
    received += peer->readAll();
    QCOMPARE(QString::fromUtf8(received), message);
}

void TestSingleApplication::staleSocketFileIsReplaced()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile stale(dir.path() + "/" + QSingleApplication::serverName());
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    QCOMPARE(startChild({}, dir.path()), int(BecameServer));
}

void TestSingleApplication::failedListenLeavesNoServer()
{
    // A socket path longer than the system takes cannot be listened on.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString deep = dir.path() + "/" + QString(120, QLatin1Char('d'));
    QVERIFY(QDir().mkpath(deep));
    QCOMPARE(startChild({}, deep), int(BecameFirst));
}

// The program itself: a second start with the first one running ends at once with 0 and
// leaves the first one running.
void TestSingleApplication::programExitsWhenOneRuns()
{
#ifndef AMP_CONTROLLER_PATH
    QSKIP("the program is not built");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("AMP_SERIAL_PORTS", dir.path() + "/no-device");
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(dir.path());
    first.start(AMP_CONTROLLER_PATH, QStringList());
    QVERIFY(first.waitForStarted());
    const QString socketFile = dir.path() + "/" + QSingleApplication::serverName();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socketFile), 20000);

    QProcess second;
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(dir.path());
    second.start(AMP_CONTROLLER_PATH, {"some file.vl"});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
#endif
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kRoleVariable))
        return runChild(argc, argv);
    // A directory of our own, so that other programs' servers are not met.
    QTemporaryDir tmp;
    if (!tmp.isValid())
        return 1;
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    QSingleApplication app(argc, argv);
    TestSingleApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleapplication.moc"
