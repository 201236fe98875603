// The single-instance check. This test program is itself the first instance (its
// application object is a QSingleApplication with a temp folder of its own and no runtime
// folder); later instances are children started from it, each in the role named by
// AMP_SINGLE_ROLE, or the program itself; processes of another user are forked children.

#include "qsingleapplication.h"
#include "userlocalserver.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

#include <csignal>
#include <linux/capability.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const char kRoleVariable[] = "AMP_SINGLE_ROLE";
const char kRuntimeVariable[] = "XDG_RUNTIME_DIR";

// Another user, for the cases only root can make.
constexpr uid_t kOtherUser = 65534;

// Exit codes of a child.
enum ChildResult { FoundRunning = 10, BecameFirst = 11, BecameServer = 12 };

int runChild(int argc, char **argv)
{
    QSingleApplication app(argc, argv);
    if (app.isRunning())
        return FoundRunning;
    const QString path = QSingleApplication::serverPath();
    QLocalSocket probe;
    probe.connectToServer(path);
    return !path.isEmpty() && probe.waitForConnected(1000) ? BecameServer : BecameFirst;
}

// Sets an environment variable for the life of the object.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QByteArray &value)
        : name(name), wasSet(qEnvironmentVariableIsSet(name)), old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (wasSet)
            qputenv(name, old);
        else
            qunsetenv(name);
    }

private:
    const char *name;
    bool wasSet;
    QByteArray old;
};

// Where the program puts its socket when its runtime folder is this one.
QString socketPathFor(const QString &runtimeDir)
{
    const ScopedVariable runtime(kRuntimeVariable, QFile::encodeName(runtimeDir));
    return QSingleApplication::serverPath();
}

// A folder of its own in the temp folder, with a short name so that a socket in it fits a
// socket address even when the temp folder's path is long.
class ScratchDir : public QTemporaryDir
{
public:
    ScratchDir() : QTemporaryDir(QDir::tempPath() + QStringLiteral("/s-XXXXXX")) {}
};

// The environment of a later start: its runtime folder (none when empty) and temp folder.
QProcessEnvironment startEnvironment(const QString &runtimeDir, const QString &tmpDir = QDir::tempPath())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kRoleVariable, "later");
    if (runtimeDir.isEmpty())
        env.remove(kRuntimeVariable);
    else
        env.insert(kRuntimeVariable, runtimeDir);
    env.insert("TMPDIR", tmpDir);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("AMP_SERIAL_PORTS", tmpDir + "/no-device");
    return env;
}

struct stat fileStatus(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        info.st_mode = 0;
    return info;
}

// Only the owner, this user, may enter or open it.
bool isPrivate(const QString &path)
{
    const struct stat info = fileStatus(path);
    return info.st_mode != 0 && info.st_uid == geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool makePrivateFolder(const QString &path)
{
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0;
}

QString privateFolderIn(const QString &tmpDir)
{
    return tmpDir + "/velin-" + QString::number(geteuid());
}

sockaddr_un socketAddress(const QString &path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
    return address;
}

const sockaddr *asAddress(const sockaddr_un &address)
{
    return reinterpret_cast<const sockaddr *>(&address);
}

// A socket connected to the server at path, or -1. It waits at most a second to get into
// a full queue.
int connectTo(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const timeval wait {1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    const sockaddr_un address = socketAddress(path);
    if (::connect(fd, asAddress(address), sizeof address) == 0)
        return fd;
    ::close(fd);
    return -1;
}

// For a forked child: act as another user that can still reach every file, as anyone could
// through a folder open to others. False when the system does not allow it.
bool becomeAnotherUser()
{
    if (::setegid(kOtherUser) != 0 || ::seteuid(kOtherUser) != 0)
        return false;
    // Changing the user cleared the effective capabilities; the permitted ones stay.
    __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    data[0].effective |= 1u << CAP_DAC_OVERRIDE;
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Waits for a forked child while the event loop runs; its exit code, or -1 when it did not
// end in time.
int waitForChild(pid_t child)
{
    int status = 0;
    if (!QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

// The process that serves the socket at this path, or 0 when none answers.
pid_t serverProcess(const QString &path)
{
    const int fd = connectTo(path);
    ucred peer {};
    socklen_t size = sizeof peer;
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        peer.pid = 0;
    if (fd >= 0)
        ::close(fd);
    return peer.pid;
}

int openDescriptors(qint64 process)
{
    const QDir folder(QStringLiteral("/proc/%1/fd").arg(process));
    return folder.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
}

#ifdef AMP_CONTROLLER_PATH
const QString kProgram = QStringLiteral(AMP_CONTROLLER_PATH);
#else
const QString kProgram;
#endif

// The program, started with this folder as its runtime, temp and working folder.
std::unique_ptr<QProcess> startProgram(const QString &folder, const QStringList &args = {})
{
    auto program = std::make_unique<QProcess>();
    program->setProcessEnvironment(startEnvironment(folder, folder));
    program->setWorkingDirectory(folder);
    program->start(kProgram, args);
    return program;
}

// The program as startProgram starts it, once it serves its socket; nullptr when it does
// not within 20 s.
std::unique_ptr<QProcess> startServing(const QString &folder, const QStringList &args = {})
{
    auto program = startProgram(folder, args);
    const QString socketFile = socketPathFor(folder);
    if (!program->waitForStarted() || !QTest::qWaitFor([&] { return QFile::exists(socketFile); }, 20000))
        return nullptr;
    return program;
}

// What became of each program, for a failure's message.
QString describe(const std::vector<std::unique_ptr<QProcess>> &programs, const std::vector<qint64> &ids)
{
    QStringList states;
    for (size_t i = 0; i < programs.size(); ++i) {
        const QProcess &program = *programs[i];
        const QString state = program.state() != QProcess::NotRunning ? QStringLiteral("runs")
                              : program.exitStatus() == QProcess::CrashExit
                                  ? QStringLiteral("crashed")
                                  : QStringLiteral("ended with %1").arg(program.exitCode());
        states << QStringLiteral("process %1 %2").arg(ids[i]).arg(state);
    }
    return states.join(QStringLiteral("; "));
}
}

class TestSingleApplication : public QObject
{
    Q_OBJECT

private:
    // Starts a later instance (this program again, or another) and returns its exit code.
    static int startChild(const QStringList &args, const QProcessEnvironment &env = startEnvironment({}),
                          const QString &program = QCoreApplication::applicationFilePath(),
                          const QString &workDir = QString())
    {
        QProcess child;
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
    void firstInstanceServesPrivately();
    void serverPath_data();
    void serverPath();
    void foreignFolderIsNeverUsed_data();
    void foreignFolderIsNeverUsed();
    void laterInstanceFindsTheRunningOne_data();
    void laterInstanceFindsTheRunningOne();
    void silentLaterInstanceIsLetGo();
    void messageIsTheLastArgument_data();
    void messageIsTheLastArgument();
    void staleSocketIsReplaced_data();
    void staleSocketIsReplaced();
    void slowServerKeepsItsName();
    void failedListenLeavesNoServer();
    void programRunsOncePerRuntimeFolder();
    void simultaneousStartsRunOneProgram();
    void crowdHoldsFewDescriptors();
    void crowdBeyondTheDescriptorsLeavesTheHandOffWorking();
    void closeRemovesOnlyItsOwnSocket();
    void otherUsersMessageIsNotTaken();
    void messageGoesOnlyToThisUsersServer();
};

void TestSingleApplication::names()
{
    QCOMPARE(QCoreApplication::organizationName(), QString("velin"));
    QCOMPARE(QCoreApplication::applicationName(), QString("Karaoke-Music-Movie amplifier"));
    QCOMPARE(QSingleApplication::serverName(), QString("velinKaraoke-Music-Movie amplifier"));
}

// Without a runtime folder the socket lies in a folder of this user's own in the temp
// folder; the folder and the socket are closed to everyone else.
void TestSingleApplication::firstInstanceServesPrivately()
{
    auto *app = qobject_cast<QSingleApplication *>(QCoreApplication::instance());
    QVERIFY(app);
    QVERIFY(!app->isRunning());
    const QString folder = privateFolderIn(QDir::tempPath());
    const QString socket = QSingleApplication::serverPath();
    QCOMPARE(QFileInfo(socket).path(), folder);
    QVERIFY(S_ISDIR(fileStatus(folder).st_mode));
    QCOMPARE(fileStatus(folder).st_mode & 0777, mode_t(0700));
    QVERIFY(isPrivate(folder));
    QVERIFY(S_ISSOCK(fileStatus(socket).st_mode));
    QVERIFY2(isPrivate(socket), qPrintable(QString::number(fileStatus(socket).st_mode, 8)));
}

void TestSingleApplication::serverPath_data()
{
    // A socket address takes 107 bytes of path; the name is 34 bytes, the short one 16.
    const int named = 107 - 1 - QSingleApplication::serverName().size();
    QTest::addColumn<int>("folderLength"); // -1: a short one, 0: a relative one
    QTest::addColumn<QString>("expected"); // "named", "hashed", "none" or "temp"
    QTest::newRow("runtime folder") << -1 << "named";
    QTest::newRow("107 bytes") << named << "named";
    QTest::newRow("108 bytes: hashed") << named + 1 << "hashed";
    QTest::newRow("107 bytes hashed") << 107 - 17 << "hashed";
    QTest::newRow("too long even hashed") << 107 - 17 + 1 << "none";
    QTest::newRow("relative: the temp folder") << 0 << "temp";
}

void TestSingleApplication::serverPath()
{
    QFETCH(int, folderLength);
    QFETCH(QString, expected);
    ScratchDir scratch;
    QVERIFY(scratch.isValid());
    QString folder = folderLength < 0 ? scratch.path() : QStringLiteral("run");
    if (folderLength > 0) {
        const int padding = folderLength - scratch.path().size() - 1;
        if (padding < 1)
            QSKIP("the temp folder's path is too long for this case");
        folder = scratch.filePath(QString(padding, QLatin1Char('r')));
        QVERIFY(makePrivateFolder(folder));
        QCOMPARE(folder.size(), folderLength);
    }
    const QString path = socketPathFor(folder);
    if (expected == "named") {
        QCOMPARE(path, folder + "/" + QSingleApplication::serverName());
    } else if (expected == "hashed") {
        QCOMPARE(QFileInfo(path).path(), folder);
        QCOMPARE(QFileInfo(path).fileName().size(), 16);
        QCOMPARE(socketPathFor(folder), path); // the same name each time
    } else if (expected == "none") {
        QCOMPARE(path, QString());
    } else {
        QCOMPARE(QFileInfo(path).path(), privateFolderIn(QDir::tempPath()));
    }
}

void TestSingleApplication::foreignFolderIsNeverUsed_data()
{
    QTest::addColumn<bool>("runtime"); // the runtime folder, else the temp folder's own
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("result");
    QTest::newRow("runtime folder open to others") << true << "open" << int(BecameServer);
    QTest::newRow("runtime folder open to the group") << true << "group" << int(BecameServer);
    QTest::newRow("runtime folder of another user") << true << "foreign" << int(BecameServer);
    QTest::newRow("temp folder's open to others") << false << "open" << int(BecameFirst);
    QTest::newRow("temp folder's a link to a folder") << false << "link" << int(BecameFirst);
    QTest::newRow("temp folder's a plain file") << false << "file" << int(BecameFirst);
    QTest::newRow("temp folder's of another user") << false << "foreign" << int(BecameFirst);
}

// Someone else may have made or opened the folder the socket would lie in, to serve later
// starts themselves: a start hands nothing to a server in it and leaves it alone. It
// serves from the temp folder's own instead of a runtime folder, and without a server
// instead of the temp folder's own.
void TestSingleApplication::foreignFolderIsNeverUsed()
{
    QFETCH(bool, runtime);
    QFETCH(QString, kind);
    QFETCH(int, result);
    if (kind == "foreign" && geteuid() != 0)
        QSKIP("only root can make a folder that another user owns");
    ScratchDir tmp;
    QVERIFY(tmp.isValid());
    const QString folder = runtime ? tmp.filePath("runtime") : privateFolderIn(tmp.path());
    const QByteArray native = QFile::encodeName(folder);
    QLocalServer stranger;
    QStringList left;
    if (kind == "link") {
        QVERIFY(makePrivateFolder(tmp.filePath("elsewhere")));
        QVERIFY(QFile::link(tmp.filePath("elsewhere"), folder));
    } else if (kind == "file") {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(makePrivateFolder(folder));
        QVERIFY(stranger.listen(socketPathFor(folder)));
        left << QFileInfo(stranger.fullServerName()).fileName();
        const int changed = kind == "open"    ? ::chmod(native.constData(), 0777)
                            : kind == "group" ? ::chmod(native.constData(), 0750)
                                              : ::chown(native.constData(), kOtherUser, kOtherUser);
        QCOMPARE(changed, 0);
    }
    QSignalSpy reached(&stranger, &QLocalServer::newConnection);
    const mode_t before = fileStatus(folder).st_mode;
    QCOMPARE(startChild({"mode 1.vl"}, startEnvironment(runtime ? folder : QString(), tmp.path())), result);
    QCOMPARE(reached.count(), 0);
    QCOMPARE(fileStatus(folder).st_mode, before);
    QCOMPARE(QDir(folder).entryList(QDir::System | QDir::Files | QDir::Hidden), left);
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

// A later instance that connects and never hangs up does not hold the running one: it is
// let go, and the GUI thread keeps running meanwhile.
void TestSingleApplication::silentLaterInstanceIsLetGo()
{
    QSignalSpy activate(qApp, SIGNAL(activateWindow()));
    QLocalSocket silent;
    silent.connectToServer(QSingleApplication::serverPath());
    QVERIFY(silent.waitForConnected(1000));
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(50);
    QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QLocalSocket::UnconnectedState, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(activate.count(), 1, 1000);
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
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

// A plain server stands in for the running instance in a runtime folder of its own and
// reads every byte the program, started again, writes: no length, no terminator. The
// program then ends with 0.
void TestSingleApplication::messageIsTheLastArgument()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    if (kProgram.isEmpty())
        QSKIP("the program is not built");
    ScratchDir dir;
    QVERIFY(dir.isValid());
    QLocalServer server;
    QVERIFY(server.listen(socketPathFor(dir.path())));
    QByteArray received;
    std::unique_ptr<QLocalSocket> peer;
    connect(&server, &QLocalServer::newConnection, [&] {
        peer.reset(server.nextPendingConnection());
        connect(peer.get(), &QLocalSocket::readyRead, [&] { received += peer->readAll(); });
    });
    QCOMPARE(startChild(args, startEnvironment(dir.path(), dir.path()), kProgram, dir.path()), 0);
    QTRY_VERIFY(peer);
    QTRY_COMPARE(peer->state(), QLocalSocket::UnconnectedState);
    received += peer->readAll();
    QCOMPARE(QString::fromUtf8(received), message);
}

void TestSingleApplication::staleSocketIsReplaced_data()
{
    QTest::addColumn<bool>("socket");
    QTest::newRow("a socket nobody listens on") << true;
    QTest::newRow("a plain file") << false;
}

// What an instance that crashed leaves behind keeps the name taken: it is replaced.
void TestSingleApplication::staleSocketIsReplaced()
{
    QFETCH(bool, socket);
    ScratchDir dir;
    QVERIFY(dir.isValid());
    const QString path = socketPathFor(dir.path());
    if (socket) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        const sockaddr_un address = socketAddress(path);
        QCOMPARE(::bind(fd, asAddress(address), sizeof address), 0);
        ::close(fd); // the file stays, with no one behind it
    } else {
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
    }
    QCOMPARE(startChild({}, startEnvironment(dir.path())), int(BecameServer));
}

// A server whose queue is full does not answer in time, but it is there: a start does not
// take its name, and runs without a server.
void TestSingleApplication::slowServerKeepsItsName()
{
    ScratchDir dir;
    QVERIFY(dir.isValid());
    const QString path = socketPathFor(dir.path());
    const sockaddr_un address = socketAddress(path);
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(server >= 0);
    std::vector<int> queue;
    const auto closeAll = qScopeGuard([&] {
        for (int fd : queue)
            ::close(fd);
        ::close(server);
    });
    QCOMPARE(::bind(server, asAddress(address), sizeof address), 0);
    QCOMPARE(::listen(server, 0), 0);
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        queue.push_back(fd);
        if (::connect(fd, asAddress(address), sizeof address) != 0)
            break;
        QVERIFY2(queue.size() < 100, "the queue never filled");
    }
    QCOMPARE(errno, EAGAIN);
    const ino_t inode = fileStatus(path).st_ino;
    QCOMPARE(startChild({}, startEnvironment(dir.path(), dir.path())), int(BecameFirst));
    QCOMPARE(fileStatus(path).st_ino, inode);
}

void TestSingleApplication::failedListenLeavesNoServer()
{
    // A socket path longer than the system takes, even with the short name, cannot be
    // listened on.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString deep = dir.path() + "/" + QString(120, QLatin1Char('d'));
    QVERIFY(QDir().mkpath(deep));
    QCOMPARE(startChild({}, startEnvironment({}, deep)), int(BecameFirst));
}

// The program itself: a second start with the same runtime folder hands over and ends at
// once with 0, leaving the first running; a start with another runtime folder, as another
// user's would be, does not see the first and opens its own window and server.
void TestSingleApplication::programRunsOncePerRuntimeFolder()
{
    if (kProgram.isEmpty())
        QSKIP("the program is not built");
    ScratchDir mine;
    ScratchDir theirs;
    QVERIFY(mine.isValid() && theirs.isValid());
    const auto first = startServing(mine.path());
    QVERIFY2(first, "the program did not serve its socket");
    const QString socketFile = socketPathFor(mine.path());
    QVERIFY(S_ISSOCK(fileStatus(socketFile).st_mode));
    QVERIFY(isPrivate(socketFile));

    QCOMPARE(startChild({"some file.vl"}, first->processEnvironment(), kProgram, mine.path()), 0);
    QCOMPARE(first->state(), QProcess::Running);

    const auto other = startServing(theirs.path(), {"some file.vl"});
    QVERIFY2(other, "the start with another runtime folder did not serve its own socket");
    QVERIFY(!other->waitForFinished(500));
    QCOMPARE(other->state(), QProcess::Running);
    QCOMPARE(first->state(), QProcess::Running);
}

// Starts at the same moment with the same runtime folder: exactly one runs, the one that
// serves the socket, and the others hand over to it and end with 0. Repeated, as a race
// is not lost every time.
void TestSingleApplication::simultaneousStartsRunOneProgram()
{
    if (kProgram.isEmpty())
        QSKIP("the program is not built");
    constexpr int kStarts = 4;
    constexpr int kRounds = 3;
    for (int round = 1; round <= kRounds; ++round) {
        ScratchDir dir;
        QVERIFY(dir.isValid());
        std::vector<std::unique_ptr<QProcess>> programs;
        for (int i = 0; i < kStarts; ++i)
            programs.push_back(startProgram(dir.path(), {QStringLiteral("start %1").arg(i)}));
        std::vector<qint64> ids;
        for (const auto &program : programs) {
            QVERIFY(program->waitForStarted());
            ids.push_back(program->processId());
        }
        const auto ended = [&] {
            return std::count_if(programs.begin(), programs.end(),
                                 [](const auto &p) { return p->state() == QProcess::NotRunning; });
        };
        // Every start probes at about the same time: once the socket is there, a start that
        // still runs a few seconds later has taken the role of the first as well.
        const QString socketFile = socketPathFor(dir.path());
        const bool served = QTest::qWaitFor([&] { return QFile::exists(socketFile) || ended() == kStarts; }, 20000);
        const bool handedOff = served && QTest::qWaitFor([&] { return ended() >= kStarts - 1; }, 10000);
        const QString seen = QStringLiteral("round %1: %2").arg(round).arg(describe(programs, ids));
        QVERIFY2(handedOff && ended() == kStarts - 1, qPrintable(seen));
        for (const auto &program : programs) {
            if (program->state() == QProcess::NotRunning)
                QVERIFY2(program->exitStatus() == QProcess::NormalExit && program->exitCode() == 0, qPrintable(seen));
            else
                QVERIFY2(serverProcess(socketFile) == program->processId(), qPrintable(seen + ", not serving"));
        }
    }
}

// A crowd of connections to the server at a path, as many as get into its queue within a
// second each; hung up on when it goes.
class Crowd
{
public:
    Crowd(const QString &path, int size)
    {
        for (int i = 0; i < size; ++i)
            if (const int fd = connectTo(path); fd >= 0)
                sockets.push_back(fd);
    }
    ~Crowd()
    {
        for (int fd : sockets)
            ::close(fd);
    }
    int size() const { return int(sockets.size()); }
    // Those the server has not hung up on yet.
    int stillHeld() const
    {
        std::vector<pollfd> polled;
        for (int fd : sockets)
            polled.push_back({fd, POLLIN, 0});
        return int(polled.size()) - ::poll(polled.data(), polled.size(), 0);
    }

private:
    std::vector<int> sockets;
};

constexpr int kCrowd = 200;

// A crowd of connections holds only a few of the program's descriptors.
void TestSingleApplication::crowdHoldsFewDescriptors()
{
    if (kProgram.isEmpty())
        QSKIP("the program is not built");
    ScratchDir dir;
    QVERIFY(dir.isValid());
    const auto first = startServing(dir.path());
    QVERIFY2(first, "the program did not serve its socket");
    const QString socketFile = socketPathFor(dir.path());
    const Crowd crowd(socketFile, kCrowd);
    int most = 0;
    const bool letGo = QTest::qWaitFor([&] {
        most = std::max(most, openDescriptors(first->processId()));
        return crowd.stillHeld() == 0;
    }, 10000);
    const int after = openDescriptors(first->processId());
    QVERIFY2(letGo && most <= after + 20,
             qPrintable(QStringLiteral("%1 connected, %2 still held; %3 descriptors open at most, %4 after")
                            .arg(crowd.size()).arg(crowd.stillHeld()).arg(most).arg(after)));
}

// A crowd of many more connections than the program has descriptors left for does not end
// its server: a start after it still hands over to it, with the crowd still there.
void TestSingleApplication::crowdBeyondTheDescriptorsLeavesTheHandOffWorking()
{
    if (kProgram.isEmpty())
        QSKIP("the program is not built");
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("a program out of descriptors fails the sanitizers' own checks, which need some");
#endif
    ScratchDir dir;
    QVERIFY(dir.isValid());
    const auto first = startServing(dir.path());
    QVERIFY2(first, "the program did not serve its socket");
    const QString socketFile = socketPathFor(dir.path());
    const pid_t process = pid_t(first->processId());
    QCOMPARE(serverProcess(socketFile), process);

    // A few descriptors more than it holds.
    rlimit limit {};
    QCOMPARE(::prlimit(process, RLIMIT_NOFILE, nullptr, &limit), 0);
    const int open = openDescriptors(process);
    limit.rlim_cur = rlim_t(open + 4);
    QCOMPARE(::prlimit(process, RLIMIT_NOFILE, &limit, nullptr), 0);
    const Crowd crowd(socketFile, kCrowd);
    // Each is let go within a second or hung up on at once; a server that went down drops
    // them all.
    const bool letGo = QTest::qWaitFor([&] { return crowd.stillHeld() == 0; }, 10000);
    const QString seen = QStringLiteral("%1 of %2 connected to a program with %3 descriptors open of %4, "
                                        "%5 still held")
                             .arg(crowd.size()).arg(kCrowd).arg(open).arg(limit.rlim_cur).arg(crowd.stillHeld());
    QVERIFY2(letGo, qPrintable(seen));
    QVERIFY2(serverProcess(socketFile) == process, qPrintable(seen + "; then no one served the socket"));
    QVERIFY2(startChild({"after the crowd"}, first->processEnvironment(), kProgram, dir.path()) == 0,
             qPrintable(seen + "; then a start did not hand over"));
    QVERIFY2(first->state() == QProcess::Running, qPrintable(seen + "; then the program ended"));
    QCOMPARE(serverProcess(socketFile), process);
}

// A server that ends removes its socket, but not one that replaced it meanwhile (after its
// own was removed, say by a cleaner of the temp folder): that one serves later starts now.
void TestSingleApplication::closeRemovesOnlyItsOwnSocket()
{
    ScratchDir dir;
    QVERIFY(dir.isValid());
    const QString path = socketPathFor(dir.path());
    UserLocalServer first;
    QVERIFY2(first.listen(path), qPrintable(first.errorString()));
    QVERIFY(QFile::remove(path));
    UserLocalServer second;
    QVERIFY2(second.listen(path), qPrintable(second.errorString()));
    first.close();
    QVERIFY(!first.isListening());
    QVERIFY(S_ISSOCK(fileStatus(path).st_mode));
    QCOMPARE(serverProcess(path), ::getpid());
    second.close();
    QVERIFY(!QFile::exists(path));
}

// A process of another user that reaches the running instance's socket is hung up on
// unheard.
void TestSingleApplication::otherUsersMessageIsNotTaken()
{
    if (geteuid() != 0)
        QSKIP("only root can start a process of another user");
    enum { HungUp = 10, Heard = 11, NoConnection = 12, NoOtherUser = 13 };
    QSignalSpy activate(qApp, SIGNAL(activateWindow()));
    const sockaddr_un address = socketAddress(QSingleApplication::serverPath());
    const pid_t child = ::fork();
    if (child == 0) {
        if (!becomeAnotherUser())
            ::_exit(NoOtherUser);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, asAddress(address), sizeof address) != 0 || ::write(fd, "stolen", 6) != 6)
            ::_exit(NoConnection);
        pollfd hangUp {fd, POLLIN, 0};
        char byte;
        ::_exit(::poll(&hangUp, 1, 5000) == 1 && ::read(fd, &byte, 1) <= 0 ? HungUp : Heard);
    }
    QVERIFY(child > 0);
    const int result = waitForChild(child);
    if (result == NoOtherUser)
        QSKIP("this system does not let root act as another user");
    QCOMPARE(result, int(HungUp));
    QCoreApplication::processEvents();
    QCOMPARE(activate.count(), 0);
}

// A later start does not hand its argument to a server of another user at the program's
// name; it takes the name itself.
void TestSingleApplication::messageGoesOnlyToThisUsersServer()
{
    if (geteuid() != 0)
        QSKIP("only root can start a process of another user");
    ScratchDir runtime;
    ScratchDir tmp;
    QVERIFY(runtime.isValid() && tmp.isValid());
    const sockaddr_un address = socketAddress(socketPathFor(runtime.path()));
    int ready[2];
    int go[2];
    int received[2];
    QVERIFY(::pipe(ready) == 0 && ::pipe(go) == 0 && ::pipe(received) == 0);
    // The other user's server tells when it listens, and after the later start the bytes
    // it was sent.
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        const bool listening = ::bind(fd, asAddress(address), sizeof address) == 0 && becomeAnotherUser()
                               && ::listen(fd, 8) == 0;
        if (::write(ready[1], listening ? "y" : "n", 1) != 1 || !listening)
            ::_exit(1);
        char byte;
        if (::read(go[0], &byte, 1) != 1)
            ::_exit(1);
        long total = 0;
        for (int peer; (peer = ::accept(fd, nullptr, nullptr)) >= 0; ::close(peer)) {
            char buffer[256];
            for (ssize_t n; (n = ::read(peer, buffer, sizeof buffer)) > 0;)
                total += n;
        }
        ::_exit(::write(received[1], &total, sizeof total) == sizeof total ? 0 : 1);
    }
    QVERIFY(child > 0);
    for (int end : {ready[1], go[0], received[1]})
        ::close(end);
    const auto closePipes = qScopeGuard([&] {
        for (int end : {ready[0], go[1], received[0]})
            ::close(end);
    });
    char listening = 0;
    QCOMPARE(::read(ready[0], &listening, 1), ssize_t(1));
    if (listening != 'y') {
        waitForChild(child);
        QSKIP("this system does not let root act as another user");
    }
    const int later = startChild({"mode 1.vl"}, startEnvironment(runtime.path(), tmp.path()));
    QCOMPARE(::write(go[1], "g", 1), ssize_t(1));
    long total = -1;
    QCOMPARE(::read(received[0], &total, sizeof total), ssize_t(sizeof total));
    QCOMPARE(waitForChild(child), 0);
    QCOMPARE(total, 0L);
    QCOMPARE(later, int(BecameServer));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kRoleVariable))
        return runChild(argc, argv);
    // A temp folder of our own and no runtime folder, so that other programs' servers are
    // not met.
    QTemporaryDir tmp;
    if (!tmp.isValid())
        return 1;
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    qunsetenv(kRuntimeVariable);
    QSingleApplication app(argc, argv);
    TestSingleApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleapplication.moc"
