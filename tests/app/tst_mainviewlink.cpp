// The whole main view against the simulated amplifier, through the real link over a
// pseudo-terminal: connect and read the five blocks, load a mode, disconnect. Each test
// first brings the link into the state it starts from, so any of them can run alone.

#include "mainview.h"
#include "maincontrol.h"
#include "promptrecorder.h"

#include "ampsim.h"

#include "communicationthread.h"
#include "fontsubstitutions.h"
#include "model.h"
#include "../threadlog.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <memory>

class TestMainViewLink : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AmpSim> sim;
    std::unique_ptr<MainView> view;

    MainControl *control() const { return view->findChild<MainControl *>("widget_MainControl"); }
    QString statusText() const { return control()->findChild<QLabel *>("label_conn")->text(); }
    QPushButton *powerButton() const { return control()->findChild<QPushButton *>("pushButton_conn"); }
    void connectLink();
    void disconnectLink();

private slots:
    void initTestCase();
    void cleanupTestCase();
    void connectReadsTheDevice();
    void modeLoadReadsTheStoredMode();
    void disconnect();
};

void TestMainViewLink::initTestCase()
{
    logOtherThreadsToStderr();
    installFontSubstitutions();
    sim = std::make_unique<AmpSim>();
    QVERIFY2(sim->openPty(), qPrintable(sim->errorString()));
    qputenv("AMP_SERIAL_PORTS", sim->portPath().toLocal8Bit());

    initDataModel();
    view = std::make_unique<MainView>();
    view->resize(1100, 666);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
}

void TestMainViewLink::cleanupTestCase()
{
    view.reset();
    CommunicationThread::shutdown();
    sim.reset();
}

// Through the power button, as a user connects; the prompt that reports it is answered.
void TestMainViewLink::connectLink()
{
    if (CommunicationThread::instance()->connected)
        return;
    PromptRecorder recorder;
    g_busy = false;
    QTest::mouseClick(powerButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("已连接"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 5000);
}

void TestMainViewLink::disconnectLink()
{
    if (!CommunicationThread::instance()->connected)
        return;
    QTest::mouseClick(powerButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("设备已断开"), 15000);
    QVERIFY(!g_busy);
    QTRY_VERIFY(!CommunicationThread::instance()->connected);
}

void TestMainViewLink::connectReadsTheDevice()
{
    disconnectLink();
    if (QTest::currentTestFailed())
        return;
    // Values the model's defaults do not have (a mode load earlier may have changed others).
    SimState &device = sim->state();
    device.setParam(0, 150);          // music band 0: +3.0 dB
    device.setParam(10, 25);          // Q 2.5
    device.setParam(54, 33);          // centre music volume
    device.setParam(69, 200);         // subwoofer low cut, above 127
    device.setParam(128, 140);        // microphone low cut, above 127
    device.setParam(142, 9);          // echo parameter 0
    device.setParamWord(162, 300);    // echo high pass
    device.setSystem(2, 55);          // music volume
    device.setSystem(3, 70);          // music maximum
    device.setSystem(23, 8);          // key
    device.setSystem(24, 0);          // panel locked

    PromptRecorder recorder;
    g_busy = false;
    QTest::mouseClick(powerButton(), Qt::LeftButton);
    QCOMPARE(statusText(), QString("请稍后......"));
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("已连接"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 5000);
    QCOMPARE(recorder.seen.first(), QString("连接完成！|     设备连接完成！"));
    QVERIFY(!g_busy);
    QVERIFY(CommunicationThread::instance()->connected);

    QCOMPARE(g_eqChannels[MusicChannel].gain[0], 30.0f);
    QCOMPARE(g_eqChannels[MusicChannel].q[0], 2.5f);
    QCOMPARE(g_centreMusicVolume, 33);
    QCOMPARE(g_subLowCut, 200);
    QCOMPARE(g_micLowCut, 140);
    QCOMPARE(g_echoModeParams[0], 9);
    QCOMPARE(g_echoHighPass, 300);
    QCOMPARE(g_musicVolume, 55);
    QCOMPARE(g_musicMaxVolume, 70);
    QCOMPARE(g_musicKey, 8);
    QCOMPARE(g_panelLock, 0);
    QCOMPARE(g_mode, device.currentMode());
    QCOMPARE(control()->volumeSlider(0)->value(), 55);

    // What went out: the connect command, then the five block reads in order.
    QList<QByteArray> frames;
    for (const QByteArray &f : sim->frames())
        if (frames.isEmpty() || frames.last() != f)
            frames << f;
    const QList<QByteArray> expected{
        QByteArray::fromHex("A567333131300201 7F"),
        QByteArray::fromHex("A5673331313005 0000100108"),
        QByteArray::fromHex("A5673331313005 0000100208"),
        QByteArray::fromHex("A5673331313005 0000100308"),
        QByteArray::fromHex("A5673331313005 0000100408"),
        QByteArray::fromHex("A5673331313005 0000100508"),
    };
    QCOMPARE(frames.mid(frames.size() - expected.size()), expected);
}

void TestMainViewLink::modeLoadReadsTheStoredMode()
{
    connectLink();
    if (QTest::currentTestFailed())
        return;
    const int mode = g_mode == 2 ? 3 : 2;
    const SimState::Params stored = sim->state().storedMode(mode);
    PromptRecorder recorder;
    QTest::mouseClick(control()->modeButton(mode), Qt::LeftButton);
    QVERIFY(g_busy);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 15000);
    QCOMPARE(recorder.seen.first(), QString("调用完成！|调用模式完成！"));
    QVERIFY(!g_busy);
    QCOMPARE(g_mode, mode);
    QCOMPARE(g_eqChannels[MusicChannel].gain[0], float(stored[0] - 120));
    QCOMPARE(g_subLowCut, int(stored[69]));
}

void TestMainViewLink::disconnect()
{
    connectLink();
    if (QTest::currentTestFailed())
        return;
    disconnectLink();
}

QTEST_MAIN(TestMainViewLink)
#include "tst_mainviewlink.moc"
