/*
 * Drives a live SystemControl dialog through its sliders, boxes, switches and reset button, and
 * compares the result in three places: the global model variables, the widgets and the signals the
 * dialog emits. init() gives each test a new dialog over known model values, with one spy on the
 * outgoing frames and one on changed maxima. Rows 0 to 2 are the maximum volumes and rows 3 to 5
 * the power-on volumes of the same channels, so row and row + 3 belong together. Accepted input
 * writes the model and sends a frame; refreshFromModel() sends nothing.
 */
#include "systemcontrol.h"

#include "controltestsupport.h"
#include "hslider.h"
#include "model.h"
#include "mylineedit.h"
#include "switchbutton.h"
#include "../threadlog.h"

#include <QPushButton>

#include <memory>

namespace {

// Returns the address of the model variable behind a row, so tests can both set and read it. The
// row is not range-checked and must be 0 to kRows - 1.
int *modelValue(int row)
{
    int *const values[SystemControl::kRows] = {&g_musicMaxVolume, &g_micMaxVolume, &g_effectMaxVolume,
                                               &g_musicPowerOnVolume, &g_micPowerOnVolume, &g_effectPowerOnVolume};
    return values[row];
}

// The system group's frame for one value: header, length 4, 08, item, value, sum.
QByteArray systemFrame(int item, int value)
{
    // The length counts the bytes after it, the sum included: 08, item, value and sum make 4. The
    // sum leaves out header and length and keeps the low byte: item 13 with 255 gives 8 + 13 + 255
    // = 276, sent as 0x14.
    QByteArray frame = hex("a56733313130 04 08");
    frame.append(char(item));
    frame.append(char(value));
    frame.append(char((8 + item + value) & 0xFF));
    return frame;
}

} // namespace

// Qt Test pairs each _data slot with the test of the same name. init() and cleanup() surround
// every data row, so no row sees the dialog or spies of the one before.
class TestSystemControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void form();
    void rowFrames_data();
    void rowFrames();
    void returnInABoxOpensNothing();
    void leavingABoxSendsNoEntryTwice();
    void loweringMaximumPullsPowerOnDown();
    void powerOnCannotPassItsMaximum();
    void typedLimits_data();
    void typedLimits();
    void slidersReactAfterARefusal();
    void switches_data();
    void switches();
    void refreshLoadsTheModel();
    void refreshKeepsStoredPowerOnVolumes();
    void refreshSwitches_data();
    void refreshSwitches();
    void factoryReset_data();
    void factoryReset();
    void fontsFollowDpi();
    void retranslate();

private:
    SwitchButton *switchButton(const char *name) const { return dialog->findChild<SwitchButton *>(name); }

    std::unique_ptr<SystemControl> dialog;
    std::unique_ptr<QSignalSpy> writes;
    std::unique_ptr<QSignalSpy> maxChanges;
};

void TestSystemControl::initTestCase()
{
    logOtherThreadsToStderr();
    initDataModel();
}

void TestSystemControl::init()
{
    // The model is global and keeps what the last test left, so it is set again here. Maxima of 80
    // over power-on volumes of 0 leave every row free to take any value from 0 to 80.
    for (int row = 0; row < SystemControl::kRows; ++row)
        *modelValue(row) = row < 3 ? 80 : 0;
    g_mute = 0;
    g_panelLock = 255;
    dialog = std::make_unique<SystemControl>();
    detachFromLink(dialog.get());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QApplication::setActiveWindow(dialog.get());
    dialog->refreshFromModel();
    // The spies come last, after the dialog has loaded the model, so their counts start at zero
    // with the test's own input.
    writes = std::make_unique<QSignalSpy>(dialog.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    maxChanges = std::make_unique<QSignalSpy>(dialog.get(), SIGNAL(Max_VOL_Change(int)));
}

void TestSystemControl::cleanup()
{
    writes.reset();
    maxChanges.reset();
    dialog.reset();
}

void TestSystemControl::cleanupTestCase()
{
    CommunicationThread::shutdown();
}

void TestSystemControl::form()
{
    QCOMPARE(dialog->size(), QSize(556, 290));
    QCOMPARE(dialog->minimumSize(), QSize(556, 290));
    QCOMPARE(dialog->maximumSize(), QSize(556, 290));
    QCOMPARE(dialog->windowType(), Qt::Dialog);
    QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(dialog->windowTitle(), QString("系统设置"));
    QVERIFY(!dialog->parent());
    for (int row = 0; row < SystemControl::kRows; ++row) {
        QCOMPARE(dialog->valueSlider(row)->minimum(), 0);
        QCOMPARE(dialog->valueSlider(row)->maximum(), 80);
        QCOMPARE(dialog->valueSlider(row)->orientation(), Qt::Horizontal);
        QVERIFY(dialog->valueEdit(row)->validator());
    }
    QVERIFY(!dialog->valueEdit(6));
    QVERIFY(!dialog->valueSlider(-1));
    QCOMPARE(switchButton("widget_mute")->textOn(), QString("ON"));
    QCOMPARE(switchButton("widget_lock")->textOff(), QString("OFF"));
    QCOMPARE(switchButton("widget_lock")->buttonStyle(), SwitchButton::ButtonStyle_CircleIn);

    // Tab order: the six sliders, then the six boxes.
    QList<QWidget *> chain;
    for (int row = 0; row < SystemControl::kRows; ++row)
        chain << dialog->valueSlider(row);
    for (int row = 0; row < SystemControl::kRows; ++row)
        chain << dialog->valueEdit(row);
    // Walks Qt's focus chain from the first slider and skips widgets that Tab cannot reach. The
    // chain is a ring, so the walk ends at twelve entries or back at its start.
    QList<QWidget *> tabbing{chain.first()};
    for (QWidget *w = chain.first()->nextInFocusChain(); tabbing.size() < chain.size() && w != chain.first();
         w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            tabbing << w;
    }
    QCOMPARE(tabbing, chain);
}

void TestSystemControl::rowFrames_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("value");
    // Maxima use the even items and power-on volumes the odd ones. A microphone maximum of 0
    // passes because init() leaves its power-on volume at 0; a power-on volume of 80 just reaches
    // its maximum.
    QTest::newRow("music maximum") << 0 << 2 << 60;
    QTest::newRow("microphone maximum") << 1 << 4 << 0;
    // The model already holds 80 here, so an entry equal to the current value must still send one
    // frame and report the maximum.
    QTest::newRow("effect maximum") << 2 << 6 << 80;
    QTest::newRow("music power-on") << 3 << 1 << 33;
    QTest::newRow("microphone power-on") << 4 << 3 << 80;
    QTest::newRow("effect power-on") << 5 << 5 << 7;
}

void TestSystemControl::rowFrames()
{
    QFETCH(int, row);
    QFETCH(int, item);
    QFETCH(int, value);
    typeValue(dialog->valueEdit(row), QString::number(value));
    QCOMPARE(*modelValue(row), value);
    QCOMPARE(dialog->valueSlider(row)->value(), value);
    QCOMPARE(writes->count(), 1);
    QCOMPARE(spyPattern(*writes, 0), hex("358208") + char(item));
    QCOMPARE(spyFrame(*writes, 0), systemFrame(item, value));
    // Only a maximum tells the control page.
    QCOMPARE(maxChanges->count(), row < 3 ? 1 : 0);
    if (row < 3)
        QCOMPARE(maxChanges->at(0).at(0).toInt(), row);
}

// Return finishes the edit; it must not press the reset button as the dialog's default.
void TestSystemControl::returnInABoxOpensNothing()
{
    QStringList opened;
    ModalScript script;
    script.then([&](QWidget *modal) {
        opened << modal->windowTitle();
        modal->close();
    });
    typeValue(dialog->valueEdit(4), "12");
    // Gives the event loop time to show a dialog that Return might have opened. The script would
    // note its title and close it, and the list below would no longer be empty.
    QTest::qWait(50);
    QCOMPARE(opened, QStringList());
    QVERIFY(dialog->isVisible());
    QCOMPARE(writes->count(), 1);
}

// The box reports editingFinished again when the focus leaves it; an entry that Return has
// handled, or a refused one, is not sent once more.
void TestSystemControl::leavingABoxSendsNoEntryTwice()
{
    typeValue(dialog->valueEdit(0), "40");
    dialog->valueSlider(3)->setFocus();
    QCOMPARE(writes->count(), 1);
    // 40 is 0x28, and 8 + 2 + 40 = 50 is the sum 0x32. The literal bytes check the frame without
    // the help of systemFrame().
    QCOMPARE(spyFrame(*writes, 0), hex("a56733313130 04 08 02 28 32"));
    QCOMPARE(maxChanges->count(), 1);

    // Clearing the spy makes the next count cover the refused entry alone. The first half left the
    // maximum at 40, so 45 is too high.
    writes->clear();
    typeValue(dialog->valueEdit(3), "45"); // above the maximum: refused
    dialog->valueSlider(0)->setFocus();
    QCOMPARE(writes->count(), 0);
    QCOMPARE(dialog->valueEdit(3)->text(), QString("0"));
}

// Music maximum 80, power-on 30, dragged down to 20 step by step.
void TestSystemControl::loweringMaximumPullsPowerOnDown()
{
    g_musicPowerOnVolume = 30;
    dialog->refreshFromModel();
    // Each Left key lowers the maximum by one. The power-on volume stays at 30 until step 49
    // brings the maximum to 30; step 50 gives 29 for both, and step 59 ends at 20.
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(dialog->valueSlider(0), Qt::Key_Left);
        const int maximum = 80 - step - 1;
        QCOMPARE(g_musicMaxVolume, maximum);
        QCOMPARE(g_musicPowerOnVolume, qMin(30, maximum));
        QCOMPARE(dialog->valueSlider(3)->value(), qMin(30, maximum));
        QCOMPARE(dialog->valueEdit(3)->text(), QString::number(qMin(30, maximum)));
    }
    QCOMPARE(writes->count(), 60);
    QCOMPARE(maxChanges->count(), 60);
    // The power-on volume is pulled down in the model and on screen without a frame of its own, so
    // all 60 commands are for item 2.
    for (int i = 0; i < writes->count(); ++i)
        QCOMPARE(spyPattern(*writes, i), hex("35820802")); // never the power-on command
    QCOMPARE(spyFrame(*writes, 59), systemFrame(2, 20));
    QCOMPARE(dialog->valueEdit(0)->text(), QString("20"));
}

void TestSystemControl::powerOnCannotPassItsMaximum()
{
    g_musicMaxVolume = 40;
    g_musicPowerOnVolume = 38;
    dialog->refreshFromModel();
    // From 38, the first press gives 39 and the second 40; the other five run against the maximum.
    for (int step = 0; step < 7; ++step) // towards 45
        QTest::keyClick(dialog->valueSlider(3), Qt::Key_Right);
    QCOMPARE(dialog->valueSlider(3)->value(), 40);
    QCOMPARE(dialog->valueEdit(3)->text(), QString("40"));
    QCOMPARE(g_musicPowerOnVolume, 40);
    QCOMPARE(spyFrame(*writes, 0), systemFrame(1, 39));
    // Whether a press at the limit sends 40 again is left open; no frame may carry a higher value.
    for (int i = 1; i < writes->count(); ++i)
        QCOMPARE(spyFrame(*writes, i), systemFrame(1, 40));
    QCOMPARE(maxChanges->count(), 0);
}

void TestSystemControl::typedLimits_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("powerOn");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("accepted");
    // Both limits are inclusive: a maximum of 40 over a power-on volume of 40 is taken, 39 is not.
    // Typing refuses such a maximum, while the slider in loweringMaximumPullsPowerOnDown() pulls
    // the power-on volume along.
    QTest::newRow("maximum equal to power-on") << 60 << 40 << 0 << 40 << true;
    QTest::newRow("maximum below power-on") << 60 << 40 << 0 << 39 << false;
    QTest::newRow("power-on equal to maximum") << 60 << 40 << 3 << 60 << true;
    QTest::newRow("power-on above maximum") << 60 << 40 << 3 << 61 << false;
    QTest::newRow("microphone maximum below") << 60 << 40 << 1 << 10 << false;
    QTest::newRow("effect power-on above") << 60 << 40 << 5 << 70 << false;
}

void TestSystemControl::typedLimits()
{
    QFETCH(int, maximum);
    QFETCH(int, powerOn);
    QFETCH(int, row);
    QFETCH(int, typed);
    QFETCH(bool, accepted);
    for (int channel = 0; channel < 3; ++channel) {
        *modelValue(channel) = maximum;
        *modelValue(channel + 3) = powerOn;
    }
    dialog->refreshFromModel();
    const int before = *modelValue(row);
    typeValue(dialog->valueEdit(row), QString::number(typed));
    QCOMPARE(*modelValue(row), accepted ? typed : before);
    QCOMPARE(dialog->valueEdit(row)->text(), QString::number(accepted ? typed : before));
    QCOMPARE(dialog->valueSlider(row)->value(), accepted ? typed : before);
    QCOMPARE(writes->count(), accepted ? 1 : 0);
    QCOMPARE(maxChanges->count(), accepted && row < 3 ? 1 : 0);
}

// A refusal puts the old value back without sending; after it, both sliders of the channel must
// still write the model and send frames.
void TestSystemControl::slidersReactAfterARefusal()
{
    g_micMaxVolume = 50;
    g_micPowerOnVolume = 30;
    dialog->refreshFromModel();
    typeValue(dialog->valueEdit(1), "20"); // below the power-on volume: refused
    QCOMPARE(writes->count(), 0);
    QTest::keyClick(dialog->valueSlider(1), Qt::Key_Left);
    QCOMPARE(g_micMaxVolume, 49);
    QTest::keyClick(dialog->valueSlider(4), Qt::Key_Right);
    QCOMPARE(g_micPowerOnVolume, 31);
    QCOMPARE(writes->count(), 2);
    QCOMPARE(spyFrame(*writes, 0), systemFrame(4, 49));
    QCOMPARE(spyFrame(*writes, 1), systemFrame(3, 31));
}

void TestSystemControl::switches_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("on");
    QTest::addColumn<int>("off");
    QTest::newRow("mute") << "widget_mute" << 12 << 255 << 0;
    QTest::newRow("panel lock") << "widget_lock" << 13 << 0 << 255;
}

void TestSystemControl::switches()
{
    QFETCH(QString, name);
    QFETCH(int, item);
    QFETCH(int, on);
    QFETCH(int, off);
    SwitchButton *button = switchButton(qPrintable(name));
    int *model = item == 12 ? &g_mute : &g_panelLock;
    // init() leaves both switches off, so the first click turns on and the second off. The panel
    // lock is inverted: its on is 0 and its off 255.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(*model, on);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(*model, off);
    QCOMPARE(writes->count(), 2);
    QCOMPARE(spyPattern(*writes, 0), hex("358208") + char(item));
    QCOMPARE(spyFrame(*writes, 0), systemFrame(item, on));
    QCOMPARE(spyFrame(*writes, 1), systemFrame(item, off));
}

void TestSystemControl::refreshLoadsTheModel()
{
    // Six different values show up a row that is tied to the wrong variable. Each maximum is above
    // its power-on volume, so no limit comes into play.
    const int values[SystemControl::kRows] = {70, 60, 50, 10, 20, 30};
    for (int row = 0; row < SystemControl::kRows; ++row)
        *modelValue(row) = values[row];
    g_mute = 255;
    dialog->refreshFromModel();
    for (int row = 0; row < SystemControl::kRows; ++row) {
        QCOMPARE(dialog->valueSlider(row)->value(), values[row]);
        QCOMPARE(dialog->valueEdit(row)->text(), QString::number(values[row]));
        QCOMPARE(*modelValue(row), values[row]);
    }
    QVERIFY(switchButton("widget_mute")->checked());
    QCOMPARE(writes->count(), 0);
    QCOMPARE(maxChanges->count(), 0);
}

// A maximum loaded below the power-on volume still on screen does not overwrite the
// stored power-on volume.
void TestSystemControl::refreshKeepsStoredPowerOnVolumes()
{
    g_effectPowerOnVolume = 70;
    dialog->refreshFromModel();
    g_effectMaxVolume = 40;
    g_effectPowerOnVolume = 35;
    // The screen still shows 70 when the maximum of 40 arrives. If that were handled like a drag,
    // 70 would be cut to 40 and written over the stored 35 before row 5 is loaded.
    dialog->refreshFromModel();
    QCOMPARE(g_effectMaxVolume, 40);
    QCOMPARE(g_effectPowerOnVolume, 35);
    QCOMPARE(dialog->valueSlider(5)->value(), 35);
    QCOMPARE(dialog->valueEdit(5)->text(), QString("35"));
    QCOMPARE(writes->count(), 0);
}

void TestSystemControl::refreshSwitches_data()
{
    QTest::addColumn<int>("panelLock");
    QTest::addColumn<bool>("locked");
    // Of the values tried, only 255 shows as unlocked; a dialog that took 0 alone as locked would
    // fail with 1 and -1.
    QTest::newRow("255 unlocked") << 255 << false;
    QTest::newRow("0 locked") << 0 << true;
    QTest::newRow("1 locked") << 1 << true;
    QTest::newRow("-1 locked") << -1 << true;
}

void TestSystemControl::refreshSwitches()
{
    QFETCH(int, panelLock);
    QFETCH(bool, locked);
    g_panelLock = panelLock;
    dialog->refreshFromModel();
    QCOMPARE(switchButton("widget_lock")->checked(), locked);
    QCOMPARE(g_panelLock, panelLock);
    QCOMPARE(writes->count(), 0);
}

void TestSystemControl::factoryReset_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void TestSystemControl::factoryReset()
{
    QFETCH(bool, confirm);
    QString seen;
    bool hadCancel = false;
    // The checks right after the click need the box to be answered by then, so the script is set
    // up first.
    ModalScript script;
    script.then([&](QWidget *modal) {
        seen = titleAndText(modal);
        auto *box = modal->findChild<QDialogButtonBox *>();
        hadCancel = box->button(QDialogButtonBox::Cancel)->isVisible();
        QTest::mouseClick(box->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_reset"), Qt::LeftButton);
    QVERIFY(script.finished());
    QCOMPARE(seen, QString("恢复出厂设置！|是否恢复出厂设置？"));
    QVERIFY(hadCancel);
    QCOMPARE(writes->count(), confirm ? 1 : 0);
    if (confirm) {
        QCOMPARE(spyPattern(*writes, 0), hex("358208ff"));
        // There is no value byte, so the length is 3, and the sum is 8 + 255 = 263, cut to 07.
        QCOMPARE(spyFrame(*writes, 0), hex("a56733313130 03 08 ff 07"));
    }
}

void TestSystemControl::fontsFollowDpi()
{
    // Sizes are compared through pixels() and not as fixed pixel counts; label_2, the volume
    // heading, gets 12 where the other labels get 10.
    for (const char *name : {"label_8", "label_7", "label_6", "label_5", "label_4", "label", "label_3", "label_13"})
        QCOMPARE(dialog->findChild<QLabel *>(name)->font().pixelSize(), pixels(10));
    QCOMPARE(dialog->findChild<QLabel *>("label_2")->font().pixelSize(), pixels(12));
    for (int row = 0; row < SystemControl::kRows; ++row)
        QCOMPARE(dialog->valueEdit(row)->font().pixelSize(), pixels(9));
    QCOMPARE(switchButton("widget_mute")->font().pixelSize(), pixels(10));
    QVERIFY(switchButton("widget_lock")->font().bold());
}

void TestSystemControl::retranslate()
{
    dialog->retranslate();
    QCOMPARE(dialog->findChild<QLabel *>("label_3")->text(), QString("静音："));
    QCOMPARE(dialog->findChild<QLabel *>("label")->text(), QString("效果开机音量："));
    QCOMPARE(dialog->findChild<QLabel *>("label_2")->text(), QString("音量管理"));
    QCOMPARE(dialog->findChild<QPushButton *>("pushButton_reset")->text(), QString("恢复出厂设置"));
}

QTEST_MAIN(TestSystemControl)
#include "tst_systemcontrol.moc"
