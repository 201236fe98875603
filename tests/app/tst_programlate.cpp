// The whole program against a device that works on one frame at a time and answers late:
// late answers to re-sends must never pass for the replies of later frames, and every
// operation leaves the model holding what the device holds.

#include "programsupport.h"

#include "bandwidgetmap.h"
#include "form1.h"
#include "mainview.h"
#include "mylineedit.h"


#include <QTabWidget>

namespace {

const QString kFactoryReset = QStringLiteral("恢复成功！|成功恢复出厂设置！");
const QString kRecalled = QStringLiteral("从电脑调用|参数导入完成！");

// Music bands 1 and 2 at 434 Hz (code 01 10) and 1250 Hz (code 02 2B): block 1 then holds
// the bytes 10 02, the lead of block 2.
void bandsThatHoldTheLeadOfBlock2(SimState &device)
{
    device.setParamWord(20, simFreqCode(434));
    device.setParamWord(22, simFreqCode(1250));
}

SimOptions late(int ms)
{
    SimOptions options;
    options.latencyMs = ms;
    return options;
}

} // namespace

class TestProgramLate : public QObject, private ProgramFixture
{
    Q_OBJECT

public:
    TestProgramLate() { prepareApplication(); }

private:
    QPushButton *effectButton(const char *name) const { return window->findChild<QPushButton *>(name); }

    void type(MyLineEdit *edit, const QString &text)
    {
        QApplication::setActiveWindow(window.get());
        edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Waits until the device holds what the model holds, for a change that has no prompt.
    void waitForTheDevice(const QString &step)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(differenceFromTheDevice().isEmpty(), qPrintable(mismatchAfter(step)), kExchangeMs);
    }

private slots:
    void cleanup() { stopProgram(); }

    // Connect, a reconnect and a factory reset: each reads the blocks (or the mode data) behind
    // late copies of the answers before them.
    void reconnectBehindLateCopies_data()
    {
        QTest::addColumn<int>("latencyMs");
        QTest::newRow("150 ms") << 150;
        QTest::newRow("500 ms") << 500;
        QTest::newRow("1000 ms") << 1000;
    }
    void reconnectBehindLateCopies()
    {
        QFETCH(int, latencyMs);
        startProgram(late(latencyMs), bandsThatHoldTheLeadOfBlock2);
        PromptRecorder recorder;
        connectToTheDevice(recorder);
        QVERIFY2(mismatchAfter("connect").isEmpty(), qPrintable(mismatchAfter("connect")));
        QCOMPARE(g_eqChannels[MusicChannel].freqHz[0], 434.0f);
        QCOMPARE(g_eqChannels[MusicChannel].freqHz[1], 1250.0f);

        disconnectFromTheDevice();
        connectToTheDevice(recorder);
        QVERIFY2(mismatchAfter("reconnect").isEmpty(), qPrintable(mismatchAfter("reconnect")));

        const Command reset = factoryResetCommand();
        emit window->CommunicationWrite(reset.pattern, reset.frame);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.last(), kFactoryReset, kConnectMs);
        QVERIFY2(mismatchAfter("factory reset").isEmpty(), qPrintable(mismatchAfter("factory reset")));
        QVERIFY(!recorder.seen.contains(noAnswer()));
        QVERIFY(sims.size() == 1 && link()->connected);
    }

    // A session at 300 ms: connects, mode loads, effect recalls, a recalled parameter set and
    // typed edits, the model checked against the device after each.
    void sessionOnASlowDevice()
    {
        startProgram(late(300), bandsThatHoldTheLeadOfBlock2);
        PromptRecorder recorder;
        connectToTheDevice(recorder);
        QVERIFY2(mismatchAfter("connect").isEmpty(), qPrintable(mismatchAfter("connect")));

        for (int mode : {3, 6}) {
            loadMode(recorder, mode);
            const QString step = QStringLiteral("mode %1").arg(mode);
            QVERIFY2(mismatchAfter(step).isEmpty(), qPrintable(mismatchAfter(step)));
        }

        showTab(EffectChannel);
        for (const char *button : {"pushButton_Echo_Rev", "pushButton_Echo_Echo"}) {
            clickForPrompt(effectButton(button), recorder, effectRecalled(), kExchangeMs);
            QVERIFY2(mismatchAfter(button).isEmpty(), qPrintable(mismatchAfter(button)));
        }

        // A parameter set recalled as the control page recalls a file: into the model, then
        // in one bulk write.
        QByteArray block = buildParameterBlock();
        block[40] = char(3); // music output limit
        block[88] = char(100); // microphone band 1 gain
        g_parameterBlock = block;
        parseParameterBlock(g_parameterBlock);
        const Command bulk = bulkWriteCommand();
        emit control()->CommunicationWrite(bulk.pattern, bulk.frame);
        waitForTheDevice("recall");
        QCOMPARE(sim()->state().param(40), 3);
        g_parameterBlock.clear();

        showTab(MusicChannel);
        Form1 *table = tabs()->widget(MusicChannel)->findChild<Form1 *>();
        QVERIFY(table);
        type(g_bandWidgets.freqEdit(3, table->ui), "1000Hz");
        type(g_bandWidgets.freqEdit(4, table->ui), "2000Hz");
        waitForTheDevice("typed frequencies");
        QCOMPARE(sim()->state().paramWord(26), simFreqCode(1000));
        QCOMPARE(sim()->state().paramWord(28), simFreqCode(2000));

        disconnectFromTheDevice();
        connectToTheDevice(recorder);
        QVERIFY2(mismatchAfter("reconnect").isEmpty(), qPrintable(mismatchAfter("reconnect")));
        QVERIFY(!recorder.seen.contains(noAnswer()));
    }
};

QTEST_MAIN(TestProgramLate)
#include "tst_programlate.moc"
