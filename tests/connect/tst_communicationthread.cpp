// The link object against the simulated amplifier, over real pseudo-terminals and loopback
// TCP. The simulator runs in this (the test's) thread, the link in its own worker thread.

#include "communicationthread.h"

#include "ampsim.h"

#include "commands.h"
#include "frames.h"
#include "model.h"
#include "parameterblock.h"
#include "../threadlog.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QtTest>

#include <memory>
#include <vector>

// Drives the real link object through its queued slots and checks what it hands back, while
// simulated devices answer from this thread. A test sets up devices and the port list, starts the
// link, queues an init, then waits for status codes and replies to collect in the recorder.
// Simulator and recorder both need this thread's event loop, so waiting is done by polling with
// the loop running. The link is a single shared instance, so it is shut down after each test,
// before the devices it talks to are destroyed.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(SimOptions)

namespace {

// The environment variable that hands the link its candidate ports; usePorts() joins the paths
// with colons.
const char kPortsVariable[] = "AMP_SERIAL_PORTS";

// Checks the condition first, then lets the event loop run in 5 ms steps. A plain sleep would not
// do: the simulator answers and the recorder's queued slots run in this same thread, so nothing
// could become true. The condition is tested once more after the last wait, before the timeout
// counts.
template <typename Predicate>
bool waitUntil(Predicate done, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

Command musicVolume(int value)
{
    return settingCommand(Group::Music, Item::MusicVolume, float(value));
}

Command micVolume(int value)
{
    return settingCommand(Group::Microphone, Item::MicVolume, float(value));
}

} // namespace

// Collects what the link reports, in this thread (the connections are queued).
class Recorder : public QObject
{
    Q_OBJECT

public:
    // Status codes in order of arrival. The tests expect 2 for a serial link, 1 for TCP, -2 when
    // no serial port answers, -3 for a refused TCP connection, -1 for a serial give-up and 404 for
    // a line that hung up.
    QList<int> codes;
    // Arrival time of the code at the same index in codes, in ms since startLink() started the
    // clock. Both lists must grow together, as silentDeviceGivesUp() reads them by index.
    QList<qint64> codeTimes;
    QList<QByteArray> replies;
    QElapsedTimer clock;

public slots:
    void code(int num)
    {
        codes << num;
        codeTimes << clock.elapsed();
    }
    void reply(const QByteArray &bytes) { replies << bytes; }
};

class TestCommunicationThread : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that the raw pointers addSim() returns stay valid when a later addSim()
    // makes the vector grow.
    std::vector<std::unique_ptr<AmpSim>> sims;
    std::unique_ptr<Recorder> recorder;
    // Not owned here: the object belongs to instance() and shutdown(), and the pointer is stale
    // once shutdown() has run.
    CommunicationThread *link = nullptr;

    // Opens the pseudo-terminal at once, so the caller can pass portPath() to usePorts(). A system
    // without pseudo-terminals aborts the whole run, since no serial test could mean anything
    // there.
    AmpSim *addSim(const SimOptions &options = SimOptions())
    {
        sims.push_back(std::make_unique<AmpSim>(options));
        AmpSim *sim = sims.back().get();
        if (!sim->openPty())
            qFatal("no pseudo-terminal: %s", qPrintable(sim->errorString()));
        return sim;
    }

    // May be called again while the link runs: failedRescanDropsTheLink() swaps the list under a
    // connected link, and the rescan goes by the new one.
    static void usePorts(const QStringList &paths)
    {
        qputenv(kPortsVariable, paths.join(QLatin1Char(':')).toLocal8Bit());
    }

    // Connects the recorder before any init is queued, so the first status code cannot be missed.
    // The clock starts here too, and the send times taken in the tests are read from it, which
    // makes them comparable with codeTimes.
    void startLink()
    {
        link = CommunicationThread::instance();
        recorder = std::make_unique<Recorder>();
        recorder->clock.start();
        connect(link, &CommunicationThread::CommunicationCheckout, recorder.get(), &Recorder::code);
        connect(link, &CommunicationThread::ReadyRead, recorder.get(), &Recorder::reply);
    }

    // Only queues the call; the outcome arrives later as a status code. The tests use 1 for
    // serial, 2 for TCP and 100 for a serial rescan that drops the port in use; the other values
    // they try start nothing.
    void initLink(int type)
    {
        QMetaObject::invokeMethod(link, "init", Qt::QueuedConnection, Q_ARG(int, type));
    }

    // Queues the commands in one go in the worker thread, as a burst of page signals would.
    void write(const QList<Command> &commands)
    {
        CommunicationThread *l = link;
        // Runs as one event in the worker, so no timer of the link can fire between two commands
        // of a list. That makes it certain which frames are still queued when a newer change
        // comes. Pointer and list are captured by value because the lambda runs after write() has
        // returned.
        QMetaObject::invokeMethod(link, [l, commands] {
            for (const Command &c : commands)
                l->Write(c.pattern, c.frame);
        });
    }
    void write(const Command &command) { write(QList<Command>{command}); }

    // Blocks until the worker has run the call. As it is posted behind any earlier write(), a 0
    // right after a write means that the link has already handled the write and kept nothing, not
    // that it has yet to see it. The -1 stays if the call cannot be made, so a comparison with 0
    // fails.
    int pendingFrames()
    {
        int n = -1;
        QMetaObject::invokeMethod(link, "pendingFrames", Qt::BlockingQueuedConnection, Q_RETURN_ARG(int, n));
        return n;
    }

    bool waitForCode(int count = 1, int timeoutMs = 5000)
    {
        return waitUntil([&] { return recorder->codes.size() >= count; }, timeoutMs);
    }

    bool waitForReplies(int count, int timeoutMs = 5000)
    {
        return waitUntil([&] { return recorder->replies.size() >= count; }, timeoutMs);
    }

    // One simulator on a pseudo-terminal, and the link connected to it.
    AmpSim *connectedSim(const SimOptions &options = SimOptions())
    {
        AmpSim *sim = addSim(options);
        usePorts({sim->portPath()});
        startLink();
        initLink(1);
        // The timeout is tested first, as constFirst() needs a non-empty list. Callers check the
        // returned pointer; a null one means that the link did not come up over serial. The
        // handshake leaves sim->frames() empty, so tests can count their own frames from zero.
        if (!waitForCode() || recorder->codes.constFirst() != CommunicationThread::SerialUp)
            return nullptr;
        return sim;
    }

private slots:
    void initTestCase() { logOtherThreadsToStderr(); }
    void init()
    {
        // Drops a value inherited from the environment, so that it cannot steer a test that sets
        // no ports.
        qunsetenv(kPortsVariable);
    }

    void cleanup()
    {
        // The order matters: the worker has to stop before the recorder and the simulators go, or
        // it could still be using a line whose other end is being destroyed. QtTest calls this
        // after a failed test as well, so nothing leaks into the next one.
        CommunicationThread::shutdown();
        link = nullptr;
        recorder.reset();
        sims.clear();
        qunsetenv(kPortsVariable);
        // The TCP tests overwrite this global with the port of their own server.
        g_port = QStringLiteral("8080");
    }

    // answering is the index of the port that must get the frame, -1 for none. handshakes has one
    // entry per port: a device that sends half an answer is tried five times before the scan moves
    // on, a missing port counts 0, and a good one needs a single try.
    void serialConnect_data()
    {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("answering");
        QTest::addColumn<QList<int>>("handshakes");
        QTest::newRow("one device") << QStringList{"good"} << 2 << 0 << QList<int>{1};
        QTest::newRow("half answer") << QStringList{"half"} << -2 << -1 << QList<int>{5};
        QTest::newRow("missing port skipped") << QStringList{"missing", "good"} << 2 << 1 << QList<int>{0, 1};
        QTest::newRow("half answer, then a device") << QStringList{"half", "good"} << 2 << 1 << QList<int>{5, 1};
        QTest::newRow("no ports") << QStringList{} << -2 << -1 << QList<int>{};
        QTest::newRow("handshake answered a byte at a time") << QStringList{"slow"} << 2 << 0 << QList<int>{1};
        // The tail of a mode answer that a close cut off is still on the line.
        QTest::newRow("stale bytes before the probe") << QStringList{"stale"} << 2 << 0 << QList<int>{1};
    }
    void serialConnect()
    {
        QFETCH(QStringList, ports);
        QFETCH(int, code);
        QFETCH(int, answering);
        QFETCH(QList<int>, handshakes);

        QStringList paths;
        QList<AmpSim *> portSims;
        for (const QString &kind : ports) {
            if (kind == "missing") {
                paths << QStringLiteral("/nonexistent/amp-test-port");
                portSims << nullptr;
                continue;
            }
            SimOptions options;
            options.halfHandshake = kind == "half";
            // 60 ms between the bytes of the handshake answer, so a link that judged the answer by
            // its first read would turn this device down.
            options.handshakeGapMs = kind == "slow" ? 60 : 0;
            portSims << addSim(options);
            paths << portSims.last()->portPath();
            if (kind == "stale")
                portSims.last()->leaveOnLine(portSims.last()->state().modeData(3).right(120));
        }
        usePorts(paths);
        startLink();
        otherThreadWarned(QRegularExpression()); // forget what came before
        initLink(1);
        QVERIFY(waitForCode());
        // A port that does not open says why.
        QCOMPARE(otherThreadWarned(QRegularExpression("^cannot open /nonexistent/amp-test-port: .+")),
                 ports.contains("missing"));
        QCOMPARE(recorder->codes, QList<int>{code});
        for (int i = 0; i < portSims.size(); ++i)
            QCOMPARE(portSims[i] ? portSims[i]->handshakes() : 0, handshakes[i]);
        // The flags must agree with the code: after -2 the link is neither connected nor of any
        // type, so a later write is refused.
        QCOMPARE(link->connected.load(), code == 2);
        QCOMPARE(link->linkType.load(), code == 2 ? 1 : 0);

        write(musicVolume(40));
        // With no device found the write must vanish: nothing queued, nothing passed on, and no
        // frame on any of the ports that were tried.
        if (answering < 0) {
            QTest::qWait(300);
            QCOMPARE(pendingFrames(), 0);
            QVERIFY(recorder->replies.isEmpty());
            for (AmpSim *sim : portSims)
                QVERIFY(!sim || sim->frames().isEmpty());
            return;
        }
        QVERIFY(waitForReplies(1));
        QCOMPARE(portSims[answering]->frames().size(), 1);
    }

    void initWithoutRescanKeepsThePort()
    {
        AmpSim *sim = connectedSim();
        QVERIFY(sim);
        // A second init with 1 on a live link reports 2 again without touching the device, so the
        // handshake count stays at 1. With 100 the port is probed anew and the count goes to 2.
        initLink(1);
        QVERIFY(waitForCode(2));
        QCOMPARE(recorder->codes, (QList<int>{2, 2}));
        QCOMPARE(sim->handshakes(), 1);

        initLink(100);
        QVERIFY(waitForCode(3));
        QCOMPARE(recorder->codes.last(), 2);
        QCOMPARE(sim->handshakes(), 2);

        write(musicVolume(1));
        QVERIFY(waitForReplies(1));
    }

    // A rescan that finds no device leaves no link behind that only looks connected.
    void failedRescanDropsTheLink()
    {
        AmpSim *sim = connectedSim();
        QVERIFY(sim);
        SimOptions half;
        half.halfHandshake = true;
        // Leaves the first device out of the list although it is still running, so the rescan can
        // only meet the one that answers by halves.
        usePorts({addSim(half)->portPath()});
        initLink(100);
        QVERIFY(waitForCode(2));
        QCOMPARE(recorder->codes, (QList<int>{2, -2}));
        QVERIFY(!link->connected);
        QCOMPARE(link->linkType.load(), 0);
        write(musicVolume(1));
        QCOMPARE(pendingFrames(), 0);
    }

    void initWithAnotherValueStartsNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("5") << 5;
        QTest::newRow("0") << 0;
        QTest::newRow("3") << 3;
        QTest::newRow("300") << 300;
    }
    void initWithAnotherValueStartsNothing()
    {
        QFETCH(int, type);
        AmpSim *sim = addSim();
        usePorts({sim->portPath()});
        startLink();
        initLink(type);
        initLink(1); // runs after the first: its code is the only one
        QVERIFY(waitForCode());
        // Leaves time for a second code, which would show that the first init had started
        // something after all.
        QTest::qWait(100);
        QCOMPARE(recorder->codes, QList<int>{2});
        QCOMPARE(sim->handshakes(), 1);
    }

    void volumeAcknowledgedAndPassedOn()
    {
        AmpSim *sim = connectedSim();
        QVERIFY(sim);
        const Command volume = musicVolume(40);
        write(volume);
        QVERIFY(waitForReplies(1));
        QCOMPARE(recorder->replies.constFirst(), QByteArray::fromHex("35820206"));
        QCOMPARE(sim->frames(), QList<QByteArray>{volume.frame});
        // Exactly one frame: the acknowledgement was recognised, and the link did not send the
        // change again.
        QCOMPARE(sim->state().system(2), 40);
        QCOMPARE(pendingFrames(), 0);
        QVERIFY(link->connected);
    }

    // The second answer of each run carries the fault. What is passed on must be the whole
    // clean reply from its first byte; a broken one makes the link send again, and the
    // answer to the re-send is the one passed on.
    void matching_data()
    {
        QTest::addColumn<SimOptions>("options");
        QTest::addColumn<QString>("reply"); // ack, block, mode or effect
        QTest::addColumn<int>("sends");     // of the faulty exchange: 1 exactly, 2 at least, 0 any
        // Takes a pointer to the SimOptions counter to set, so one helper serves every kind of
        // fault. The value 2 spares the first answer and spoils the second. The default gap of 200
        // ms spans at least two 80 ms read ticks, so the half answer is seen as broken and sends
        // is 2. A 30 ms gap may or may not straddle a tick, so those rows use 0.
        auto fault = [](int SimOptions::*every, int splitAt = 0, int gapMs = 200) {
            SimOptions options;
            options.*every = 2;
            options.splitAt = splitAt;
            options.splitDelayMs = gapMs;
            return options;
        };
        QTest::newRow("block 1 of 90 bytes") << SimOptions() << "block" << 1;
        QTest::newRow("block 1 of 89 bytes") << fault(&SimOptions::truncateEvery) << "block" << 2;
        QTest::newRow("block 1 after a stray byte") << fault(&SimOptions::strayEvery) << "block" << 1;
        QTest::newRow("block 1 split") << fault(&SimOptions::splitEvery) << "block" << 2;
        QTest::newRow("block 1 split, 30 ms") << fault(&SimOptions::splitEvery, 0, 30) << "block" << 0;
        QTest::newRow("acknowledgement after a stray byte") << fault(&SimOptions::strayEvery) << "ack" << 1;
        QTest::newRow("acknowledgement cut short") << fault(&SimOptions::truncateEvery) << "ack" << 2;
        QTest::newRow("acknowledgement split") << fault(&SimOptions::splitEvery) << "ack" << 2;
        QTest::newRow("acknowledgement dropped") << fault(&SimOptions::dropEvery) << "ack" << 2;
        for (int splitAt : {1, 4, 87, 174})
            QTest::addRow("mode data split after %d", splitAt)
                << fault(&SimOptions::splitEvery, splitAt, 30) << "mode" << 0;
        QTest::newRow("mode data after a stray byte") << fault(&SimOptions::strayEvery) << "mode" << 1;
        QTest::newRow("mode data cut short") << fault(&SimOptions::truncateEvery) << "mode" << 2;
        QTest::newRow("effect mode split after 7") << fault(&SimOptions::splitEvery, 7, 30) << "effect" << 0;
        QTest::newRow("effect mode cut short") << fault(&SimOptions::truncateEvery) << "effect" << 2;
        // The first frame is sent again before its answer comes: that answer's late twin
        // lands in front of the mode data.
        SimOptions late;
        late.latencyMs = 60;
        QTest::newRow("late duplicate before the mode data") << late << "mode" << 0;
    }
    void matching()
    {
        QFETCH(SimOptions, options);
        QFETCH(QString, reply);
        QFETCH(int, sends);
        AmpSim *sim = connectedSim(options);
        QVERIFY(sim);

        // Uses up the first, undamaged answer, so the fault falls on the command under test.
        write(musicVolume(1));
        QVERIFY(waitForReplies(1));
        const Command command = reply == "block" ? bulkReadCommand(1)
                              : reply == "mode"   ? modeLoadCommand(3)
                              : reply == "effect" ? effectModeCommand(4)
                                                  : micVolume(7);
        write(command);
        QVERIFY(waitForReplies(2));
        QTest::qWait(100); // nothing more is passed on

        // Taken from the simulator after the exchange, so it reflects any state the command itself
        // changed.
        const QByteArray clean = reply == "block"  ? sim->state().readBlock(1)
                               : reply == "mode"   ? sim->state().modeData(3)
                               : reply == "effect" ? sim->state().effectModeData()
                                                   : QByteArray::fromHex("35820307");
        QCOMPARE(recorder->replies.size(), 2);
        QCOMPARE(recorder->replies.at(0).left(4), QByteArray::fromHex("35820206"));
        const QByteArray passedOn = recorder->replies.at(1);
        // Bytes after the clean reply are tolerated, but none before it: a stray byte in front
        // must have been stripped.
        QVERIFY2(passedOn.startsWith(clean), passedOn.toHex(' ').constData());
        const int sent = sim->frames().count(command.frame);
        if (sends == 1)
            QCOMPARE(sent, 1);
        else if (sends == 2)
            QVERIFY2(sent >= 2, qPrintable(QString::number(sent)));
        QCOMPARE(pendingFrames(), 0);
    }

    // A change written while the mode data is half across: the frame in flight is not sent
    // again for it, and both are answered in order.
    void writeBetweenTheHalvesOfAReply()
    {
        SimOptions options;
        options.splitEvery = 1;
        options.splitAt = 40;
        options.splitDelayMs = 20;
        AmpSim *sim = connectedSim(options);
        QVERIFY(sim);
        const Command load = modeLoadCommand(5);
        QList<qint64> loadSends;
        connect(sim, &AmpSim::frameReceived, this, [&](const QByteArray &frame) {
            if (frame == load.frame)
                loadSends << recorder->clock.elapsed();
        });
        // Keeps the change from being written twice: if the load were sent again, its second
        // answer would start with the same header.
        bool written = false;
        connect(sim, &AmpSim::answerSent, this, [&](const QByteArray &bytes) {
            if (!written && bytes.startsWith(QByteArray::fromHex("35820905"))) {
                written = true;
                write(micVolume(9));
            }
        });
        write(load);
        QVERIFY(waitForReplies(2));
        QVERIFY(written);
        QVERIFY2(recorder->replies.at(0).startsWith(sim->state().modeData(5)),
                 recorder->replies.at(0).toHex(' ').constData());
        QCOMPARE(recorder->replies.at(1), QByteArray::fromHex("35820307"));
        // A re-send by the read tick's rule comes a tick and a send delay after the first.
        if (loadSends.size() > 1)
            QVERIFY2(loadSends.at(1) - loadSends.at(0) >= 70, qPrintable(QString::number(loadSends.at(1) - loadSends.at(0))));
        QCOMPARE(sim->state().system(5), 9);
    }

    // A device that answers late answers the re-send of a frame late as well. That twin of
    // the reply comes in after the next frame is queued; when both wait for the same
    // acknowledgement (two effect-mode recalls in a row) it must not pass for the next reply.
    void lateTwinIsNoReplyToTheNextFrame_data()
    {
        QTest::addColumn<int>("latencyMs");
        QTest::newRow("in before the next frame is written") << 60;
        QTest::newRow("in after the next frame is written") << 200;
    }
    void lateTwinIsNoReplyToTheNextFrame()
    {
        QFETCH(int, latencyMs);
        SimOptions options;
        options.latencyMs = latencyMs;
        AmpSim *sim = connectedSim(options);
        QVERIFY(sim);
        // Both recalls are acknowledged with the same four bytes, 3582041B, so only the parameters
        // tell the replies apart: ten times 1 for echo, ten times 2 for reverb.
        for (int i = 0; i < 10; ++i) {
            sim->state().setParam(142 + i, 1); // echo
            sim->state().setParam(152 + i, 2); // reverb
        }
        const Command echo = effectModeCommand(0);
        const Command reverb = effectModeCommand(4);
        // The next recall follows the moment a reply is passed on, as the effect page's
        // buttons can.
        connect(link, &CommunicationThread::ReadyRead, this, [&](const QByteArray &) {
            // The recorder was connected first, so its list already holds the reply being handled.
            // After reply 1 the size is odd and reverb goes out, after reply 2 echo, and so on;
            // the fifth reply queues nothing. Replies 0, 2 and 4 must therefore carry echo, 1 and
            // 3 reverb.
            if (recorder->replies.size() < 5)
                write(recorder->replies.size() % 2 ? reverb : echo);
        });
        write(echo);
        QVERIFY(waitForReplies(5, 10000));
        for (int i = 0; i < 5; ++i) {
            const char expected = i % 2 ? 2 : 1;
            QVERIFY2(recorder->replies.at(i) == QByteArray::fromHex("3582041B") + QByteArray(10, expected),
                     qPrintable(QString("reply %1: %2").arg(i).arg(recorder->replies.at(i).toHex(' ').constData())));
        }
    }

    // The device never answers: copies go out further and further apart, never more than
    // two waiting at once, and about 8 s after the first the link gives up and stays up.
    void silentDeviceGivesUp()
    {
        SimOptions options;
        options.silent = true;
        AmpSim *sim = connectedSim(options);
        QVERIFY(sim);
        QList<qint64> sends;
        connect(sim, &AmpSim::frameReceived, this, [&] { sends << recorder->clock.elapsed(); });
        write(musicVolume(40));
        QVERIFY(waitForCode(2, 15000));
        QCOMPARE(recorder->codes, (QList<int>{2, -1}));
        QVERIFY(!sends.isEmpty());
        // Measured from the first copy's arrival, which comes a 50 ms send delay after the send
        // step: 101 x 80 - 50 gives about 8030 ms. The lower bound leaves some 330 ms for a first
        // copy that is noticed late.
        const qint64 elapsed = recorder->codeTimes.at(1) - sends.first();
        // 101 ticks of 80 ms after the first send step; timers fire late under load, never early.
        QVERIFY2(elapsed >= 7700 && elapsed <= 11000, qPrintable(QString::number(elapsed)));
        const int writes = sim->frames().size();
        // On the virtual clock of tst_linksession the serial copies go out at 50, 1090 and 7220
        // ms, so three are expected here, with one either way for real timers. The gaps there are
        // 1040 and 6130 ms, which is the growth the loop below checks.
        QVERIFY2(writes >= 2 && writes <= 4, qPrintable(QString::number(writes)));
        for (int i = 2; i < sends.size(); ++i)
            QVERIFY2(sends[i] - sends[i - 1] > sends[i - 1] - sends[i - 2],
                     qPrintable(QString("copies at %1, %2, %3 ms").arg(sends[i - 2]).arg(sends[i - 1]).arg(sends[i])));
        QCOMPARE(pendingFrames(), 0);
        QVERIFY(link->connected);
        QCOMPARE(link->linkType.load(), 1);

        QTest::qWait(300);
        QCOMPARE(sim->frames().size(), writes);
        write(micVolume(3)); // still connected: sent again
        // The count is caught at one more because a second copy follows only about a second later,
        // while the condition is polled every 5 ms.
        QVERIFY(waitUntil([&] { return sim->frames().size() == writes + 1; }));
    }

    void writeWhileNotConnectedIsDropped()
    {
        AmpSim *sim = addSim();
        usePorts({sim->portPath()});
        // No init follows, so the link exists but has no port, even though a working device is
        // listed.
        startLink();
        write(musicVolume(40));
        QTest::qWait(300);
        QCOMPARE(pendingFrames(), 0);
        QVERIFY(sim->frames().isEmpty());
        QVERIFY(recorder->replies.isEmpty());
        QVERIFY(!link->connected);
    }

    void emptyFrameOrPatternIsDropped()
    {
        AmpSim *sim = connectedSim();
        QVERIFY(sim);
        const Command volume = musicVolume(40);
        // The two bad entries come first, so the good one also shows that they do not block the
        // queue behind them.
        write({Command{volume.pattern, QByteArray()}, Command{QByteArray(), volume.frame}, micVolume(2)});
        QVERIFY(waitForReplies(1));
        QTest::qWait(200);
        QCOMPARE(recorder->replies, QList<QByteArray>{QByteArray::fromHex("35820307")});
        QCOMPARE(sim->frames(), QList<QByteArray>{micVolume(2).frame});
    }

    void lineHangsUp()
    {
        SimOptions options;
        // The simulator closes the line after its first answer. That answer must still be passed
        // on before the loss is reported, and the loss must be reported once only, hence the wait
        // further down.
        options.hangupAfter = 1;
        AmpSim *sim = connectedSim(options);
        QVERIFY(sim);
        write(musicVolume(40));
        QVERIFY(waitForReplies(1));
        QVERIFY(waitForCode(2));
        QCOMPARE(recorder->codes.last(), 404);
        QTest::qWait(300);
        QCOMPARE(recorder->codes, (QList<int>{2, 404}));
        QVERIFY(!link->connected);
        QCOMPARE(link->linkType.load(), 0);
        write(micVolume(1));
        QCOMPARE(pendingFrames(), 0);
    }

    void probePair()
    {
        AmpSim *sim = connectedSim();
        QVERIFY(sim);
        // Calls the slot directly instead of waiting for a timer to do so. The probe travels like
        // any other frame and its answer is passed on as a reply.
        QMetaObject::invokeMethod(link, "timer_RP_slot", Qt::QueuedConnection);
        QVERIFY(waitForReplies(1));
        QCOMPARE(recorder->replies.constFirst(), QByteArray::fromHex("35820701"));
        QCOMPARE(sim->frames(), QList<QByteArray>{QByteArray::fromHex("A867353131300407010008")});
    }

    void tcpConnect()
    {
        // Built by hand because addSim() would open a pseudo-terminal. Port 0 lets the system
        // choose a free port, which must be known before init(2) is queued.
        sims.push_back(std::make_unique<AmpSim>());
        AmpSim *sim = sims.back().get();
        QVERIFY(sim->listenTcp(0));
        g_host = QStringLiteral("127.0.0.1");
        g_port = QString::number(sim->tcpPort());
        startLink();
        initLink(2);
        QVERIFY(waitForCode());
        QCOMPARE(recorder->codes, QList<int>{1});
        QCOMPARE(link->linkType.load(), 2);
        QVERIFY(link->connected);
        // Three commands but two replies: the music volume is at the head and in flight, and
        // microphone volume 20 replaces the 10 still waiting behind it. The device ends at 20.
        write({musicVolume(40), micVolume(10), micVolume(20)});
        QVERIFY(waitForReplies(2));
        QCOMPARE(recorder->replies.last(), QByteArray::fromHex("35820307"));
        QCOMPARE(sim->state().system(5), 20);

        QMetaObject::invokeMethod(link, "Close", Qt::QueuedConnection);
        QVERIFY(waitUntil([&] { return !link->connected; }));
        QCOMPARE(link->linkType.load(), 0);
    }

    void tcpRefused()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close(); // nothing listens there now
        g_host = QStringLiteral("127.0.0.1");
        g_port = QString::number(port);
        startLink();
        initLink(2);
        QVERIFY(waitForCode(1, 10000));
        QCOMPARE(recorder->codes, QList<int>{-3});
        QVERIFY(!link->connected);
    }

    // The program's frames and block reader against the simulator's own layouts: what the
    // data module encodes, the device stores, and what it reports, the data module reads back.
    void connectRoadRoundTrip()
    {
        AmpSim *sim = connectedSim();
        QVERIFY(sim);
        write(connectCommand());
        QVERIFY(waitForReplies(1));
        QCOMPARE(recorder->replies.last(), QByteArray::fromHex("3582017F"));

        write({settingCommand(Group::Music, Item::MusicOutLimit, 4),
               eqBandCommand(MicrophoneChannel, 2, 2.5f, -35, 1001),
               wordSettingCommand(Item::ReverbLowPass, 1400),
               settingCommand(Group::Subwoofer, Item::SubHighCut, 200),
               settingCommand(Group::Effect, Item::EchoParamFirst + 3, 9),
               effectModeCommand(4),
               settingCommand(Group::System, Item::MusicMaxVolume, 60)});
        // One reply to the connect command plus seven to the list. No entry repeats the setting of
        // its neighbour, so none is replaced in the queue; a repeated one would leave this count
        // short.
        QVERIFY(waitForReplies(8));

        // Values that differ from what the device holds, so the checks below pass only if the
        // blocks really were read back into the model.
        g_musicOutLimit = 99;
        g_micLowCut = 99;
        g_effectMode = 99;
        QByteArray block5;
        for (int block = 1; block <= 5; ++block) {
            write(bulkReadCommand(block));
            // Each read waits for its reply, so last() is certain to be the block just asked for.
            QVERIFY(waitForReplies(8 + block));
            const QByteArray reply = recorder->replies.last();
            QCOMPARE(reply.size(), bulkBlockLength(block));
            static const int first[] = {0, 88, 130};
            static const int last[] = {87, 129, 170};
            // Blocks 1 to 3 carry fields 0 to 87, 88 to 129 and 130 to 170, without gap or
            // overlap. Blocks 4 and 5 are not loaded into the model here: their length is checked,
            // and one byte of block 5 further down.
            if (block <= 3)
                loadParameterFields(reply, 2, first[block - 1], last[block - 1], SettingBytes::Signed);
            if (block == 5)
                block5 = reply;
        }
        QCOMPARE(g_musicOutLimit, 4);
        QCOMPARE(g_eqChannels[MicrophoneChannel].q[2], 2.5f);
        QCOMPARE(g_eqChannels[MicrophoneChannel].gain[2], -35.0f);
        QCOMPARE(g_eqChannels[MicrophoneChannel].freqHz[2], 1001.0f);
        QCOMPARE(g_reverbLowPass, 1400);
        QCOMPARE(g_subHighCut, 200);
        QCOMPARE(g_echoModeParams[3], 9);
        QCOMPARE(g_effectMode, 4);
        // Untouched settings come back as the model's defaults.
        QCOMPARE(g_micLowCut, 10);
        QCOMPARE(g_eqChannels[MusicChannel].freqHz[0], 57.0f);
        QCOMPARE(g_eqChannels[EffectChannel].freqHz[1], 1001.0f);
        QCOMPARE(g_eqChannels[SubwooferChannel].freqHz[2], 250.0f);
        QCOMPARE(g_eqChannels[CentreChannel].gain[0], 0.0f);
        QCOMPARE(int(block5.at(3)), 60);

        // A recalled file goes to the device in one bulk write and is what it then holds.
        g_musicOutLimit = 2;
        // Must come before bulkWriteCommand(), which takes no argument and sends the block held in
        // this global. The model now has 2 where the device still has 4, so the match below cannot
        // come from the earlier writes.
        g_parameterBlock = buildParameterBlock();
        write(bulkWriteCommand());
        // Eight replies so far, five block reads and this write make 14.
        QVERIFY(waitForReplies(14));
        QCOMPARE(recorder->replies.last(), QByteArray::fromHex("358213D5"));
        const SimState::Params &held = sim->state().parameters();
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(held.data()), int(held.size())), g_parameterBlock);
        g_parameterBlock.clear();
    }

    void shutdownWithAFrameInFlight()
    {
        AmpSim *sim = connectedSim();
        QVERIFY(sim);
        // The shutdown may overtake these writes or catch the first on its way; it has to return
        // in either case.
        write({musicVolume(1), micVolume(2)});
        CommunicationThread::shutdown();
        CommunicationThread *fresh = CommunicationThread::instance();
        QVERIFY(!fresh->connected);
        QCOMPARE(fresh->linkType.load(), 0);
        // The old object is gone after shutdown(), so the member has to follow the new instance.
        link = fresh;
    }
};

// Creates a QCoreApplication, whose event loop the queued calls, sockets and timers here depend
// on, without needing a display.
QTEST_GUILESS_MAIN(TestCommunicationThread)
#include "tst_communicationthread.moc"
