// Reading what comes back as the answers owed to the writes, on a virtual clock: late copies,
// broken answers, noise, drops, a give-up and answers cut anywhere.

#include "replyassembler.h"

#include "commands.h"
#include "frames.h"

#include <QtTest>

namespace {

// One event on the virtual clock. Writes that repeat a frame number are copies of that frame, each
// owed an answer of its own; frame and bytes go unread where the kind has no use for them.
struct Step {
    enum Kind { Write, Feed, Wait } kind;
    qint64 at;
    quint64 frame;
    QByteArray bytes; // the pattern for a write, what arrives for a feed
};
using Script = QList<Step>;

Step written(qint64 at, quint64 frame, const QByteArray &pattern) { return {Step::Write, at, frame, pattern}; }
Step arrives(qint64 at, const QByteArray &bytes) { return {Step::Feed, at, 0, bytes}; }
Step quietUntil(qint64 at) { return {Step::Wait, at, 0, {}}; }

// The outcome serves as an index, so names must keep the order of the enum. Bytes are added for
// every outcome that carries them: a broken answer handed out with its partial bytes would not
// match broken().
QString describe(const ReplyAssembler::Answer &answer)
{
    static const char *const names[] = {"whole", "broken", "lost"};
    QString text = QStringLiteral("%1 %2").arg(answer.frame).arg(names[int(answer.outcome)]);
    if (!answer.bytes.isEmpty())
        text += QLatin1Char(' ') + QString::fromLatin1(answer.bytes.toHex());
    return text;
}
QString whole(quint64 frame, const QByteArray &bytes) { return QStringLiteral("%1 whole %2").arg(frame).arg(QString::fromLatin1(bytes.toHex())); }
QString broken(quint64 frame) { return QStringLiteral("%1 broken").arg(frame); }
QString lost(quint64 frame) { return QStringLiteral("%1 lost").arg(frame); }

// Plays a script into a fresh assembler and returns the outcomes in the order they were handed
// out. Their times are not kept, so a row fixes what is answered and in which order, not at which
// step.
QStringList run(const Script &script)
{
    ReplyAssembler assembler;
    QStringList out;
    for (const Step &step : script) {
        switch (step.kind) {
        case Step::Write: assembler.written(step.frame, replyShape(step.bytes), step.at); break;
        case Step::Feed: assembler.feed(step.bytes, step.at); break;
        case Step::Wait: break;
        }
        // Runs after every step, which is all a Wait does. A Feed hands over its bytes before the
        // clock is advanced to their time, so a quiet spell ahead of them has had no advance() of
        // its own.
        assembler.advance(step.at);
        for (const ReplyAssembler::Answer &answer : assembler.takeAnswers())
            out << describe(answer);
    }
    return out;
}

// Answers as the device gives them.
QByteArray block(int k, char fill) { return QByteArray::fromHex("10") + char(k) + QByteArray(bulkBlockLength(k) - 2, fill); }
// A block whose data is its own lead over and over.
QByteArray blockOfLeads(int k)
{
    QByteArray out;
    while (out.size() < bulkBlockLength(k))
        out += QByteArray::fromHex("10") + char(k);
    // The loop adds two bytes at a time and runs one past an odd length; the cut brings it back,
    // leaving the last lead half there.
    return out.left(bulkBlockLength(k));
}
QByteArray effect(char fill) { return QByteArray::fromHex("3582041B") + QByteArray(10, fill); }
QByteArray mode(int m, char fill) { return QByteArray::fromHex("358209") + char(m) + QByteArray(kModeDataReplyLength - 4, fill); }
// Serves both sides of the exchange: rows pass it as the pattern written and as the bytes that
// arrive, because an acknowledgement repeats its frame's pattern.
const QByteArray kAckVolume = QByteArray::fromHex("35820206");
const QByteArray kAckMic = QByteArray::fromHex("35820307");

} // namespace

Q_DECLARE_METATYPE(Script)

class TestReplyAssembler : public QObject
{
    Q_OBJECT

private slots:
    void answersAsOwed_data();
    void answersAsOwed();
    void answersSplitAtEveryPoint_data();
    void answersSplitAtEveryPoint();
};

void TestReplyAssembler::answersAsOwed_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QStringList>("answers");
    const QByteArray block1Pattern = bulkReadCommand(1).pattern;
    const QByteArray block2Pattern = bulkReadCommand(2).pattern;
    const QByteArray effectPattern = effectModeCommand(0).pattern;
    const QByteArray modePattern = modeLoadCommand(3).pattern;

    // Block 1 of a device whose music bands 1 and 2 sit at 434 Hz and 1250 Hz holds 10 02.
    QByteArray block1 = block(1, 0x11);
    // Puts the lead of block 2 at offset 20 without changing the length. In the first row the copy
    // at 310 comes while block 2 is owed as well, so a reader that looked for 10 02 inside the
    // data would begin frame 2's answer there.
    block1.replace(20, 2, QByteArray::fromHex("1002"));
    const QByteArray block2 = block(2, 0x22);
    QTest::newRow("the late copy of block 1 holds 10 02; block 2 comes after it")
        << Script{written(0, 1, block1Pattern), written(160, 1, block1Pattern), arrives(150, block1),
                  written(200, 2, block2Pattern), arrives(310, block1), arrives(350, block2)}
        << QStringList{whole(1, block1), whole(1, block1), whole(2, block2)};
    QTest::newRow("late copy and the next answer in one read")
        << Script{written(0, 1, block1Pattern), written(160, 1, block1Pattern), arrives(150, block1),
                  written(200, 2, block2Pattern), arrives(400, block1 + block2)}
        << QStringList{whole(1, block1), whole(1, block1), whole(2, block2)};
    QTest::newRow("late copy of an acknowledgement before the mode data")
        << Script{written(0, 1, kAckVolume), written(160, 1, kAckVolume), arrives(100, kAckVolume),
                  written(150, 2, modePattern), arrives(260, kAckVolume + mode(3, 0x35))}
        << QStringList{whole(1, kAckVolume), whole(1, kAckVolume), whole(2, mode(3, 0x35))};
    // Both frames expect the same lead, so only the count of writes tells the answers apart: two
    // are owed to frame 1, hence the third is frame 2's. The fills 1 and 2 show which one was
    // taken.
    QTest::newRow("late copies of one pattern: each twin is the frame before's")
        << Script{written(0, 1, effectPattern), written(160, 1, effectPattern), arrives(200, effect(1)),
                  written(250, 2, effectPattern), arrives(360, effect(1)), arrives(460, effect(2))}
        << QStringList{whole(1, effect(1)), whole(1, effect(1)), whole(2, effect(2))};

    const QByteArray modeData = mode(3, 0x44);
    QTest::newRow("a broken reply, then the re-send's answer")
        << Script{written(0, 1, modePattern), arrives(100, modeData.left(170)), quietUntil(179),
                  quietUntil(180), written(210, 1, modePattern), arrives(330, modeData)}
        << QStringList{broken(1), whole(1, modeData)};
    QTest::newRow("a pause shorter than a tick is no break")
        << Script{written(0, 1, modePattern), arrives(100, modeData.left(170)), quietUntil(175),
                  arrives(178, modeData.mid(170))}
        << QStringList{whole(1, modeData)};
    // Read late in one go: the quiet spell before them is judged first, so the bytes that
    // came 120 ms after the break begin no answer and are noise.
    QTest::newRow("bytes read after a broken answer's quiet spell are not its continuation")
        << Script{written(0, 1, modePattern), arrives(100, modeData.left(170)),
                  arrives(300, modeData.mid(170))}
        << QStringList{broken(1)};
    // Its next answer begins with the same lead; glued to the broken one it would fill it up.
    QTest::newRow("a broken effect reply is not filled up with the next answer")
        << Script{written(0, 1, effectPattern), written(160, 1, effectPattern), arrives(100, effect(7).left(9)),
                  quietUntil(200), arrives(290, effect(7))}
        << QStringList{broken(1), whole(1, effect(7))};

    // The second read holds false starts: 00 35 35 82 03 07 has a stray 35 ahead of the real one,
    // and 10 EE opens like a block. Dropping a false start must not take the true first byte with
    // it.
    QTest::newRow("noise between answers")
        << Script{written(0, 1, kAckVolume), written(10, 2, kAckMic), written(20, 3, block2Pattern),
                  arrives(60, QByteArray::fromHex("EE00") + kAckVolume + QByteArray::fromHex("FF")),
                  arrives(90, QByteArray::fromHex("0035") + kAckMic + QByteArray::fromHex("10EE") + block2)}
        << QStringList{whole(1, kAckVolume), whole(2, kAckMic), whole(3, block2)};
    QTest::newRow("a dropped answer is lost once the next one shows")
        << Script{written(0, 1, kAckVolume), written(10, 2, kAckMic), arrives(90, kAckMic)}
        << QStringList{lost(1), whole(2, kAckMic)};
    QTest::newRow("a dropped answer to the first copy: the second copy's is the reply")
        << Script{written(0, 1, kAckVolume), written(160, 1, kAckVolume), arrives(260, kAckVolume)}
        << QStringList{whole(1, kAckVolume)};
    QTest::newRow("bytes while nothing is owed are nobody's")
        << Script{arrives(0, kAckVolume), written(10, 1, kAckVolume), arrives(50, QByteArray::fromHex("3582")),
                  arrives(60, QByteArray::fromHex("0206"))}
        << QStringList{whole(1, kAckVolume)};

    // Given up on after three copies; the next frame waits for the same acknowledgement.
    QTest::newRow("a give-up with answers still owed")
        << Script{written(0, 1, effectPattern), written(1000, 1, effectPattern), written(3000, 1, effectPattern),
                  written(8200, 2, effectPattern), arrives(8300, effect(1) + effect(1)), arrives(8400, effect(1)),
                  arrives(8500, effect(2))}
        << QStringList{whole(1, effect(1)), whole(1, effect(1)), whole(1, effect(1)), whole(2, effect(2))};
    // Both frames wait for the same four bytes. Were frame 1 still owed at 10100, the
    // acknowledgement would count as its own; the silence up to 10001 has it reported lost first.
    QTest::newRow("answers owed through a long silence are forgotten")
        << Script{written(0, 1, kAckVolume), quietUntil(10001), written(10002, 2, kAckVolume),
                  arrives(10100, kAckVolume)}
        << QStringList{lost(1), whole(2, kAckVolume)};
}

void TestReplyAssembler::answersAsOwed()
{
    QFETCH(Script, script);
    QFETCH(QStringList, answers);
    QCOMPARE(run(script), answers);
}

void TestReplyAssembler::answersSplitAtEveryPoint_data()
{
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("acknowledgement") << kAckVolume << kAckVolume;
    // The fill 0x10 is the first byte of a block's lead, as 0x35 in the next row is of an
    // acknowledgement's, so data bytes keep looking like the start of another answer.
    QTest::newRow("effect mode") << effectModeCommand(0).pattern << effect(0x10);
    QTest::newRow("mode data full of leads") << modeLoadCommand(3).pattern << mode(3, 0x35);
    for (int k = 1; k <= kBulkBlockCount; ++k)
        QTest::addRow("block %d of its own leads", k) << bulkReadCommand(k).pattern << blockOfLeads(k);
}

// Cut in two at every point and in three at every pair of points, behind noise and a late
// copy of another answer; pieces come 30 ms apart.
void TestReplyAssembler::answersSplitAtEveryPoint()
{
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, answer);
    // Six bytes: noise, the four of the acknowledgement, noise. Cuts from 1 to 5 therefore fall
    // inside this part; a cut at 3 leaves 35 82 to be joined with 03 07.
    const QByteArray before = QByteArray::fromHex("EE") + kAckMic + QByteArray::fromHex("00");
    const QByteArray line = before + answer;
    for (int first = 1; first < line.size(); ++first) {
        // Starting at first covers the cut in two. Answers over 20 bytes move the second cut by 7,
        // so with first at 1 it takes 1, 8, 15 and so on; shorter ones try every pair.
        for (int second = first; second < line.size(); second += (answer.size() > 20 ? 7 : 1)) {
            Script script{written(0, 1, kAckMic), written(5, 2, pattern), arrives(40, line.left(first))};
            // With equal cuts the middle piece would be empty and is left out; the rest then comes
            // 60 ms after the first piece, which must still not count as a break.
            if (second > first)
                script << arrives(70, line.mid(first, second - first));
            script << arrives(100, line.mid(second));
            const QStringList expected{whole(1, kAckMic), whole(2, answer)};
            const QStringList got = run(script);
            // QFAIL leaves the function, so the first cut that goes wrong ends the row and is
            // named in the message.
            if (got != expected)
                QFAIL(qPrintable(QStringLiteral("cut at %1 and %2: %3").arg(first).arg(second).arg(got.join(" | "))));
        }
    }
}

QTEST_APPLESS_MAIN(TestReplyAssembler)
#include "tst_replyassembler.moc"
