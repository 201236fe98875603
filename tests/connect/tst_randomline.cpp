// The link session itself against a device model of its own on a virtual clock, over random
// lines: answer times up to 1 s that change mid-run, stalls of the device, answers dropped,
// broken, cut anywhere and followed by noise, data that holds the leads of other answers,
// and devices that always lose the tail of long answers. A run fails when a reply taken is
// not the device's answer to its frame, when more than two copies of a frame wait on the
// device, when a run without drops or breaks leaves a frame unanswered, when a frame is
// given up although the device's answer to it came in within the give-up time, or when a
// frame is neither taken nor given up.
//
// AMP_RANDOM_RUNS sets the number of runs (default 300), AMP_RANDOM_SEED the first seed.

#include "virtualline.h"

#include <QRandomGenerator>
#include <QtTest>

#include <vector>

using namespace LinkPacing;

namespace {

constexpr int kFramesPerRun = 30;
// Ticks are counted from the read after the answer came: the give-up falls up to a tick less
// than 101 ticks after it.
constexpr int kGiveUpWindowMs = (kGiveUpPastCount - 1) * kReadTickMs;
constexpr int kStuckMs = 60000;
// With a late answer and the copies ahead of it, a stall keeps a frame within kLongestHoldMs.
constexpr int kLongestStallMs = 4000;
// A broken answer is told by the quiet after it, measured from the read that brought its last
// bytes; read on a tick, they may have come a tick before. The device keeps quiet that long
// before its next answer.
constexpr int kQuietAfterBreakMs = 2 * kReadTickMs + 2 * kRestReadMs;
constexpr double kByteMs = 10.0 / 115.2;
const char kNoise[] = {'\x00', '\xEE', '\xFF', '\x42', '\x82', '\x01'}; // no lead begins with these

struct Frame {
    Command command;
    QByteArray answer; // what the device answers to every copy
    QList<qint64> onDeviceUntil; // per copy received: when the device is done with it
    QList<qint64> cleanAnswers;  // when whole, unbroken answers to it reach the link
};

struct LineFaults {
    bool tcp = false;
    bool faultFree = false;
    bool breaksLong = false; // every answer longer than an acknowledgement loses its tail
    int latencyMs = 0;
    int laterLatencyMs = 0;
    int latencyChangesAt = 0; // frame index
    int stallPercent = 0;
    int dropPercent = 0;
    int breakPercent = 0;
    int splitPercent = 0;
    int maxGapMs = 0;
    int noisePercent = 0;
};

struct Totals {
    qint64 runs = 0;
    qint64 frames = 0;
    qint64 taken = 0;
    qint64 givenUp = 0;
    qint64 copies = 0;
};

class RandomLine
{
public:
    RandomLine(quint32 seed, Totals &totals)
        : random(seed)
        , totals(totals)
        , link(chooseFaults())
    {
        for (int i = 0; i < kFramesPerRun; ++i)
            frames.push_back(makeFrame());
        link.onWrite = [this](qint64 at, const QByteArray &) { deviceTakes(at); };
    }

    // Returns the first fault found, or an empty string.
    QString run()
    {
        ++totals.runs;
        totals.frames += kFramesPerRun;
        for (current = 0; current < kFramesPerRun; ++current) {
            const int replies = link.replies.size();
            const int reports = link.reports.size();
            const qint64 queuedAt = link.now;
            stalled = false;
            link.queue(frames[current].command);
            const bool resolved = link.runUntil(
                [&] { return link.replies.size() > replies || link.reports.size() > reports || !fault.isEmpty(); },
                kStuckMs);
            if (!fault.isEmpty())
                return fault;
            if (!resolved)
                return QStringLiteral("frame %1 neither taken nor given up in %2 ms").arg(current).arg(kStuckMs);
            const Frame &frame = frames[current];
            if (link.replies.size() > replies) {
                const VirtualLine::Reply &reply = link.replies.last();
                if (reply.frame != frame.command.frame || reply.bytes != frame.answer)
                    return QStringLiteral("frame %1 (%2) took %3, the device answered %4").arg(current)
                        .arg(QString::fromLatin1(frame.command.pattern.left(4).toHex()),
                             QString::fromLatin1(reply.bytes.toHex()), QString::fromLatin1(frame.answer.toHex()));
                ++totals.taken;
                continue;
            }
            ++totals.givenUp;
            const qint64 givenUpAt = link.reports.last().at;
            // Within the protocol's limits the device answers nothing of a frame once the link
            // has given it up: any such answer could pass for the next frame's.
            link.unsay(current);
            if (faults.faultFree)
                return QStringLiteral("frame %1 given up at %2 ms on a line without drops or breaks").arg(current).arg(givenUpAt);
            for (qint64 at : frame.cleanAnswers) {
                if (at <= givenUpAt && givenUpAt - at < kGiveUpWindowMs)
                    return QStringLiteral("frame %1 given up at %2 ms, its answer came in whole at %3 ms").arg(current)
                        .arg(givenUpAt).arg(at);
            }
            if (faults.breaksLong && givenUpAt - queuedAt > 10000)
                return QStringLiteral("frame %1 given up %2 ms after it was queued").arg(current).arg(givenUpAt - queuedAt);
        }
        totals.copies += link.writes.size();
        return QString();
    }

    QString describe() const
    {
        return QStringLiteral("%1, latency %2 ms then %3 ms from frame %4, stalls %5%, drops %6%, breaks %7%%8, "
                              "splits %9% with gaps up to %10 ms, noise %11%")
            .arg(faults.tcp ? "tcp" : "serial").arg(faults.latencyMs).arg(faults.laterLatencyMs)
            .arg(faults.latencyChangesAt).arg(faults.stallPercent).arg(faults.dropPercent).arg(faults.breakPercent)
            .arg(faults.breaksLong ? ", every long answer broken" : "").arg(faults.splitPercent).arg(faults.maxGapMs)
            .arg(faults.noisePercent);
    }

private:
    bool chance(int percent) { return int(random.bounded(100)) < percent; }

    LinkSession::Transport chooseFaults()
    {
        faults.tcp = random.bounded(5) == 0;
        faults.latencyMs = random.bounded(1001);
        faults.laterLatencyMs = random.bounded(3) == 0 ? faults.latencyMs : random.bounded(1001);
        faults.latencyChangesAt = random.bounded(kFramesPerRun);
        faults.splitPercent = random.bounded(101);
        faults.maxGapMs = random.bounded(61);
        faults.noisePercent = random.bounded(50);
        faults.faultFree = random.bounded(4) == 0;
        // A device that always loses the tail of long answers, on a line without other faults:
        // each such frame must be given up within 10 s.
        faults.breaksLong = !faults.faultFree && random.bounded(10) == 0;
        if (!faults.breaksLong)
            faults.stallPercent = random.bounded(3) == 0 ? random.bounded(10) : 0;
        if (!faults.faultFree && !faults.breaksLong) {
            faults.dropPercent = random.bounded(3) == 0 ? 0 : random.bounded(34);
            faults.breakPercent = random.bounded(2) ? random.bounded(20) : 0;
        }
        return faults.tcp ? LinkSession::Transport::Tcp : LinkSession::Transport::Serial;
    }

    // Data that holds the leads of other answers here and there.
    QByteArray data(int size)
    {
        static const QByteArray leads[] = {QByteArray::fromHex("1001"), QByteArray::fromHex("1002"),
                                           QByteArray::fromHex("1005"), QByteArray::fromHex("35820206"),
                                           QByteArray::fromHex("3582041B"), QByteArray::fromHex("35820903")};
        QByteArray out;
        while (out.size() < size) {
            if (chance(10))
                out += leads[random.bounded(int(std::size(leads)))];
            else
                out += char(random.bounded(256));
        }
        return out.left(size);
    }

    Frame makeFrame()
    {
        switch (random.bounded(5)) {
        case 0: {
            const int block = 1 + random.bounded(kBulkBlockCount);
            const Command read = bulkReadCommand(block);
            return {read, read.pattern.left(2) + data(bulkBlockLength(block) - 2), {}, {}};
        }
        case 1: {
            const Command load = modeLoadCommand(3);
            return {load, load.pattern + data(kModeDataReplyLength - 4), {}, {}};
        }
        case 2: {
            const Command recall = effectModeCommand(random.bounded(2) ? 0 : 4);
            return {recall, recall.pattern + data(kEffectModeReplyLength - 4), {}, {}};
        }
        default: {
            const Command ack = random.bounded(2) ? settingCommand(Group::Music, Item::MusicVolume, random.bounded(61))
                                                  : settingCommand(Group::Microphone, Item::MicVolume, random.bounded(61));
            return {ack, ack.pattern, {}, {}};
        }
        }
    }

    // One frame at a time, in arrival order: each answer goes out `latency` after the device
    // takes its frame up, and the next is taken up once it is wholly out.
    void deviceTakes(qint64 arrival)
    {
        Frame &frame = frames[current];
        int waiting = 0;
        for (qint64 until : qAsConst(frame.onDeviceUntil))
            waiting += until > arrival ? 1 : 0;
        if (waiting >= kMaxCopiesWaiting && fault.isEmpty())
            fault = QStringLiteral("frame %1: a copy came at %2 ms with %3 copies on the device").arg(current).arg(arrival).arg(waiting);
        if (link.session.copiesWaiting() > kMaxCopiesWaiting && fault.isEmpty())
            fault = QStringLiteral("frame %1: %2 copies waiting").arg(current).arg(link.session.copiesWaiting());

        if (!stalled && chance(faults.stallPercent)) {
            deviceFreeAt = qMax(deviceFreeAt, arrival + qint64(random.bounded(kLongestStallMs + 1)));
            stalled = true; // one stall per frame
        }
        const int latency = current < faults.latencyChangesAt ? faults.latencyMs : faults.laterLatencyMs;
        const qint64 start = qMax(arrival, deviceFreeAt) + latency;
        QByteArray answer = frame.answer;
        const bool dropped = chance(faults.dropPercent);
        const bool broken = !dropped && ((faults.breaksLong && answer.size() > 4) || chance(faults.breakPercent));
        if (broken)
            answer.chop(qMin(5, int(answer.size()) - 1));
        qint64 at = start;
        if (!dropped) {
            const int cuts = chance(faults.splitPercent) ? 1 + random.bounded(3) : 0;
            QList<int> points;
            for (int i = 0; i < cuts; ++i)
                points << 1 + random.bounded(qMax(1, int(answer.size()) - 1));
            // The pauses inside an answer stay shorter than a read tick: a longer one is a break.
            std::sort(points.begin(), points.end());
            points.erase(std::unique(points.begin(), points.end()), points.end());
            int from = 0;
            for (int point : points) {
                at += qint64((point - from) * kByteMs);
                link.arrive(at, answer.mid(from, point - from), current);
                from = point;
                at += random.bounded(faults.maxGapMs + 1);
            }
            at += qint64((answer.size() - from) * kByteMs);
            link.arrive(at, answer.mid(from), current);
            if (!broken)
                frame.cleanAnswers << at;
            if (chance(faults.noisePercent)) {
                QByteArray noise;
                for (int i = 0, n = 1 + random.bounded(4); i < n; ++i)
                    noise += kNoise[random.bounded(int(sizeof(kNoise)))];
                link.arrive(at, noise);
            }
        }
        frame.onDeviceUntil << at;
        deviceFreeAt = at + (broken ? kQuietAfterBreakMs : 0);
    }

    QRandomGenerator random;
    Totals &totals;
    LineFaults faults;
    VirtualLine link;
    std::vector<Frame> frames;
    int current = 0;
    bool stalled = false;
    qint64 deviceFreeAt = 0;
    QString fault;
};

int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

class TestRandomLine : public QObject
{
    Q_OBJECT

private slots:
    void everyReplyTakenIsTheAnswerToItsFrame()
    {
        const int runs = fromEnvironment("AMP_RANDOM_RUNS", 300);
        const quint32 firstSeed = quint32(fromEnvironment("AMP_RANDOM_SEED", 1));
        Totals totals;
        for (int i = 0; i < runs; ++i) {
            RandomLine line(firstSeed + quint32(i), totals);
            const QString wrong = line.run();
            if (!wrong.isEmpty())
                QFAIL(qPrintable(QStringLiteral("seed %1 (%2): %3").arg(firstSeed + quint32(i)).arg(line.describe(), wrong)));
        }
        qInfo("%lld runs, %lld frames: %lld taken, %lld given up, %.2f copies per frame", totals.runs, totals.frames,
              totals.taken, totals.givenUp, double(totals.copies) / double(totals.frames));
    }
};

QTEST_APPLESS_MAIN(TestRandomLine)
#include "tst_randomline.moc"
