// The link's rules on a virtual clock: pacing, the slower send delays, re-sends, the give-up,
// no copy while an answer is coming in or after it came, TCP without a send delay, a device
// that comes back after a give-up. Every run takes microseconds of real time.

#include "virtualline.h"

#include "model.h"

#include <QHash>
#include <QSet>
#include <QtTest>

#include <cmath>

using namespace LinkPacing;

namespace {

constexpr double kByteMs = 10.0 / 115.2; // 10 bits a byte at 115200 baud

qint64 transferMs(int bytes)
{
    return qint64(std::ceil(bytes * kByteMs));
}

// A device that takes frames up one at a time in arrival order and answers each `latencyMs`
// after taking it up, its answer crossing the wire at 115200 baud.
struct Device {
    explicit Device(VirtualLine &link)
        : link(link)
    {
        link.onWrite = [this](qint64 at, const QByteArray &frame) { take(at, frame); };
    }

    void knows(const Command &command, char fill = '\x11') { answers.insert(command.frame, answerTo(command, fill)); }

    void take(qint64 at, const QByteArray &frame)
    {
        const qint64 start = qMax(qMax(at, freeAt), stallUntil) + latencyMs;
        ++count;
        QByteArray answer = answers.value(frame);
        if (silent || answer.isEmpty() || dropped.contains(count)) {
            freeAt = start;
            return;
        }
        if (breakLong && answer.size() > 4)
            answer.chop(5);
        if (splitAt > 0 && splitAt < answer.size()) {
            link.arrive(start + transferMs(splitAt), answer.left(splitAt));
            freeAt = start + splitGapMs + transferMs(int(answer.size()));
            link.arrive(freeAt, answer.mid(splitAt));
        } else {
            freeAt = start + transferMs(int(answer.size()));
            link.arrive(freeAt, answer);
        }
        if (breakLong && answer.size() > 4)
            freeAt += 2 * kReadTickMs; // the device pauses after an answer it broke off
    }

    VirtualLine &link;
    QHash<QByteArray, QByteArray> answers;
    int latencyMs = 0;
    qint64 stallUntil = 0;
    bool silent = false;
    bool breakLong = false; // answers longer than an acknowledgement lose their last 5 bytes
    int splitAt = 0;        // bytes in the first part of every answer; 0 whole
    int splitGapMs = 0;
    QSet<int> dropped;      // answer numbers, from 1, that the line loses
    qint64 freeAt = 0;
    int count = 0;
};

Command musicVolume(int value)
{
    return settingCommand(Group::Music, Item::MusicVolume, float(value));
}

// The connect as the reply handler drives it: the connect command, then block 1 to 5, each
// queued as the reply before is handed up.
QList<Command> connectRoad()
{
    QList<Command> road{connectCommand()};
    for (int block = 1; block <= kBulkBlockCount; ++block)
        road << bulkReadCommand(block);
    return road;
}

// Queues `command` and runs until its first write: how long after the queueing it went out.
qint64 delayOfFirstWrite(VirtualLine &link, const Command &command)
{
    const qint64 queuedAt = link.now;
    link.queue(command);
    if (!link.runUntil([&] { return link.writesOf(command.frame) > 0; }, 1000))
        return -1;
    return link.writes.last().at - queuedAt;
}

} // namespace

Q_DECLARE_METATYPE(LinkSession::Transport)
Q_DECLARE_METATYPE(Command)

class TestLinkSession : public QObject
{
    Q_OBJECT

private slots:
    // Each exchange ends on the first read tick after the answer is in: the floor is 80 ms x
    // ceil((send delay + answer time + transfer) / 80) per exchange, and one write per frame.
    void connectAtThePacingFloor_data()
    {
        QTest::addColumn<LinkSession::Transport>("transport");
        QTest::addColumn<int>("latencyMs");
        for (int latency : {0, 100, 300, 500, 1000})
            QTest::addRow("serial, %d ms", latency) << LinkSession::Transport::Serial << latency;
        for (int latency : {0, 300, 1000})
            QTest::addRow("tcp, %d ms", latency) << LinkSession::Transport::Tcp << latency;
    }
    void connectAtThePacingFloor()
    {
        QFETCH(LinkSession::Transport, transport);
        QFETCH(int, latencyMs);
        VirtualLine link(transport);
        Device device(link);
        device.latencyMs = latencyMs;
        const QList<Command> road = connectRoad();
        for (const Command &command : road)
            device.knows(command);
        int next = 1;
        link.onReply = [&](const VirtualLine::Reply &) {
            if (next < road.size())
                link.queue(road[next++]);
        };
        link.queue(road.first());
        QVERIFY(link.runUntil([&] { return link.replies.size() == road.size(); }, 20000));

        const int delay = transport == LinkSession::Transport::Serial ? kSendDelayMs : 0;
        qint64 floor = 0;
        for (const Command &command : road) {
            const qint64 in = delay + latencyMs + transferMs(replyShape(command.pattern).length);
            floor += kReadTickMs * ((in + kReadTickMs - 1) / kReadTickMs);
        }
        QVERIFY2(link.replies.last().at <= floor, qPrintable(QStringLiteral("%1 ms, floor %2").arg(link.replies.last().at).arg(floor)));
        QCOMPARE(link.writes.size(), road.size());
        for (int i = 0; i < road.size(); ++i)
            QCOMPARE(link.replies[i].bytes, device.answers.value(road[i].frame));
        QVERIFY(link.reports.isEmpty());
    }

    // A device that never answers: the first copy after the send delay, one more when the
    // re-send period (1 s before any answer) has passed, no third while both may still be
    // on the device (until the first has been there 7 s), and the give-up at the 101st tick
    // after the send step.
    void silentDeviceIsGivenUp_data()
    {
        QTest::addColumn<LinkSession::Transport>("transport");
        QTest::addColumn<QList<qint64>>("writes");
        QTest::addColumn<int>("code");
        QTest::newRow("serial") << LinkSession::Transport::Serial << QList<qint64>{50, 1090, 7220} << -1;
        QTest::newRow("tcp, no send delay") << LinkSession::Transport::Tcp << QList<qint64>{0, 1040, 7040} << -11;
    }
    void silentDeviceIsGivenUp()
    {
        QFETCH(LinkSession::Transport, transport);
        QFETCH(QList<qint64>, writes);
        QFETCH(int, code);
        VirtualLine link(transport);
        Device device(link);
        device.silent = true;
        const Command volume = musicVolume(40);
        link.queue(volume);
        link.queue(musicVolume(41));
        link.runUntil(20000);
        QList<qint64> times;
        for (const VirtualLine::Sent &sent : link.writes)
            times << sent.at;
        QCOMPARE(times, writes);
        QCOMPARE(link.reports.size(), 1);
        QCOMPARE(link.reports.first().at, qint64(kGiveUpPastCount * kReadTickMs));
        QCOMPARE(link.reports.first().code, code);
        QCOMPARE(link.session.pendingFrames(), 0); // the queue goes with the give-up
        QCOMPARE(link.session.state(), LinkSession::State::Idle);
        QVERIFY(link.replies.isEmpty());
    }

    // Every answer longer than an acknowledgement breaks off: each broken answer brings a copy
    // at once, the send delay grows from the 20th and the 50th tick, a broken answer is no
    // sign of life, so the frame is given up 101 ticks after its send step; then the delay is
    // back to 50 ms and the device answers the next change at once.
    void brokenAnswersSlowTheDelayAndAreGivenUp()
    {
        VirtualLine link;
        Device device(link);
        device.breakLong = true;
        const Command load = modeLoadCommand(3);
        device.knows(load);
        QList<int> delays;
        QList<qint64> times;
        link.onWrite = [&](qint64 at, const QByteArray &frame) {
            delays << link.session.sendDelayMs();
            times << at;
            device.take(at, frame);
        };
        link.queue(load);
        link.runUntil(9000);
        QCOMPARE(link.reports.size(), 1);
        QCOMPARE(link.reports.first().at, qint64(kGiveUpPastCount * kReadTickMs));
        QVERIFY2(delays.size() > 10, qPrintable(QString::number(delays.size())));
        QCOMPARE(delays.first(), kSendDelayMs);
        QVERIFY(delays.contains(kSlowSendDelayMs));
        QCOMPARE(delays.last(), kSlowestSendDelayMs);
        for (int i = 1; i < delays.size(); ++i) {
            QVERIFY(delays[i] >= delays[i - 1]);
            // The send steps fall on read ticks: each copy goes out its delay after one.
            QCOMPARE(times[i] % kReadTickMs, qint64(delays[i] % kReadTickMs));
        }

        const Command volume = musicVolume(7);
        device.knows(volume);
        QCOMPARE(delayOfFirstWrite(link, volume), qint64(kSendDelayMs));
        QVERIFY(link.runUntil([&] { return !link.replies.isEmpty(); }, 1000));
        QCOMPARE(link.writesOf(volume.frame), 1);
    }

    // A close and a new connect start the pacing afresh as well.
    void closeAndConnectResetTheSendDelay()
    {
        VirtualLine link;
        Device device(link);
        device.breakLong = true;
        device.knows(modeLoadCommand(3));
        link.queue(modeLoadCommand(3));
        link.runUntil(6000);
        QCOMPARE(link.session.sendDelayMs(), kSlowestSendDelayMs);
        link.session.close();
        QVERIFY(!link.session.isOpen());
        QCOMPARE(link.queue(musicVolume(1)), LinkSession::Queued::NotConnected);
        link.session.open(LinkSession::Transport::Serial, link.now);
        QCOMPARE(delayOfFirstWrite(link, musicVolume(2)), qint64(kSendDelayMs));
    }

    // The re-send period (1 s) runs out as the mode data comes in. The copy waits while the
    // answer is coming in, and is not written once it has come in whole.
    void noCopyOnceTheAnswerComes_data()
    {
        QTest::addColumn<LinkSession::Transport>("transport");
        QTest::addColumn<int>("latencyMs");
        QTest::addColumn<int>("splitAt");
        QTest::addColumn<int>("gapMs");
        // The period runs out at the tick at 1040 ms; the copy would go out at 1090 ms, on
        // TCP at once.
        const LinkSession::Transport serial = LinkSession::Transport::Serial;
        QTest::newRow("begun before the re-send tick") << serial << 975 << 20 << 60;
        QTest::newRow("begun in the send delay") << serial << 1000 << 20 << 60;
        QTest::newRow("in whole in the send delay") << serial << 1000 << 0 << 0;
        QTest::newRow("tcp, begun before the re-send tick") << LinkSession::Transport::Tcp << 1025 << 20 << 60;
    }
    void noCopyOnceTheAnswerComes()
    {
        QFETCH(LinkSession::Transport, transport);
        QFETCH(int, latencyMs);
        QFETCH(int, splitAt);
        QFETCH(int, gapMs);
        VirtualLine link(transport);
        Device device(link);
        device.latencyMs = latencyMs;
        device.splitAt = splitAt;
        device.splitGapMs = gapMs;
        const Command load = modeLoadCommand(3);
        device.knows(load, '\x35');
        link.queue(load);
        QVERIFY(link.runUntil([&] { return !link.replies.isEmpty(); }, 3000));
        QCOMPARE(link.replies.first().bytes, device.answers.value(load.frame));
        QCOMPARE(link.writes.size(), 1);
    }

    // Reverb, then echo at once, on a device that stalls 1.2 s: two copies of the reverb
    // frame and no third; the late copy's answer is not taken for the echo's.
    void stallSendsNoThirdCopy_data()
    {
        QTest::addColumn<int>("stallMs");
        QTest::newRow("1.2 s") << 1200;
        QTest::newRow("6 s") << 6000;
    }
    void stallSendsNoThirdCopy()
    {
        QFETCH(int, stallMs);
        VirtualLine link;
        Device device(link);
        device.stallUntil = stallMs;
        const Command reverb = effectModeCommand(4);
        const Command echo = effectModeCommand(0);
        device.knows(reverb, '\x04');
        device.knows(echo, '\x01');
        link.queue(reverb);
        link.queue(echo);
        QVERIFY(link.runUntil([&] { return link.replies.size() == 2; }, 15000));
        QCOMPARE(link.writesOf(reverb.frame), 2);
        QCOMPARE(link.replies[0].bytes, device.answers.value(reverb.frame));
        QCOMPARE(link.replies[1].bytes, device.answers.value(echo.frame));
        QVERIFY(link.reports.isEmpty());
    }

    // The line drops the answer to the reverb frame's first copy, so the second copy's answer
    // is read as the first's, and the echo's answer as that second copy's; the answer to the
    // echo's second copy is dropped too. The echo's first copy looks unanswered though the
    // device is done with it; once it has been out longer than a device keeps a frame, it no
    // longer holds back a third copy, and the echo gets through before any give-up.
    void answerReadOneWriteEarlyFreesItsCopy()
    {
        VirtualLine link;
        Device device(link);
        device.latencyMs = 100;
        const Command reverb = effectModeCommand(4);
        const Command echo = effectModeCommand(0);
        device.knows(reverb, '\x04');
        device.knows(echo, '\x01');
        device.dropped = {1, 4};
        link.onReply = [&](const VirtualLine::Reply &reply) {
            if (reply.frame == reverb.frame)
                link.queue(echo);
        };
        link.queue(reverb);
        QVERIFY(link.runUntil([&] { return link.replies.size() == 2; }, 15000));
        QVERIFY(link.reports.isEmpty());
        QCOMPARE(link.replies.last().frame, echo.frame);
        QCOMPARE(link.writesOf(echo.frame), 3);
    }

    // The device is off across a give-up and back on: the next change of the same setting is
    // answered after one write, in one exchange.
    void deviceBackAfterAGiveUp()
    {
        VirtualLine link;
        Device device(link);
        device.silent = true;
        device.knows(musicVolume(40));
        device.knows(musicVolume(41));
        link.queue(musicVolume(40));
        link.runUntil(12500);
        QCOMPARE(link.reports.size(), 1);
        device.silent = false;
        device.latencyMs = 21;
        link.queue(musicVolume(41));
        QVERIFY(link.runUntil([&] { return !link.replies.isEmpty(); }, 10000));
        QCOMPARE(link.replies.first().at - 12500, qint64(kReadTickMs));
        QCOMPARE(link.writesOf(musicVolume(41).frame), 1);
    }

    // A newer change of a setting replaces the one still queued behind the frame in flight;
    // only the newest queued entry is compared, and the head is never replaced.
    void coalescing_data()
    {
        QTest::addColumn<QList<Command>>("commands");
        QTest::addColumn<QList<int>>("sent");
        const Command micVolume10 = settingCommand(Group::Microphone, Item::MicVolume, 10);
        const Command micVolume20 = settingCommand(Group::Microphone, Item::MicVolume, 20);
        const Command effectVolume = settingCommand(Group::Effect, Item::EffectVolume, 5);
        const Command eqBand1 = eqBandCommand(MusicChannel, 1, 1.0f, -30, 134);
        const Command eqBand2 = eqBandCommand(MusicChannel, 2, 1.0f, -30, 400);
        const Command eqBand2Later = eqBandCommand(MusicChannel, 2, 2.0f, 40, 500);
        const Command micEqBand2 = eqBandCommand(MicrophoneChannel, 2, 1.0f, -30, 400);
        QTest::newRow("a frame alone") << QList<Command>{musicVolume(40)} << QList<int>{0};
        QTest::newRow("the head is never replaced")
            << QList<Command>{musicVolume(40), musicVolume(41)} << QList<int>{0, 1};
        QTest::newRow("same setting twice behind one in flight")
            << QList<Command>{musicVolume(40), micVolume10, micVolume20} << QList<int>{0, 2};
        QTest::newRow("A, B, A' replace nothing")
            << QList<Command>{musicVolume(40), micVolume10, effectVolume, micVolume20} << QList<int>{0, 1, 2, 3};
        QTest::newRow("EQ band replaced by a newer change of itself")
            << QList<Command>{musicVolume(40), eqBand2, eqBand2Later} << QList<int>{0, 2};
        QTest::newRow("EQ bands of one channel both sent")
            << QList<Command>{musicVolume(40), eqBand1, eqBand2} << QList<int>{0, 1, 2};
        QTest::newRow("EQ band of another channel")
            << QList<Command>{musicVolume(40), eqBand2, micEqBand2} << QList<int>{0, 1, 2};
        // A bulk read's group and item are zero; the block it reads comes after them.
        QTest::newRow("bulk reads of different blocks both sent")
            << QList<Command>{musicVolume(40), bulkReadCommand(1), bulkReadCommand(2)} << QList<int>{0, 1, 2};
        QTest::newRow("a bulk read of the same block twice")
            << QList<Command>{musicVolume(40), bulkReadCommand(3), bulkReadCommand(3)} << QList<int>{0, 2};
    }
    void coalescing()
    {
        QFETCH(QList<Command>, commands);
        QFETCH(QList<int>, sent);
        VirtualLine link;
        Device device(link);
        for (const Command &command : commands) {
            device.knows(command);
            link.queue(command);
        }
        link.runUntil(2000);
        QList<QByteArray> written;
        for (const VirtualLine::Sent &write : link.writes)
            written << write.frame;
        QList<QByteArray> expected;
        for (int i : sent)
            expected << commands[i].frame;
        QCOMPARE(written, expected);
        QCOMPARE(link.replies.size(), sent.size());
        QCOMPARE(link.session.pendingFrames(), 0);
    }

    void queueingWhileClosedOrEmpty()
    {
        LinkSession session;
        QCOMPARE(session.queue(musicVolume(1), 0), LinkSession::Queued::NotConnected);
        session.open(LinkSession::Transport::Serial, 0);
        QCOMPARE(session.queue({musicVolume(1).pattern, QByteArray()}, 0), LinkSession::Queued::EmptyFrame);
        QCOMPARE(session.queue({QByteArray(), musicVolume(1).frame}, 0), LinkSession::Queued::EmptyPattern);
        QCOMPARE(session.pendingFrames(), 0);
        QCOMPARE(session.state(), LinkSession::State::Idle);
        QCOMPARE(session.queue(musicVolume(1), 0), LinkSession::Queued::Yes);
        QCOMPARE(session.state(), LinkSession::State::SendDelay);
        QCOMPARE(session.wakeAt(), qint64(kSendDelayMs));
    }
};

QTEST_APPLESS_MAIN(TestLinkSession)
#include "tst_linksession.moc"
