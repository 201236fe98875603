// The whole program against the simulated amplifier over a pseudo-terminal, with the line
// behaving as real ones do: answers split, late, behind noise, or paced by the wire. Every
// operation must leave the model holding what the device holds.

#include "mainwindow.h"
#include "maincontrol.h"
#include "mainform.h"
#include "mainview.h"
#include "promptrecorder.h"

#include "ampsim.h"

#include "commands.h"
#include "communicationthread.h"
#include "fontsubstitutions.h"
#include "model.h"
#include "parameterblock.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <memory>
#include <vector>

Q_DECLARE_METATYPE(SimOptions)

namespace {

// Time-outs are generous: the suite also runs under the sanitizers, and a give-up of the
// link takes about 8 s by itself.
constexpr int kConnectMs = 20000;
constexpr int kExchangeMs = 10000;
constexpr int kGiveUpMs = 30000;

const QString kConnected = QStringLiteral("连接完成！|     设备连接完成！");
const QString kModeLoaded = QStringLiteral("调用完成！|调用模式完成！");
const QString kEffectRecalled = QStringLiteral("调用完成！|效果模式调用完成！");

constexpr int kModeDataBytes = SimState::kModeDataSize; // offsets 0 to 170 travel with a mode

// Each stored mode of the device different from the others and from the defaults, in the
// fields a half-stored mode would zero: EQ gains and Qs, cuts, echo and reverb parameters.
void storeDistinctModes(SimState &device)
{
    for (int mode = SimState::kModeCount; mode >= 1; --mode) {
        device.loadMode(mode);
        for (int band = 0; band < 10; ++band) {
            device.setParam(band, 120 + 4 * mode - band);  // music gains
            device.setParam(10 + band, 5 + mode + band);   // music Qs
            device.setParam(88 + band, 110 + mode + band); // microphone gains
        }
        device.setParam(40, mode % 4);        // music output limit
        device.setParam(69, 10 + 20 * mode);  // subwoofer low cut
        device.setParam(128, 10 + 15 * mode); // microphone low cut
        for (int i = 0; i < 10; ++i) {
            device.setParam(142 + i, (mode + i) % 16); // echo (within every slider's range)
            device.setParam(152 + i, (2 * mode + i) % 16); // reverb
        }
    }
}

} // namespace

class TestProgramLine : public QObject
{
    Q_OBJECT

private:
    std::vector<std::unique_ptr<AmpSim>> sims;
    std::unique_ptr<MainWindow> window;

    AmpSim *sim() const { return sims.back().get(); }
    MainControl *control() const { return window->findChild<MainControl *>("widget_MainControl"); }
    QPushButton *connectButton() const { return control()->findChild<QPushButton *>("pushButton_conn"); }
    QString statusText() const { return control()->findChild<QLabel *>("label_conn")->text(); }
    CommunicationThread *link() const { return CommunicationThread::instance(); }

    AmpSim *addSim(const SimOptions &options)
    {
        sims.push_back(std::make_unique<AmpSim>(options));
        AmpSim *added = sims.back().get();
        if (!added->openPty())
            qFatal("no pseudo-terminal: %s", qPrintable(added->errorString()));
        qputenv("AMP_SERIAL_PORTS", added->portPath().toLocal8Bit());
        return added;
    }

    void startProgram(const SimOptions &options)
    {
        storeDistinctModes(addSim(options)->state());
        g_mainFormCount = 0; // each window's tabs take the channels from the first on
        window = std::make_unique<MainWindow>();
        g_language = 0;
        window->resize(1100, 666);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Where the model, laid out as the device lays it out, differs from what the device
    // holds; empty when it does not.
    QString differenceFromTheDevice() const
    {
        const SimState &device = sim()->state();
        const QByteArray model = buildParameterBlock().left(kModeDataBytes);
        const QByteArray held = QByteArray(reinterpret_cast<const char *>(device.parameters().data()), kModeDataBytes);
        for (int offset = 0; offset < kModeDataBytes; ++offset) {
            if (model[offset] != held[offset])
                return QStringLiteral("offset %1 is %2 in the model, %3 on the device")
                    .arg(offset).arg(quint8(model[offset])).arg(quint8(held[offset]));
        }
        if (g_mode != device.currentMode())
            return QStringLiteral("mode %1 in the model, %2 on the device").arg(g_mode).arg(device.currentMode());
        return QString();
    }

    void connectToTheDevice(PromptRecorder &recorder)
    {
        const int before = recorder.seen.size();
        QVERIFY(!g_busy);
        QTest::mouseClick(connectButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), before + 1, kConnectMs);
        QCOMPARE(recorder.seen.last(), kConnected);
        QCOMPARE(statusText(), QString("已连接"));
        QVERIFY(!g_busy);
    }

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void cleanup()
    {
        window.reset();
        CommunicationThread::shutdown();
        sims.clear();
        g_busy = false;
        g_factoryResetPending = false;
        qunsetenv("AMP_SERIAL_PORTS");
    }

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
            QCOMPARE(recorder.seen.last(), kModeLoaded);
            QVERIFY(!g_busy);
            QCOMPARE(sim()->state().currentMode(), mode);
            QVERIFY2(differenceFromTheDevice().isEmpty(),
                     qPrintable(QStringLiteral("mode load %1: %2").arg(load + 1).arg(differenceFromTheDevice())));
        }

        window->findChild<MainView *>()->findChild<QTabWidget *>("tabWidget")->setCurrentIndex(EffectChannel);
        QPushButton *const modeButtons[2] = {window->findChild<QPushButton *>("pushButton_Echo_Echo"),
                                             window->findChild<QPushButton *>("pushButton_Echo_Rev")};
        QVERIFY(modeButtons[0] && modeButtons[1]);
        for (int recall = 0; recall < 3; ++recall) {
            const int before = recorder.seen.size();
            QPushButton *other = modeButtons[g_effectMode == 0 ? 1 : 0];
            QTest::mouseClick(other, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), before + 1, kExchangeMs);
            QCOMPARE(recorder.seen.last(), kEffectRecalled);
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

    // The cable pulled while a factory reset waits to read the device back: the reset is
    // over, and the next connect is an ordinary one.
    void lineLostDuringAFactoryReset()
    {
        startProgram(SimOptions());
        PromptRecorder recorder;
        connectToTheDevice(recorder);
        const Command reset = factoryResetCommand();
        emit window->CommunicationWrite(reset.pattern, reset.frame);
        QTRY_VERIFY_WITH_TIMEOUT(g_factoryResetPending, kExchangeMs);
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
};

QTEST_MAIN(TestProgramLine)
#include "tst_programline.moc"
