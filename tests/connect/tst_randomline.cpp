// The reply assembler against a device model on a virtual clock, over random lines: every
// answer time up to 1 s, answers dropped, broken, cut anywhere and padded with noise, frames
// whose data holds the leads of other answers. Whatever happens, every reply taken must be
// the device's answer to the frame it was taken for.
//
// AMP_RANDOM_RUNS sets the number of runs (default 300), AMP_RANDOM_SEED the first seed.

#include "replyassembler.h"
#include "resendperiod.h"

#include "commands.h"
#include "frames.h"

#include <QRandomGenerator>
#include <QtTest>

#include <map>

namespace {

constexpr int kStepMs = 10;      // the link reads this often while an answer is under way
constexpr int kSendDelayMs = 50;
constexpr int kGiveUpMs = 101 * 80;
constexpr int kMaxCopiesWaiting = 2;
constexpr int kFramesPerRun = 30;
// A broken answer is told by the quiet after it; the device needs that long before the next.
constexpr int kQuietAfterBreakMs = ReplyAssembler::kQuietMs + 2 * kStepMs;
const char kNoise[] = {'\x00', '\xEE', '\xFF', '\x42', '\x82', '\x01'}; // no lead begins with these

struct Frame {
    QByteArray pattern;
    QByteArray answer; // what the device answers to every copy
};

struct LineFaults {
    int latencyMs = 0;
    int dropPercent = 0;
    int breakPercent = 0;
    int splitPercent = 0;
    int maxGapMs = 0;
    int noisePercent = 0;
};

struct Totals {
    int runs = 0;
    int frames = 0;
    int taken = 0;
    int givenUp = 0;
    int writes = 0;
};

class RandomLine
{
public:
    RandomLine(quint32 seed, Totals &totals)
        : random(seed)
        , totals(totals)
    {
        faults.latencyMs = random.bounded(1001);
        faults.dropPercent = random.bounded(3) == 0 ? 0 : random.bounded(34);
        faults.breakPercent = random.bounded(2) ? random.bounded(20) : 0;
        faults.splitPercent = random.bounded(101);
        faults.maxGapMs = random.bounded(61);
        faults.noisePercent = random.bounded(50);
        for (int i = 0; i < kFramesPerRun; ++i)
            frames.push_back(makeFrame());
    }

    // Runs the link's side until every frame is taken or given up; returns the first wrong
    // reply found, or an empty string.
    QString run()
    {
        ++totals.runs;
        totals.frames += int(frames.size());
        qint64 now = 0;
        for (size_t next = 0; next < frames.size(); ++next) {
            const quint64 tag = next + 1;
            const Frame &frame = frames[next];
            ResendPeriod &period = resendPeriod;
            int writes = 0;
            int givenUpOn = 0;
            qint64 periodStart = 0;
            qint64 lastLife = now;
            qint64 writeAt = now + kSendDelayMs;
            bool taken = false;
            while (!taken) {
                now += kStepMs;
                if (writeAt >= 0 && now >= writeAt) {
                    deliverUntil(now);
                    assembler.written(tag, replyShape(frame.pattern), now);
                    deviceTakes(now, next);
                    ++writes;
                    ++totals.writes;
                    periodStart = now;
                    writeAt = -1;
                }
                deliverUntil(now);
                assembler.advance(now);
                for (const ReplyAssembler::Answer &answer : assembler.takeAnswers()) {
                    if (answer.outcome != ReplyAssembler::Outcome::Lost)
                        lastLife = now;
                    if (answer.frame != tag || taken)
                        continue;
                    if (givenUpOn > 0)
                        --givenUpOn;
                    if (answer.outcome != ReplyAssembler::Outcome::Whole)
                        continue;
                    if (answer.bytes != frame.answer)
                        return QStringLiteral("frame %1 (%2) took %3, the device answered %4")
                            .arg(tag).arg(QString::fromLatin1(frame.pattern.left(4).toHex()))
                            .arg(QString::fromLatin1(answer.bytes.toHex()), QString::fromLatin1(frame.answer.toHex()));
                    if (writes == 1)
                        period.measured(now - answer.writtenAt);
                    taken = true;
                }
                if (taken)
                    break;
                if (now - lastLife > kGiveUpMs) {
                    ++totals.givenUp;
                    break;
                }
                const int waiting = qMax(0, assembler.owedTo(tag) - givenUpOn);
                if (writeAt >= 0 || writes == 0)
                    continue;
                if (waiting == 0) {
                    writeAt = now + kSendDelayMs;
                } else if (now + kSendDelayMs - periodStart >= period.ms()) {
                    period.expired();
                    if (waiting >= kMaxCopiesWaiting) {
                        ++givenUpOn;
                        periodStart = now;
                    } else {
                        writeAt = now + kSendDelayMs;
                    }
                }
            }
            if (taken)
                ++totals.taken;
        }
        return QString();
    }

    QString describe() const
    {
        return QStringLiteral("latency %1 ms, drops %2%, breaks %3%, splits %4% with gaps up to %5 ms, noise %6%")
            .arg(faults.latencyMs).arg(faults.dropPercent).arg(faults.breakPercent).arg(faults.splitPercent)
            .arg(faults.maxGapMs).arg(faults.noisePercent);
    }

private:
    bool chance(int percent) { return int(random.bounded(100)) < percent; }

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
            return {read.pattern, read.pattern.left(2) + data(bulkBlockLength(block) - 2)};
        }
        case 1: {
            const Command load = modeLoadCommand(3);
            return {load.pattern, load.pattern + data(kModeDataReplyLength - 4)};
        }
        case 2: {
            const Command recall = effectModeCommand(random.bounded(2) ? 0 : 4);
            return {recall.pattern, recall.pattern + data(kEffectModeReplyLength - 4)};
        }
        default: {
            static const Command acks[] = {settingCommand(Group::Music, Item::MusicVolume, 1),
                                           settingCommand(Group::Microphone, Item::MicVolume, 1)};
            const Command &ack = acks[random.bounded(2)];
            return {ack.pattern, ack.pattern};
        }
        }
    }

    // One frame at a time, in arrival order: each answer goes out `latency` after the device
    // takes its frame up, and the next is taken up once it is wholly out.
    void deviceTakes(qint64 arrival, size_t frame)
    {
        const qint64 start = qMax(arrival, deviceFreeAt) + faults.latencyMs;
        QByteArray answer = frames[frame].answer;
        qint64 at = start;
        const bool dropped = chance(faults.dropPercent);
        const bool broken = !dropped && chance(faults.breakPercent);
        if (broken)
            answer.chop(qMin(5, int(answer.size()) - 1));
        if (!dropped) {
            int cuts = chance(faults.splitPercent) ? 1 + random.bounded(3) : 0;
            QList<int> points;
            for (int i = 0; i < cuts; ++i)
                points << 1 + random.bounded(qMax(1, int(answer.size()) - 1));
            // The pauses inside an answer stay shorter than a read tick: a longer one is a break.
            std::sort(points.begin(), points.end());
            points.erase(std::unique(points.begin(), points.end()), points.end());
            int from = 0;
            for (int point : points) {
                line.emplace(at, answer.mid(from, point - from));
                from = point;
                at += random.bounded(faults.maxGapMs + 1);
            }
            line.emplace(at, answer.mid(from));
            if (chance(faults.noisePercent)) {
                QByteArray noise;
                for (int i = 0, n = 1 + random.bounded(4); i < n; ++i)
                    noise += kNoise[random.bounded(int(sizeof(kNoise)))];
                line.emplace(at, noise);
            }
        }
        deviceFreeAt = at + (broken ? kQuietAfterBreakMs : 0);
    }

    void deliverUntil(qint64 now)
    {
        QByteArray bytes;
        while (!line.empty() && line.begin()->first <= now) {
            bytes += line.begin()->second;
            line.erase(line.begin());
        }
        assembler.feed(bytes, now);
    }

    QRandomGenerator random;
    Totals &totals;
    LineFaults faults;
    std::vector<Frame> frames;
    ReplyAssembler assembler;
    ResendPeriod resendPeriod;
    std::multimap<qint64, QByteArray> line; // what reaches the link, by when
    qint64 deviceFreeAt = 0;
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
        qInfo("%d runs, %d frames: %d taken, %d given up, %.2f writes per frame", totals.runs, totals.frames,
              totals.taken, totals.givenUp, double(totals.writes) / totals.frames);
        QCOMPARE(totals.taken + totals.givenUp, totals.frames);
    }
};

QTEST_APPLESS_MAIN(TestRandomLine)
#include "tst_randomline.moc"
