#pragma once

// The whole program against the simulated amplifier over a pseudo-terminal, for the tests
// that drive it as a user would and check the model against what the device holds.

#include "mainform.h"
#include "mainwindow.h"
#include "maincontrol.h"
#include "promptrecorder.h"

#include "ampsim.h"
#include "mainview.h"

#include "fontsubstitutions.h"

#include "commands.h"
#include "communicationthread.h"
#include "model.h"
#include "parameterblock.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>
#include <vector>

// Each stored mode of the device different from the others and from the defaults, in the
// fields a half-stored mode would zero: EQ gains and Qs, cuts, echo and reverb parameters.
inline void storeDistinctModes(SimState &device)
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

class ProgramFixture
{
public:
    // Time-outs are generous: the suite also runs under the sanitizers, and a give-up of the
    // link takes about 8 s by itself.
    static constexpr int kConnectMs = 20000;
    static constexpr int kExchangeMs = 10000;
    static constexpr int kGiveUpMs = 30000;
    static constexpr int kModeDataBytes = SimState::kModeDataSize; // offsets 0 to 170 travel with a mode

    static QString connected() { return QStringLiteral("连接完成！|     设备连接完成！"); }
    static QString modeLoaded() { return QStringLiteral("调用完成！|调用模式完成！"); }
    static QString effectRecalled() { return QStringLiteral("调用完成！|效果模式调用完成！"); }
    static QString noAnswer() { return QStringLiteral("设备没反应了！|请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！"); }

    std::vector<std::unique_ptr<AmpSim>> sims;
    std::unique_ptr<MainWindow> window;

    // Fonts for the Chinese texts, and no quitting when a test closes the window.
    static void prepareApplication()
    {
        installFontSubstitutions();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    AmpSim *sim() const { return sims.back().get(); }
    MainControl *control() const { return window->findChild<MainControl *>("widget_MainControl"); }
    QPushButton *connectButton() const { return control()->findChild<QPushButton *>("pushButton_conn"); }
    QString statusText() const { return control()->findChild<QLabel *>("label_conn")->text(); }
    CommunicationThread *link() const { return CommunicationThread::instance(); }

    QTabWidget *tabs() const { return window->findChild<MainView *>()->findChild<QTabWidget *>("tabWidget"); }
    void showTab(int channel) { tabs()->setCurrentIndex(channel); }

    AmpSim *addSim(const SimOptions &options)
    {
        sims.push_back(std::make_unique<AmpSim>(options));
        AmpSim *added = sims.back().get();
        if (!added->openPty())
            qFatal("no pseudo-terminal: %s", qPrintable(added->errorString()));
        qputenv("AMP_SERIAL_PORTS", added->portPath().toLocal8Bit());
        return added;
    }

    // The device's state is set up by `prepare` before the program starts.
    template <typename Prepare>
    void startProgram(const SimOptions &options, Prepare prepare)
    {
        SimState &device = addSim(options)->state();
        storeDistinctModes(device);
        prepare(device);
        g_mainFormCount = 0; // each window's tabs take the channels from the first on
        window = std::make_unique<MainWindow>();
        g_language = 0;
        window->resize(1100, 666);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void startProgram(const SimOptions &options)
    {
        startProgram(options, [](SimState &) {});
    }

    void stopProgram()
    {
        window.reset();
        CommunicationThread::shutdown();
        sims.clear();
        g_busy = false;
        g_factoryResetPending = false;
        qunsetenv("AMP_SERIAL_PORTS");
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

    // Empty while the model holds what the device holds; else what differs after `step`.
    QString mismatchAfter(const QString &step) const
    {
        const QString difference = differenceFromTheDevice();
        return difference.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(step, difference);
    }

    // Clicks `button` and waits for the next prompt, which must be `expected`.
    void clickForPrompt(QAbstractButton *button, PromptRecorder &recorder, const QString &expected, int timeoutMs)
    {
        const int before = recorder.seen.size();
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.seen.size() > before, timeoutMs);
        QCOMPARE(recorder.seen.at(before), expected);
    }

    void connectToTheDevice(PromptRecorder &recorder)
    {
        QVERIFY(!g_busy);
        clickForPrompt(connectButton(), recorder, connected(), kConnectMs);
        QCOMPARE(statusText(), QString("已连接"));
        QVERIFY(!g_busy);
    }

    void disconnectFromTheDevice()
    {
        QVERIFY(!g_busy);
        QTest::mouseClick(connectButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("设备已断开"), kExchangeMs);
        QVERIFY(!link()->connected);
        QVERIFY(!g_busy);
    }

    void loadMode(PromptRecorder &recorder, int mode)
    {
        QVERIFY(!g_busy);
        clickForPrompt(control()->modeButton(mode), recorder, modeLoaded(), kExchangeMs);
        QVERIFY(!g_busy);
        QCOMPARE(sim()->state().currentMode(), mode);
    }
};
