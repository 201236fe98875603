// The whole program against the simulated amplifier over a pseudo-terminal, with the line
// behaving as real ones do: answers split, late, behind noise, or paced by the wire. Every
// operation must leave the model holding what the device holds.

#include "programsupport.h"

#include "mainview.h"


#include <QSignalSpy>
#include <QTabWidget>

Q_DECLARE_METATYPE(SimOptions)

class TestProgramLine : public QObject, private ProgramFixture
{
    Q_OBJECT

public:
    TestProgramLine() { prepareApplication(); }

private slots:
    void cleanup() { stopProgram(); }

    void modesAndEffectsOverAFaultyLine_data()
    {
        QTest::addColumn<SimOptions>("options");
        SimOptions split;
        split.splitEvery = 1;
        split.splitDelayMs = 30;
        SimOptions stray;
        stray.strayEvery = 2;
        SimOptions late;
        late.latencyMs = 60;
        SimOptions wire;
        wire.wire = true;
        QTest::newRow("every answer split, 30 ms apart") << split;
        QTest::newRow("a stray byte before every second answer") << stray;
        QTest::newRow("answers 60 ms late") << late;
        QTest::newRow("answers paced by the wire") << wire;
    }
    void modesAndEffectsOverAFaultyLine()
    {
        QFETCH(SimOptions, options);
        startProgram(options);
        PromptRecorder recorder;
        connectToTheDevice(recorder);
        QVERIFY2(differenceFromTheDevice().isEmpty(), qPrintable(differenceFromTheDevice()));

        for (int load = 0; load < 10; ++load) {
            const int mode = g_mode % SimState::kModeCount + 1;
            const int before = recorder.seen.size();
            QTest::mouseClick(control()->modeButton(mode), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), before + 1, kExchangeMs);
            QCOMPARE(recorder.seen.last(), modeLoaded());
            QVERIFY(!g_busy);
            QCOMPARE(sim()->state().currentMode(), mode);
            QVERIFY2(differenceFromTheDevice().isEmpty(),
                     qPrintable(QStringLiteral("mode load %1: %2").arg(load + 1).arg(differenceFromTheDevice())));
        }

        showTab(EffectChannel);
        QPushButton *const modeButtons[2] = {window->findChild<QPushButton *>("pushButton_Echo_Echo"),
                                             window->findChild<QPushButton *>("pushButton_Echo_Rev")};
        QVERIFY(modeButtons[0] && modeButtons[1]);
        for (int recall = 0; recall < 3; ++recall) {
            const int before = recorder.seen.size();
            QPushButton *other = modeButtons[g_effectMode == 0 ? 1 : 0];
            QTest::mouseClick(other, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), before + 1, kExchangeMs);
            QCOMPARE(recorder.seen.last(), effectRecalled());
            QVERIFY2(differenceFromTheDevice().isEmpty(),
                     qPrintable(QStringLiteral("effect recall %1: %2").arg(recall + 1).arg(differenceFromTheDevice())));
        }
    }

    // A device that takes the handshake and then says nothing: after the prompt the program
    // is not connected, and the next click starts over with a handshake.
    void connectTheDeviceNeverFinishes()
    {
        SimOptions silent;
        silent.silent = true;
        startProgram(silent);
        PromptRecorder recorder;
        QTest::mouseClick(connectButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, kGiveUpMs);
        QCOMPARE(recorder.seen.first(),
                 QString("设备没反应了！|请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！"));
        QCOMPARE(statusText(), QString("设备未连接"));
        QVERIFY(!g_busy);
        QTRY_VERIFY(!link()->connected);
        QCOMPARE(sim()->handshakes(), 1);

        const int framesBefore = sim()->frames().size();
        QTest::mouseClick(connectButton(), Qt::LeftButton);
        QCOMPARE(statusText(), QString("请稍后......"));
        QTRY_COMPARE_WITH_TIMEOUT(sim()->handshakes(), 2, kExchangeMs);
        QTRY_COMPARE_WITH_TIMEOUT(sim()->frames().size(), framesBefore + 1, kExchangeMs);
        QCOMPARE(sim()->frames().last(), connectCommand().frame);
    }

    void closingWhileConnectedTellsTheDevice()
    {
        startProgram(SimOptions());
        PromptRecorder recorder;
        connectToTheDevice(recorder);
        recorder.answerBoxWith("确定");
        window->close();
        QVERIFY(!window->isVisible());
        QVERIFY(sim()->frames().contains(disconnectCommand().frame));
    }

private:
    // Connected, and a factory reset acknowledged: it waits to read the device back.
    void connectAndResetTheDevice(PromptRecorder &recorder)
    {
        startProgram(SimOptions());
        connectToTheDevice(recorder);
        const Command reset = factoryResetCommand();
        emit window->CommunicationWrite(reset.pattern, reset.frame);
        QTRY_VERIFY_WITH_TIMEOUT(g_factoryResetPending, kExchangeMs);
    }

private slots:
    // The cable pulled while a factory reset waits to read the device back: the reset is
    // over, and the next connect is an ordinary one.
    void lineLostDuringAFactoryReset()
    {
        PromptRecorder recorder;
        connectAndResetTheDevice(recorder);
        sim()->hangUp();
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 2, kExchangeMs);
        QCOMPARE(recorder.seen.last(), QString("设备没反应了！|USB接口已断开！"));
        QVERIFY(!g_factoryResetPending);
        QVERIFY(!window->findChild<QTimer *>("firstDataTimer")->isActive());
        QCOMPARE(statusText(), QString("设备未连接"));

        addSim(SimOptions()); // the device plugged in again
        connectToTheDevice(recorder);
        QCOMPARE(recorder.seen.size(), 3);
        QVERIFY(link()->connected);
    }

    // A disconnect while a factory reset waits to read the device back: its read-back finds
    // the link closed, and the next connect still ends in its own status and prompt.
    void connectAfterAFactoryResetCutShort()
    {
        PromptRecorder recorder;
        connectAndResetTheDevice(recorder);
        disconnectFromTheDevice();
        QTRY_VERIFY_WITH_TIMEOUT(!window->findChild<QTimer *>("firstDataTimer")->isActive(), kExchangeMs);

        connectToTheDevice(recorder);
        QCOMPARE(recorder.seen.size(), 2);
        QCOMPARE(recorder.seen.last(), connected());
        QVERIFY(!g_factoryResetPending);
    }
};

QTEST_MAIN(TestProgramLine)
#include "tst_programline.moc"
