// The whole program over lines that break answers, cut them anywhere, drop them, pad them
// with noise or babble without end: the model never holds what the device did not send,
// and every operation ends with the model equal to the device or with a failure prompt.

#include "programsupport.h"

#include "mainview.h"


#include <QFile>
#include <QTabWidget>

#include <cstdio>

Q_DECLARE_METATYPE(SimOptions)

namespace {

// Resident memory of this process, in kB; -1 where the system does not say.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The ten parameters of echo (0) or reverb (4) as the device holds them.
QList<int> deviceEffectParams(const SimState &device, int effectMode)
{
    QList<int> out;
    for (int i = 0; i < SimState::kEffectParams; ++i)
        out << device.param((effectMode == 4 ? 152 : 142) + i);
    return out;
}

QList<int> modelEffectParams(int effectMode)
{
    const int *params = effectMode == 4 ? g_reverbModeParams : g_echoModeParams;
    return QList<int>(params, params + kEffectParamCount);
}

} // namespace

class TestProgramFaults : public QObject, private ProgramFixture
{
    Q_OBJECT

public:
    TestProgramFaults() { prepareApplication(); }

private:
    QPushButton *echoButton() const { return window->findChild<QPushButton *>("pushButton_Echo_Echo"); }
    QPushButton *reverbButton() const { return window->findChild<QPushButton *>("pushButton_Echo_Rev"); }

    // Clicks and waits for the next prompt, which must be the expected one, with the model
    // then equal to the device. Returns what went wrong, or an empty string.
    QString operate(QAbstractButton *button, PromptRecorder &recorder, const QString &expected, const QString &step)
    {
        const int before = recorder.seen.size();
        QTest::mouseClick(button, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return recorder.seen.size() > before; }, kGiveUpMs))
            return step + QStringLiteral(": no prompt");
        const QString said = recorder.seen.at(before);
        if (said != expected)
            return QStringLiteral("%1: prompt %2").arg(step, said);
        if (g_busy)
            return step + QStringLiteral(": still busy");
        return mismatchAfter(step);
    }

    // Connect, two mode loads and two effect recalls; each must succeed.
    void runSession(PromptRecorder &recorder)
    {
        QString wrong = operate(connectButton(), recorder, connected(), "connect");
        for (int mode : {4, 7}) {
            if (wrong.isEmpty())
                wrong = operate(control()->modeButton(mode), recorder, modeLoaded(), QStringLiteral("mode %1").arg(mode));
        }
        showTab(EffectChannel);
        if (wrong.isEmpty())
            wrong = operate(reverbButton(), recorder, effectRecalled(), "reverb");
        if (wrong.isEmpty())
            wrong = operate(echoButton(), recorder, effectRecalled(), "echo");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

private slots:
    void cleanup() { stopProgram(); }

    // Answers are counted from the connect's: 1 the connect, 2 to 6 the blocks, 7 the first
    // mode data, 9 the reverb parameters.
    void brokenAnswerOverASplittingLine_data()
    {
        QTest::addColumn<SimOptions>("options");
        const struct {
            const char *name;
            int answer;
            int latencyMs;
        } rows[] = {{"block 1 broken", 2, 0},        {"block 2 broken, 100 ms late", 3, 100},
                    {"block 5 broken", 6, 0},        {"mode data broken, 100 ms late", 7, 100},
                    {"reverb parameters broken", 9, 0}};
        for (const auto &row : rows) {
            SimOptions options;
            options.breakAt = row.answer;
            options.randomSplit = true;
            options.splitDelayMs = 25;
            options.latencyMs = row.latencyMs;
            options.seed = row.answer;
            QTest::newRow(row.name) << options;
        }
        // The answer to the re-send pauses after its first 20 bytes: glued to the broken mode
        // data, its first 5 would make it whole.
        SimOptions pausing;
        pausing.breakAt = 7;
        pausing.splitEvery = 1;
        pausing.splitAt = 20;
        pausing.splitDelayMs = 50;
        QTest::newRow("mode data broken, every answer pausing 50 ms") << pausing;
    }
    void brokenAnswerOverASplittingLine()
    {
        QFETCH(SimOptions, options);
        startProgram(options);
        PromptRecorder recorder;
        runSession(recorder);
    }

    // Everything at once: answers cut anywhere, a stray byte before every second one, every
    // third dropped, on a device 100 ms late.
    void splitNoisyLossyAndLate_data()
    {
        QTest::addColumn<int>("seed");
        QTest::newRow("seed 1") << 1;
        QTest::newRow("seed 2") << 2;
    }
    void splitNoisyLossyAndLate()
    {
        QFETCH(int, seed);
        SimOptions options;
        options.randomSplit = true;
        options.splitDelayMs = 25;
        options.strayEvery = 2;
        options.dropEvery = 3;
        options.latencyMs = 100;
        options.seed = seed;
        startProgram(options);
        PromptRecorder recorder;
        runSession(recorder);
    }

    // Reverb, and echo clicked 30 ms later, on a device 100 ms late: each answer goes into
    // the array of the mode its frame asked for, the first prompt already showing them.
    void reverbThenEchoAtOnce()
    {
        SimOptions options;
        options.latencyMs = 100;
        startProgram(options);
        PromptRecorder recorder;
        connectToTheDevice(recorder);
        showTab(EffectChannel);
        QCOMPARE(g_effectMode, 0);
        QList<int> echoAtFirstPrompt;
        QList<int> reverbAtFirstPrompt;
        recorder.beforeAnswer([&](QWidget *) {
            echoAtFirstPrompt = modelEffectParams(0);
            reverbAtFirstPrompt = modelEffectParams(4);
        });
        const int before = recorder.seen.size();
        QTest::mouseClick(reverbButton(), Qt::LeftButton);
        QTest::qWait(30);
        QTest::mouseClick(echoButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.seen.size() >= before + 2, kExchangeMs);
        QCOMPARE(recorder.seen.mid(before), (QStringList{effectRecalled(), effectRecalled()}));
        // The reverb answer is handled while echo is in force; the echo values must not change.
        QCOMPARE(echoAtFirstPrompt, deviceEffectParams(sim()->state(), 0));
        QCOMPARE(reverbAtFirstPrompt, deviceEffectParams(sim()->state(), 4));
        QCOMPARE(modelEffectParams(4), deviceEffectParams(sim()->state(), 4));
        QCOMPARE(modelEffectParams(0), deviceEffectParams(sim()->state(), 0));
        QCOMPARE(g_effectMode, 0);
        QVERIFY2(mismatchAfter("both recalls").isEmpty(), qPrintable(mismatchAfter("both recalls")));
    }

    // A line that streams 1 MB/s of noise once connected: the link reads and drops it, so the
    // program does not grow; and the program still closes cleanly.
    void babblingLineKeepsMemoryFlat()
    {
        SimOptions options;
        options.babbleAfter = 6; // once the connect's last block is asked for
        options.babbleRate = 1000000;
        startProgram(options);
        PromptRecorder recorder;
        connectToTheDevice(recorder);
        QTest::qWait(1000); // the allocator settles at its working size
        const long before = residentKb();
        QTest::qWait(5000);
        const long after = residentKb();
        std::fprintf(stderr, "resident memory %ld kB, then %ld kB after 5 s of noise at 1 MB/s\n", before, after);
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer's quarantine keeps freed memory for a while: growth means nothing there.
#else
        QVERIFY(before > 0 && after > 0);
        QVERIFY2(after - before < 4000, qPrintable(QStringLiteral("grew by %1 kB").arg(after - before)));
#endif
        QVERIFY(link()->connected);
        recorder.answerBoxWith("确定");
        window->close();
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(TestProgramFaults)
#include "tst_programfaults.moc"
