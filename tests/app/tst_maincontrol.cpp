/*
 * Tests the main control page by itself: its volume rows, mode buttons, connect button, language
 * switch and system dialog. A test sets the global model, acts on a widget through mouse or
 * keyboard, and then compares three things: the model, what the widgets show, and the frames the
 * page emitted, caught by the `writes` spy. No device answers here, so a connected link is
 * imitated by setting the fields of the CommunicationThread instance, and busy states stay until
 * cleanup. Since model and link state are global, init() puts back the values the tests rely on
 * before each run and builds a new page.
 */
#include "maincontrol.h"
#include "systemcontrol.h"

#include "controltestsupport.h"
#include "hslider.h"
#include "model.h"
#include "mylineedit.h"
#include "../threadlog.h"

#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QSlider>
#include <QTranslator>

#include <memory>

namespace {

QString glyph(char16_t code)
{
    return QString(QChar(code));
}

// Returns a pointer, so that the same test can both set up and check a row's volume. The array
// order, music, microphone, effect, must match the page's row numbers 0 to 2; the row is not
// range-checked.
int *modelVolume(int row)
{
    int *const volumes[] = {&g_musicVolume, &g_micVolume, &g_effectVolume};
    return volumes[row];
}

// Uses the same row order as modelVolume(), because init() walks both with one index.
int *modelMaximum(int row)
{
    int *const maxima[] = {&g_musicMaxVolume, &g_micMaxVolume, &g_effectMaxVolume};
    return maxima[row];
}

} // namespace

// Qt Test runs the private slots in the order declared, and runs init() and cleanup() around each
// data row, not just around each function. A slot ending in _data supplies the rows for the slot
// it is named after.
class TestMainControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void form();
    void volumeFromBox_data();
    void volumeFromBox();
    void volumeFromSlider_data();
    void volumeFromSlider();
    void typedVolumeAboveMaximumIsRefused();
    void leavingABoxSendsNoEntryTwice();
    void sliderAboveMaximumSnapsBack_data();
    void sliderAboveMaximumSnapsBack();
    void muteRemembersAndRestores();
    void muteForgetsAfterAMove();
    void muteAtZeroRemembersNothing();
    void loweredMaximumPullsVolumeDownSilently();
    void unmuteKeepsToALoweredMaximum();
    void refreshShowsModelAndSendsNothing();
    void refreshAboveMaximumShowsModel();
    void modeButtons_data();
    void modeButtons();
    void selectedModeSendsNothing();
    void modeIgnoredWhileBusy();
    void modeBusyOnlyWhileConnected_data();
    void modeBusyOnlyWhileConnected();
    void connectStartsSerialLink();
    void disconnectWhenConnected();
    void connectIgnoredOnTcp();
    void languageButtonToggles();
    void connectButtonIsSquared_data();
    void connectButtonIsSquared();
    void connectButtonStaysSquareWhenItsLayoutRuns();
    void linkStatusDisplay();
    void fontsFollowDpi();
    void retranslateToEnglish();
    void systemSetOpensModalDialog();

private:
    // Finds a child by its object name in the form. An unknown name gives null, which the callers
    // use unchecked, so renaming a widget in the form means changing the tests too.
    QPushButton *button(const char *name) const { return page->findChild<QPushButton *>(name); }
    QLabel *label(const char *name) const { return page->findChild<QLabel *>(name); }

    std::unique_ptr<MainControl> page;
    // Catches what the page emits, not what its system dialog emits; tests that care about the
    // dialog's frames make a second spy for it.
    std::unique_ptr<QSignalSpy> writes;
};

void TestMainControl::initTestCase()
{
    logOtherThreadsToStderr();
    initDataModel();
    // A locale with a group separator, as the boxes meet it on an English system.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Sets the starting point that the tests take for granted: volumes 0, maxima 80, mode 1, link down
// and not busy. The model is set before the page is built, so the page never meets values left by
// the test before.
void TestMainControl::init()
{
    for (int row = 0; row < MainControl::kVolumeRows; ++row) {
        *modelVolume(row) = 0;
        *modelMaximum(row) = 80;
    }
    g_musicPowerOnVolume = g_micPowerOnVolume = g_effectPowerOnVolume = 0;
    g_mode = 1;
    g_busy = false;
    g_language = 0;
    CommunicationThread::instance()->connected = false;
    CommunicationThread::instance()->linkType = CommunicationThread::NoLink;

    page = std::make_unique<MainControl>();
    detachFromLink(page.get());
    detachFromLink(page->systemDialog());
    page->resize(163, 625);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // Only an active window gives its widgets the keyboard focus, and the tests of the entry boxes
    // depend on focus arriving and leaving.
    QApplication::setActiveWindow(page.get());
    // The spy is attached last, so whatever building and showing the page emits is not counted and
    // each test starts from a count of 0.
    writes = std::make_unique<QSignalSpy>(page.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
}

// Clears the link and busy state again because several tests leave them set on purpose, with no
// device to answer and clear them.
void TestMainControl::cleanup()
{
    writes.reset();
    page.reset();
    CommunicationThread::instance()->connected = false;
    CommunicationThread::instance()->linkType = CommunicationThread::NoLink;
    g_busy = false;
}

void TestMainControl::cleanupTestCase()
{
    CommunicationThread::shutdown();
}

// Checks a page that has been neither shown nor refreshed, so the values are those it is built
// with. The page from init() would not do, as it has been resized and shown.
void TestMainControl::form()
{
    MainControl fresh;
    QCOMPARE(fresh.size(), QSize(163, 625));
    QCOMPARE(fresh.findChild<QLabel *>("label_conn")->text(), QString("设备未连接"));
    QCOMPARE(fresh.findChild<QLabel *>("label_conn")->styleSheet(), QString("color: rgb(255,140,0);"));
    QCOMPARE(fresh.findChild<QPushButton *>("pushButton_conn")->minimumSize(), QSize(50, 50));
    QCOMPARE(fresh.findChild<QPushButton *>("pushButton_conn")->styleSheet(),
             QString("border-image: url(:/Image/img/off.png);"));
    const int minimumWidths[] = {30, 30, 35, 35, 31, 31, 35, 30};
    // Modes are numbered from 1 and the array from 0, so mode 1 is compared with entry 0 and mode
    // 8 with entry 7.
    for (int mode = 1; mode <= MainControl::kModeCount; ++mode)
        QCOMPARE(fresh.modeButton(mode)->minimumSize(), QSize(minimumWidths[mode - 1], 39));
    // The numbers just outside 1 to 8 must give null rather than a neighbouring button; the row
    // lookups below are held to the same rule.
    QVERIFY(!fresh.modeButton(0));
    QVERIFY(!fresh.modeButton(9));
    for (int row = 0; row < MainControl::kVolumeRows; ++row) {
        QCOMPARE(fresh.volumeSlider(row)->orientation(), Qt::Vertical);
        QCOMPARE(fresh.volumeSlider(row)->maximum(), 80);
        QCOMPARE(fresh.volumeSlider(row)->pageStep(), 1);
        QCOMPARE(fresh.volumeEdit(row)->text(), QString("0"));
        QCOMPARE(fresh.volumeEdit(row)->maximumWidth(), 40);
        QVERIFY(fresh.volumeEdit(row)->validator());
        QVERIFY(fresh.muteButton(row)->text().isEmpty()); // no glyph before the first refresh
    }
    QVERIFY(!fresh.volumeEdit(3));
    QVERIFY(!fresh.muteButton(-1));
    QVERIFY(!fresh.volumeSlider(3));
}

// Each row gives the typed text, the reply pattern and the whole frame. The frame's byte at index
// 9 is the volume, 28 hex for 40, and in these rows the last byte is the sum of the three before
// it: 02 + 06 + 28 = 30 hex.
void TestMainControl::volumeFromBox_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("music 40") << 0 << "40" << hex("35820206") << hex("a56733313130 04 02 06 28 30");
    QTest::newRow("music 0") << 0 << "0" << hex("35820206") << hex("a56733313130 04 02 06 00 08");
    QTest::newRow("music 80") << 0 << "80" << hex("35820206") << hex("a56733313130 04 02 06 50 58");
    QTest::newRow("microphone 40") << 1 << "40" << hex("35820307") << hex("a56733313130 04 03 07 28 32");
    QTest::newRow("effect 40") << 2 << "40" << hex("3582041a") << hex("a56733313130 04 04 1a 28 46");
    QTest::newRow("effect +7") << 2 << "+7" << hex("3582041a") << hex("a56733313130 04 04 1a 07 25");
    // Under the English locale set in initTestCase() the comma is a group separator, so this entry
    // reads as 40 and the box is rewritten without comma or leading zero.
    QTest::newRow("music with group separator") << 0 << "0,040" << hex("35820206") << hex("a56733313130 04 02 06 28 30");
    // The validator's fix-up on Return ("40") is the entry.
    QTest::newRow("microphone fixed up on Return") << 1 << "4,0" << hex("35820307") << hex("a56733313130 04 03 07 28 32");
}

void TestMainControl::volumeFromBox()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, frame);
    typeValue(page->volumeEdit(row), typed);
    QCOMPARE(writes->count(), 1);
    QCOMPARE(spyPattern(*writes, 0), pattern);
    QCOMPARE(spyFrame(*writes, 0), frame);
    // The expected volume is taken from the frame itself, so the model, slider, box and icon are
    // all held to what was sent, not to the text typed.
    const int value = quint8(frame.at(9));
    QCOMPARE(*modelVolume(row), value);
    QCOMPARE(page->volumeSlider(row)->value(), value);
    QCOMPARE(page->volumeEdit(row)->text(), QString::number(value));
    // The icon follows the value alone: typing 0 shows the muted glyph just as a click on the mute
    // button does.
    QCOMPARE(page->muteButton(row)->text(), glyph(value ? kIconVolume : kIconMuted));
}

// Each start lies where one key press gives the wanted value: Up takes 39 to 40 (28 hex), Down
// takes 1 to 0, and End jumps from 3 to the slider's end at 80 (50 hex).
void TestMainControl::volumeFromSlider_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("music up to 40") << 0 << 39 << int(Qt::Key_Up) << hex("a56733313130 04 02 06 28 30");
    QTest::newRow("microphone down to 0") << 1 << 1 << int(Qt::Key_Down) << hex("a56733313130 04 03 07 00 0a");
    QTest::newRow("effect end to 80") << 2 << 3 << int(Qt::Key_End) << hex("a56733313130 04 04 1a 50 6e");
}

void TestMainControl::volumeFromSlider()
{
    QFETCH(int, row);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(QByteArray, frame);
    *modelVolume(row) = start;
    // Moves the slider to its start through the model. The count of 0 on the next line matters,
    // since otherwise the single write below could come from this step instead of the key.
    page->refreshFromModel();
    QCOMPARE(writes->count(), 0);
    QTest::keyClick(page->volumeSlider(row), Qt::Key(key));
    QCOMPARE(writes->count(), 1);
    QCOMPARE(spyFrame(*writes, 0), frame);
    QCOMPARE(page->volumeEdit(row)->text(), QString::number(*modelVolume(row)));
}

// The maximum of 50 lies below the slider's range of 80, so 60 is a possible number and is refused
// only because of the model's maximum. The box must then return to the stored 20.
void TestMainControl::typedVolumeAboveMaximumIsRefused()
{
    g_musicMaxVolume = 50;
    g_musicVolume = 20;
    page->refreshFromModel();
    typeValue(page->volumeEdit(0), "60");
    QCOMPARE(writes->count(), 0);
    QCOMPARE(page->volumeEdit(0)->text(), QString("20"));
    QCOMPARE(g_musicVolume, 20);
    QCOMPARE(page->volumeSlider(0)->value(), 20);
    typeValue(page->volumeEdit(0), "50"); // the maximum itself is allowed
    QCOMPARE(writes->count(), 1);
    QCOMPARE(spyFrame(*writes, 0), hex("a56733313130 04 02 06 32 3a"));
}

// The box reports editingFinished again when the focus leaves it; an entry that Return has
// handled, or a refused one, is not sent once more.
void TestMainControl::leavingABoxSendsNoEntryTwice()
{
    // The first write is this entry, 35 or 23 hex. The click that follows takes the focus from the
    // box, so a repeated entry would show up as a third write.
    typeValue(page->volumeEdit(0), "35");
    QTest::mouseClick(page->muteButton(0), Qt::LeftButton); // takes the focus, then mutes
    QCOMPARE(writes->count(), 2);
    QCOMPARE(spyFrame(*writes, 0), hex("a56733313130 04 02 06 23 2b"));
    QCOMPARE(spyFrame(*writes, 1), hex("a56733313130 04 02 06 00 08"));
    QTest::mouseClick(page->muteButton(0), Qt::LeftButton);
    QCOMPARE(g_musicVolume, 35);

    // The second half covers a refused entry: 60 is over the maximum of 50, and when the focus
    // leaves, the box must neither send it nor go on showing it.
    g_micMaxVolume = 50;
    writes->clear();
    typeValue(page->volumeEdit(1), "60");
    page->volumeSlider(1)->setFocus();
    QCOMPARE(writes->count(), 0);
    QCOMPARE(page->volumeEdit(1)->text(), QString("0"));
}

// Up asks for 51, the smallest value that is too high, and End asks for 80, the largest the slider
// allows.
void TestMainControl::sliderAboveMaximumSnapsBack_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("one step past") << int(Qt::Key_Up);
    QTest::newRow("to the end") << int(Qt::Key_End);
}

// The slider goes back to the stored volume and sends that volume again; nothing above
// the maximum goes out.
void TestMainControl::sliderAboveMaximumSnapsBack()
{
    QFETCH(int, key);
    g_musicMaxVolume = 50;
    g_musicVolume = 50;
    page->refreshFromModel();
    QTest::keyClick(page->volumeSlider(0), Qt::Key(key));
    QCOMPARE(page->volumeSlider(0)->value(), 50);
    QCOMPARE(g_musicVolume, 50);
    QCOMPARE(writes->count(), 1);
    QCOMPARE(spyFrame(*writes, 0), hex("a56733313130 04 02 06 32 3a"));
}

// A mute stores and sends 0 while the page keeps the old volume for the next click. Here 35 goes
// to 0 and back, giving one frame with 00 and one with 23 hex.
void TestMainControl::muteRemembersAndRestores()
{
    g_micVolume = 35;
    page->refreshFromModel();
    QTest::mouseClick(page->muteButton(1), Qt::LeftButton);
    QCOMPARE(page->muteButton(1)->text(), glyph(kIconMuted));
    QCOMPARE(page->volumeEdit(1)->text(), QString("0"));
    QCOMPARE(page->volumeSlider(1)->value(), 0);
    QCOMPARE(g_micVolume, 0);
    QTest::mouseClick(page->muteButton(1), Qt::LeftButton);
    QCOMPARE(page->muteButton(1)->text(), glyph(kIconVolume));
    QCOMPARE(page->volumeEdit(1)->text(), QString("35"));
    QCOMPARE(page->volumeSlider(1)->value(), 35);
    QCOMPARE(g_micVolume, 35);
    QCOMPARE(writes->count(), 2);
    QCOMPARE(spyFrame(*writes, 0), hex("a56733313130 04 03 07 00 0a"));
    QCOMPARE(spyFrame(*writes, 1), hex("a56733313130 04 03 07 23 2d"));
}

// Once the volume has been moved by hand, the remembered one no longer counts. The volumes sent
// are 0, 1, 0, 1; if 35 had been kept, the last frame would carry 23 hex instead of 01.
void TestMainControl::muteForgetsAfterAMove()
{
    g_musicVolume = 35;
    page->refreshFromModel();
    QTest::mouseClick(page->muteButton(0), Qt::LeftButton); // 0, remembers 35
    QTest::keyClick(page->volumeSlider(0), Qt::Key_Up);     // 1, forgets it
    QTest::mouseClick(page->muteButton(0), Qt::LeftButton); // mutes again
    QCOMPARE(g_musicVolume, 0);
    QTest::mouseClick(page->muteButton(0), Qt::LeftButton); // back to 1
    QCOMPARE(g_musicVolume, 1);
    QCOMPARE(writes->count(), 4);
    QCOMPARE(spyFrame(*writes, 3), hex("a56733313130 04 02 06 01 09"));
}

// With the volume already at 0 there is nothing to bring back, so the button stays muted however
// often it is clicked. Each click still sends a frame with 0.
void TestMainControl::muteAtZeroRemembersNothing()
{
    for (int click = 0; click < 3; ++click)
        QTest::mouseClick(page->muteButton(2), Qt::LeftButton);
    QCOMPARE(writes->count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(spyFrame(*writes, i), hex("a56733313130 04 04 1a 00 1e"));
    QCOMPARE(page->muteButton(2)->text(), glyph(kIconMuted));
}

// Lowering the maximum to 30 in the dialog takes a volume of 45 down to 30 in the model, slider
// and box. The only frame is the dialog's own, with the new maximum (1e hex); the page sends none
// for the changed volume.
void TestMainControl::loweredMaximumPullsVolumeDownSilently()
{
    g_musicVolume = 45;
    page->refreshFromModel();
    QSignalSpy dialogWrites(page->systemDialog(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    typeValue(page->systemDialog()->valueEdit(0), "30");
    QCOMPARE(dialogWrites.count(), 1);
    QCOMPARE(spyFrame(dialogWrites, 0), hex("a56733313130 04 08 02 1e 28"));
    QCOMPARE(g_musicVolume, 30);
    QCOMPARE(page->volumeSlider(0)->value(), 30);
    QCOMPARE(page->volumeEdit(0)->text(), QString("30"));
    QCOMPARE(writes->count(), 0);
}

// A volume muted at 45 comes back no higher than the maximum lowered meanwhile.
void TestMainControl::unmuteKeepsToALoweredMaximum()
{
    g_effectVolume = 45;
    page->refreshFromModel();
    QTest::mouseClick(page->muteButton(2), Qt::LeftButton);
    // The volume is 0 at this moment, so the new maximum has nothing visible to pull down. The
    // limit has to be applied to the remembered 45 when it comes back, giving 30, or 1e hex.
    typeValue(page->systemDialog()->valueEdit(2), "30");
    QCOMPARE(g_effectMaxVolume, 30);
    QTest::mouseClick(page->muteButton(2), Qt::LeftButton);
    QCOMPARE(g_effectVolume, 30);
    QCOMPARE(page->volumeSlider(2)->value(), 30);
    QCOMPARE(writes->count(), 2);
    QCOMPARE(spyFrame(*writes, 1), hex("a56733313130 04 04 1a 1e 3c"));
}

// Both the page and its dialog are watched, because a refresh that sent frames would echo the
// model straight back to the device.
void TestMainControl::refreshShowsModelAndSendsNothing()
{
    QSignalSpy dialogWrites(page->systemDialog(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    g_musicVolume = 12;
    g_micVolume = 0;
    g_effectVolume = 77;
    g_mode = 6;
    page->refreshFromModel();
    QCOMPARE(writes->count(), 0);
    QCOMPARE(dialogWrites.count(), 0);
    // The 0 in the middle covers the muted icon: a refresh must show it from the value, with no
    // mute click before.
    const int expected[] = {12, 0, 77};
    for (int row = 0; row < MainControl::kVolumeRows; ++row) {
        QCOMPARE(page->volumeSlider(row)->value(), expected[row]);
        QCOMPARE(page->volumeEdit(row)->text(), QString::number(expected[row]));
        QCOMPARE(page->muteButton(row)->text(), glyph(expected[row] ? kIconVolume : kIconMuted));
        QCOMPARE(page->muteButton(row)->font().family(), g_iconFont.family());
    }
    for (int mode = 1; mode <= MainControl::kModeCount; ++mode)
        QCOMPARE(page->modeButton(mode)->styleSheet(), mode == 6 ? g_buttonStyleSelected : g_buttonStyleNormal);
    g_mode = 9; // no such mode: nothing highlighted
    page->refreshFromModel();
    for (int mode = 1; mode <= MainControl::kModeCount; ++mode)
        QCOMPARE(page->modeButton(mode)->styleSheet(), g_buttonStyleNormal);
}

// A refresh shows the model as it is, even with a volume above its maximum: 60 stays 60 with a
// maximum of 50. The limit holds for what the user does, not for what is displayed.
void TestMainControl::refreshAboveMaximumShowsModel()
{
    g_micMaxVolume = 50;
    g_micVolume = 60;
    page->refreshFromModel();
    QCOMPARE(writes->count(), 0);
    QCOMPARE(page->volumeSlider(1)->value(), 60);
    QCOMPARE(page->volumeEdit(1)->text(), QString("60"));
    QCOMPARE(g_micVolume, 60);
    // Any move above the maximum now goes back to 60 without a word to the device.
    QTest::keyClick(page->volumeSlider(1), Qt::Key_Up);
    // Unlike in sliderAboveMaximumSnapsBack(), where the stored volume equals the maximum and is
    // sent again, here the volume returned to is itself over the maximum, so nothing goes out.
    QCOMPARE(page->volumeSlider(1)->value(), 60);
    QCOMPARE(writes->count(), 0);
    // Muting and unmuting brings it within the maximum.
    QTest::mouseClick(page->muteButton(1), Qt::LeftButton);
    QTest::mouseClick(page->muteButton(1), Qt::LeftButton);
    // The mute remembered 60, and the second click brings back the smaller of 60 and the maximum,
    // 50 (32 hex).
    QCOMPARE(g_micVolume, 50);
    QCOMPARE(spyFrame(*writes, writes->count() - 1), hex("a56733313130 04 03 07 32 3c"));
}

void TestMainControl::modeButtons_data()
{
    QTest::addColumn<int>("mode");
    for (int mode = 1; mode <= MainControl::kModeCount; ++mode)
        QTest::addRow("mode %d", mode) << mode;
}

void TestMainControl::modeButtons()
{
    QFETCH(int, mode);
    // The model must start on another mode than the one clicked, since a click on the selected
    // mode sends nothing. Mode 1 therefore starts from 2 and the others from 1.
    g_mode = mode == 1 ? 2 : 1;
    QTest::mouseClick(page->modeButton(mode), Qt::LeftButton);
    QCOMPARE(g_mode, mode);
    QCOMPARE(writes->count(), 1);
    // The mode is appended as one raw byte, not as a digit: for mode 3 the pattern ends in 09 03.
    QCOMPARE(spyPattern(*writes, 0), hex("358209") + char(mode));
    QCOMPARE(spyFrame(*writes, 0), hex("a56733313130 05 09") + char(mode) + hex("100108"));
    for (int other = 1; other <= MainControl::kModeCount; ++other)
        QCOMPARE(page->modeButton(other)->styleSheet(), other == mode ? g_buttonStyleSelected : g_buttonStyleNormal);
    QVERIFY(!g_busy); // the link is down: the frame is dropped and nothing would clear it
}

// The page has not been refreshed, so button 1 still has its form style although mode 1 is
// selected; a click on it must not even restyle it. The link is down, so g_busy stays false and
// the second click on button 4 is dropped because that mode is selected.
void TestMainControl::selectedModeSendsNothing()
{
    const QString formStyle = page->modeButton(1)->styleSheet();
    QTest::mouseClick(page->modeButton(1), Qt::LeftButton);
    QCOMPARE(writes->count(), 0);
    QCOMPARE(page->modeButton(1)->styleSheet(), formStyle);
    QTest::mouseClick(page->modeButton(4), Qt::LeftButton);
    QTest::mouseClick(page->modeButton(4), Qt::LeftButton);
    QCOMPARE(writes->count(), 1);
}

void TestMainControl::modeIgnoredWhileBusy()
{
    // Stands for an exchange still under way. The click must leave the model alone as well, or the
    // page would show a mode the device was never asked for.
    g_busy = true;
    QTest::mouseClick(page->modeButton(3), Qt::LeftButton);
    QCOMPARE(writes->count(), 0);
    QCOMPARE(g_mode, 1);
    QVERIFY(page->modeButton(3)->styleSheet() != g_buttonStyleSelected);
}

void TestMainControl::modeBusyOnlyWhileConnected_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected") << true;
    QTest::newRow("not connected") << false;
}

// Connected, the first click sets g_busy and the second is ignored, which leaves one write. Not
// connected, no reply could ever clear the flag, so it stays unset and both clicks send.
void TestMainControl::modeBusyOnlyWhileConnected()
{
    QFETCH(bool, connected);
    CommunicationThread::instance()->connected = connected;
    QTest::mouseClick(page->modeButton(5), Qt::LeftButton);
    QCOMPARE(g_busy, connected);
    QCOMPARE(writes->count(), 1);
    // While the load is pending no other mode goes out.
    QTest::mouseClick(page->modeButton(6), Qt::LeftButton);
    QCOMPARE(writes->count(), connected ? 1 : 2);
}

// Connecting goes out through its own signal, CommunicationStart, and not as a frame, so `writes`
// stays empty. Nothing answers in this test, so g_busy stays set, and the second click meets it.
void TestMainControl::connectStartsSerialLink()
{
    QSignalSpy starts(page.get(), SIGNAL(CommunicationStart(int)));
    QTest::mouseClick(button("pushButton_conn"), Qt::LeftButton);
    QCOMPARE(starts.count(), 1);
    QCOMPARE(starts.at(0).at(0).toInt(), 1);
    QVERIFY(g_busy);
    QCOMPARE(writes->count(), 0);
    QCOMPARE(label("label_conn")->text(), QString("请稍后......"));
    QCOMPARE(label("label_conn")->styleSheet(), QString("color: rgb(255,140,0);"));
    QCOMPARE(button("pushButton_conn")->styleSheet(), QString("border-image: url(:/Image/img/off.png);"));
    // A second click while the connect is pending does nothing.
    QTest::mouseClick(button("pushButton_conn"), Qt::LeftButton);
    QCOMPARE(starts.count(), 1);
}

void TestMainControl::disconnectWhenConnected()
{
    // Both fields are needed: `connected` turns the click into a disconnect, and the link type
    // decides whether the button acts at all, as connectIgnoredOnTcp() shows.
    CommunicationThread::instance()->connected = true;
    CommunicationThread::instance()->linkType = CommunicationThread::SerialLink;
    QSignalSpy starts(page.get(), SIGNAL(CommunicationStart(int)));
    QTest::mouseClick(button("pushButton_conn"), Qt::LeftButton);
    QCOMPARE(starts.count(), 0);
    QCOMPARE(writes->count(), 1);
    QCOMPARE(spyPattern(*writes, 0), hex("35820100"));
    QCOMPARE(spyFrame(*writes, 0), hex("a56733313130 02 01 00"));
    QVERIFY(g_busy);
    QCOMPARE(label("label_conn")->text(), QString("设备未连接")); // the acknowledgement changes it
}

// Differs from disconnectWhenConnected() only in the link type. The click must do nothing, and
// must not set g_busy either, since no reply would follow to clear it.
void TestMainControl::connectIgnoredOnTcp()
{
    CommunicationThread::instance()->connected = true;
    CommunicationThread::instance()->linkType = CommunicationThread::TcpLink;
    QSignalSpy starts(page.get(), SIGNAL(CommunicationStart(int)));
    QTest::mouseClick(button("pushButton_conn"), Qt::LeftButton);
    QCOMPARE(starts.count(), 0);
    QCOMPARE(writes->count(), 0);
    QVERIFY(!g_busy);
}

// The button is labelled with the language it switches to, so it reads 中文 while English is active.
// The signal carries the new language number, 1 and then 0.
void TestMainControl::languageButtonToggles()
{
    QSignalSpy languages(page.get(), SIGNAL(ChangeLanguage(int)));
    QTest::mouseClick(button("pushButton_ChEn"), Qt::LeftButton);
    QCOMPARE(g_language, 1);
    QCOMPARE(button("pushButton_ChEn")->text(), QString("中文"));
    QTest::mouseClick(button("pushButton_ChEn"), Qt::LeftButton);
    QCOMPARE(g_language, 0);
    QCOMPARE(button("pushButton_ChEn")->text(), QString("English"));
    QCOMPARE(languages.count(), 2);
    QCOMPARE(languages.at(0).at(0).toInt(), 1);
    QCOMPARE(languages.at(1).at(0).toInt(), 0);
    QCOMPARE(writes->count(), 0);
}

// The shorter side becomes the square's side and the rest is split evenly. For 80 by 50 the button
// moves right by (80 - 50) / 2 = 15, from 10 to 25; for 50 by 81 the 31 left over is halved to 15,
// so 20 becomes 35.
void TestMainControl::connectButtonIsSquared_data()
{
    QTest::addColumn<QRect>("stretched");
    QTest::addColumn<QRect>("squared");
    QTest::newRow("wide") << QRect(10, 20, 80, 50) << QRect(25, 20, 50, 50);
    QTest::newRow("tall") << QRect(10, 20, 50, 81) << QRect(10, 35, 50, 50);
    QTest::newRow("square") << QRect(3, 4, 60, 60) << QRect(3, 4, 60, 60);
}

void TestMainControl::connectButtonIsSquared()
{
    QFETCH(QRect, stretched);
    QFETCH(QRect, squared);
    QPushButton *conn = button("pushButton_conn");
    // Must come before setGeometry() below, as it checks the shape that showing the page gave the
    // button.
    QCOMPARE(conn->width(), conn->height()); // after show
    conn->setGeometry(stretched);
    page->squareConnectButton();
    QCOMPARE(conn->geometry(), squared);
}

// The button's own layout runs again after style and size changes; the picture must not
// be stretched by it.
void TestMainControl::connectButtonStaysSquareWhenItsLayoutRuns()
{
    QPushButton *conn = button("pushButton_conn");
    // Each change is added to the one before, so the width first grows by 37 and later shrinks by
    // 20. That tries the layout both wider and taller, and then narrower.
    for (const QSize extra : {QSize(37, 0), QSize(0, 41), QSize(-20, 15)}) {
        page->resize(page->size() + extra);
        QLayout *layout = conn->parentWidget()->layout();
        // A layout that is still valid does nothing when activated, so it is invalidated first to
        // make it place the button anew.
        layout->invalidate();
        layout->activate();
        QCOMPARE(conn->width(), conn->height());
    }
}

void TestMainControl::linkStatusDisplay()
{
    QPushButton *conn = button("pushButton_conn");
    // The button is stretched on purpose, so that the last check proves that setLinkStatus()
    // squares it again and not only restyles it.
    conn->setGeometry(QRect(10, 20, 80, 50));
    page->setLinkStatus("border-image: url(:/Image/img/on.png);", "已连接", "color:#00EE00;");
    QCOMPARE(conn->styleSheet(), QString("border-image: url(:/Image/img/on.png);"));
    QCOMPARE(label("label_conn")->text(), QString("已连接"));
    QCOMPARE(label("label_conn")->styleSheet(), QString("color:#00EE00;"));
    QCOMPARE(conn->geometry(), QRect(25, 20, 50, 50));
}

// The expected sizes are worked out with pixels() instead of being written as numbers, so the test
// does not rest on one screen's resolution.
void TestMainControl::fontsFollowDpi()
{
    QCOMPARE(label("label_conn")->font().pixelSize(), pixels(12));
    for (const char *name : {"label_1", "label_2", "label_3"})
        QCOMPARE(label(name)->font().pixelSize(), pixels(10));
    QCOMPARE(button("pushButton_ChEn")->font().pixelSize(), pixels(10));
    QCOMPARE(g_iconFont.pixelSize(), pixels(10));
    for (const char *name : {"pushButton_save", "pushButton_outDevice", "pushButton_systemSet"})
        QCOMPARE(button(name)->font().family(), g_iconFont.family());
    QCOMPARE(button("pushButton_save")->text(), glyph(kIconSave) + " 上传数据到电脑");
    QCOMPARE(button("pushButton_outDevice")->text(), glyph(kIconRecall) + " 导出数据到设备");
    QCOMPARE(button("pushButton_systemSet")->text(), glyph(kIconSettings) + " 系统设置");
}

void TestMainControl::retranslateToEnglish()
{
    QTranslator english;
    QVERIFY(english.load(":/language/en.qm"));
    QCoreApplication::installTranslator(&english);
    // Set by hand because the language button is not clicked here: the translator supplies the
    // texts, while g_language tells the page which language is current.
    g_language = 1;
    page->retranslate();
    // Removed before the checks, so the texts compared below are those retranslate() has already
    // set, and the retranslate() at the end finds the Chinese source texts again.
    QCoreApplication::removeTranslator(&english);

    const char *modes[] = {"MODE\n1", "MODE\n2", "BIG\nHALL", "MID\nHALL", "MODE\n3", "MODE\n4", "SMALL\nHALL", "CONFE\nRENCE"};
    for (int mode = 1; mode <= MainControl::kModeCount; ++mode) {
        QCOMPARE(page->modeButton(mode)->text(), QString(modes[mode - 1]));
        QCOMPARE(page->modeButton(mode)->font().pointSize(), 8);
    }
    QCOMPARE(button("pushButton_ChEn")->text(), QString("中文"));
    QCOMPARE(label("label_conn")->text(), QString("Not Connected"));
    QCOMPARE(label("label_conn")->styleSheet(), QString("color: rgb(255,140,0);"));
    QCOMPARE(page->findChild<QGroupBox *>("groupBox")->title(), QString("Download Mode"));
    QCOMPARE(label("label_1")->text(), QString("MUS"));
    QCOMPARE(label("label_2")->text(), QString("MIC"));
    QCOMPARE(label("label_3")->text(), QString("EFF"));
    QCOMPARE(button("pushButton_save")->text(), glyph(kIconSave) + " Save To PC");
    QCOMPARE(button("pushButton_outDevice")->text(), glyph(kIconRecall) + " Recall From PC");
    QCOMPARE(button("pushButton_systemSet")->text(), glyph(kIconSettings) + " System Set");
    QCOMPARE(page->systemDialog()->windowTitle(), QString("System Set"));

    g_language = 0;
    page->retranslate();
    QCOMPARE(page->modeButton(1)->text(), QString("K歌"));
    QCOMPARE(button("pushButton_ChEn")->text(), QString("English"));
}

void TestMainControl::systemSetOpensModalDialog()
{
    // The click below does not return while the dialog is open, so the script that inspects and
    // rejects it has to be in place beforehand. The flag carries the result out, and finished()
    // then confirms that the script ran to its end.
    bool sawDialog = false;
    ModalScript script;
    script.then([&](QWidget *modal) {
        sawDialog = modal == page->systemDialog();
        QVERIFY(page->systemDialog()->isModal());
        page->systemDialog()->reject();
    });
    QTest::mouseClick(button("pushButton_systemSet"), Qt::LeftButton);
    QVERIFY(sawDialog);
    QVERIFY(script.finished());
}

QTEST_MAIN(TestMainControl)
#include "tst_maincontrol.moc"
