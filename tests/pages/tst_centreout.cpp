/*
 * Checks the centre output page, where two value boxes with sliders and one switch edit three
 * global settings and each change goes out as a frame. init() clears the settings before
 * openPage(), which fills the page from them and only then attaches the spy, so the spy starts
 * empty. The tests drive the controls with real events and compare the frames, the model and the
 * other controls. Refreshing is the opposite direction: the page follows the model and must send
 * nothing. Row 0 is the music volume, item 2 of group 6, and row 1 the microphone volume, item 3.
 */
#include "channelpagetest.h"

#include "centreout.h"
#include "communicationthread.h"
#include "model.h"
#include "mylineedit.h"
#include "switchbutton.h"
#include "../threadlog.h"

#include <QLabel>

using namespace pagetest;

class TestCentreOut : public ChannelPageTest<CentreOut>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void valueBox_data();
    void valueBox();
    void valueBoxRefuses_data();
    void valueBoxRefuses();
    void slider_data();
    void slider();
    void sliderDrag();
    void effectInCentre();
    void refreshSendsNothing();
    void refreshClampsToTheSlider();
    void accessors();
    void retranslateChangesNothing_data();
    void retranslateChangesNothing();
    void form();

private:
    SwitchButton *effectSwitch() const { return child<SwitchButton>("widget_ONOFF"); }
};

// A locale with a group separator, as the page meets it on an English system; the
// validator takes it when the page is built.
void TestCentreOut::initTestCase()
{
    logOtherThreadsToStderr();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestCentreOut::init()
{
    // The page reads these while it opens, so they have to be set first. Starting at 0 also
    // decides which entries move a slider.
    g_centreMusicVolume = 0;
    g_centreMicVolume = 0;
    g_centreEffectIn = 0;
    QVERIFY(openPage());
}

void TestCentreOut::cleanup()
{
    // Deletes the page that init() made, so each row of a table starts with a new one.
    closePage();
}

void TestCentreOut::cleanupTestCase()
{
    CommunicationThread::shutdown();
}

// In the spelled-out frames 04 is the length, then come group, item, value and the sum of those
// three: 06 + 02 + 28 = 30 in hex. The shown column keeps the text apart from the value, since
// "080" and "+5" are sent as 80 and 5 but stay in the box as typed.
void TestCentreOut::valueBox_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("music 40") << 0 << "40" << 40 << "40" << hex("A56733313130 04 06 02 28 30");
    QTest::newRow("mic 80") << 1 << "80" << 80 << "80" << hex("A56733313130 04 06 03 50 59");
    QTest::newRow("music 0") << 0 << "0" << 0 << "0" << frame(6, 2, 0);
    QTest::newRow("mic 080 kept as typed") << 1 << "080" << 80 << "080" << frame(6, 3, 80);
    QTest::newRow("music +5 kept as typed") << 0 << "+5" << 5 << "+5" << frame(6, 2, 5);
    QTest::newRow("mic with group separator") << 1 << "0,040" << 40 << "0,040" << frame(6, 3, 40);
    // The validator's fix-up on Return is the entry, and the box keeps it.
    QTest::newRow("music fixed up on Return") << 0 << "4,0" << 40 << "40" << frame(6, 2, 40);
}

// One frame per entry: the slider's own move is not sent again, and the box gives up
// its focus.
void TestCentreOut::valueBox()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QByteArray, frame);
    QList<bool> editingSeen;
    // Records whether the page reports editing at the moment the slider moves. That flag must be
    // up while a typed entry moves the slider, and down again at the end.
    connect(page->sliderAt(row), &QSlider::valueChanged, page, [&] { editingSeen.append(page->isEditing()); });

    typeInto(page->lineEditAt(row), typed);

    QCOMPARE(frames(*spy), QList<QByteArray>{frame});
    QCOMPARE(row == 0 ? g_centreMusicVolume : g_centreMicVolume, value);
    QCOMPARE(page->sliderAt(row)->value(), value);
    QTEST(page->lineEditAt(row)->text(), "shown");
    QVERIFY(!page->lineEditAt(row)->hasFocus());
    // An entry of 0 leaves the slider where it already stands, so valueChanged is not emitted and
    // the list stays empty. The frame is still expected, so sending cannot depend on the slider's
    // move.
    QCOMPARE(editingSeen, value == 0 ? QList<bool>{} : QList<bool>{true});
    QVERIFY(!page->isEditing());

    // Giving the box the focus again and leaving it untouched sends nothing more.
    page->lineEditAt(row)->setFocus();
    page->sliderAt(row)->setFocus();
    QCOMPARE(spy->count(), 1);
}

void TestCentreOut::valueBoxRefuses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("81") << "81";
    QTest::newRow("empty") << "";
}

// 81 is one above the slider's maximum. Return and the later loss of focus are two ways to finish
// an entry, and neither may send a frame or change the model.
void TestCentreOut::valueBoxRefuses()
{
    QFETCH(QString, typed);
    typeInto(page->lineEditAt(0), typed);
    page->sliderAt(0)->setFocus();
    QVERIFY(spy->isEmpty());
    QCOMPARE(g_centreMusicVolume, 0);
}

void TestCentreOut::slider_data()
{
    // The key travels as an int, a type the test table already knows, and is cast back to Qt::Key
    // in the test.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("mic up to 80") << 1 << 79 << int(Qt::Key_Right) << 80;
    QTest::newRow("mic End") << 1 << 0 << int(Qt::Key_End) << 80;
    QTest::newRow("music down") << 0 << 41 << int(Qt::Key_Left) << 40;
}

void TestCentreOut::slider()
{
    QFETCH(int, row);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, value);
    (row == 0 ? g_centreMusicVolume : g_centreMicVolume) = start;
    // The refresh brings the slider to the start value without sending, so the single frame
    // expected below comes from the key press.
    page->refreshFromModel();

    // The qualified name is needed because the fetched column called key hides the function.
    pagetest::key(page->sliderAt(row), Qt::Key(key));

    // The item number follows from the row: 2 + 0 for music and 2 + 1 for the microphone.
    QCOMPARE(frames(*spy), QList<QByteArray>{frame(6, 2 + row, value)});
    QCOMPARE(page->lineEditAt(row)->text(), QString::number(value));
    QCOMPARE(row == 0 ? g_centreMusicVolume : g_centreMicVolume, value);
}

// The handle moves in several steps and each may send a frame, so only the last value sent is
// checked. The target is the right edge, which must give the full 80.
void TestCentreOut::sliderDrag()
{
    QSlider *s = page->sliderAt(1);
    dragHandle(s, s->width() - 1);
    QCOMPARE(s->value(), 80);
    QCOMPARE(values(*spy).last(), 80);
    QCOMPARE(page->lineEditAt(1)->text(), QStringLiteral("80"));
    QCOMPARE(g_centreMicVolume, 80);
}

// The switch stands for two values, 0x47 for on and 0 for off. It must react to the button press
// alone, because press() sends no release. The sums are 06 + 04 + 47 = 51 and 06 + 04 + 00 = 0A in
// hex.
void TestCentreOut::effectInCentre()
{
    press(effectSwitch());
    QCOMPARE(g_centreEffectIn, 0x47);
    press(effectSwitch());
    QCOMPARE(g_centreEffectIn, 0);
    QCOMPARE(frames(*spy), (QList<QByteArray>{hex("A56733313130 04 06 04 47 51"), hex("A56733313130 04 06 04 00 0A")}));
}

// A value of 1 shows the switch as on but stays 1 in the model: refreshing must not rewrite it to
// the 0x47 that a click would store.
void TestCentreOut::refreshSendsNothing()
{
    g_centreMusicVolume = 33;
    g_centreMicVolume = 44;
    g_centreEffectIn = 0x47;
    page->refreshFromModel();
    QVERIFY(effectSwitch()->checked());
    g_centreEffectIn = 1; // any non-zero value is on
    page->refreshFromModel();
    QVERIFY(effectSwitch()->checked());
    QCOMPARE(g_centreEffectIn, 1);
    QVERIFY(spy->isEmpty());
    QVERIFY(!page->isRefreshing());
    QCOMPARE(page->lineEditAt(0)->text(), QStringLiteral("33"));
    QCOMPARE(page->lineEditAt(1)->text(), QStringLiteral("44"));
    QCOMPARE(page->sliderAt(1)->value(), 44);
    g_centreEffectIn = 0;
    page->refreshFromModel();
    QVERIFY(!effectSwitch()->checked());
    QVERIFY(spy->isEmpty());
}

// Neither bad value moves a slider: the first already stands at 80 and the second at 0, so no
// valueChanged arrives. The page has to write the limited value back to the model and the box
// without relying on that signal.
void TestCentreOut::refreshClampsToTheSlider()
{
    g_centreMusicVolume = 80;
    page->refreshFromModel();
    g_centreMusicVolume = 200; // the slider already stands at its end
    g_centreMicVolume = -4;
    page->refreshFromModel();
    QCOMPARE(g_centreMusicVolume, 80);
    QCOMPARE(g_centreMicVolume, 0);
    QCOMPARE(page->lineEditAt(0)->text(), QStringLiteral("80"));
    QCOMPARE(page->lineEditAt(1)->text(), QStringLiteral("0"));
    QVERIFY(spy->isEmpty());
}

void TestCentreOut::accessors()
{
    QCOMPARE(page->lineEditAt(0), child<MyLineEdit>("lineEdit_1"));
    QCOMPARE(page->lineEditAt(1), child<MyLineEdit>("lineEdit_2"));
    QCOMPARE(page->sliderAt(0), child<HSlider>("horizontalSlider_1"));
    QCOMPARE(page->sliderAt(1), child<HSlider>("horizontalSlider_2"));
    // The rows next to the valid 0 and 1 must give null and not the nearest control.
    for (int i : {-1, 2}) {
        QCOMPARE(page->lineEditAt(i), nullptr);
        QCOMPARE(page->sliderAt(i), nullptr);
    }
}

void TestCentreOut::retranslateChangesNothing_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Chinese") << 0;
    QTest::newRow("English") << 1;
}

// The translator stays installed until scope is destroyed, even when a check ends the test early.
// The three texts must be the same in both languages.
void TestCentreOut::retranslateChangesNothing()
{
    QFETCH(int, language);
    const Language scope(language);
    QVERIFY(scope.isLoaded());
    page->retranslate();
    QCOMPARE(child<QLabel>("label_2")->text(), QStringLiteral("C Music Vol:"));
    QCOMPARE(child<QLabel>("label_3")->text(), QStringLiteral("C MIC Vol:"));
    QCOMPARE(child<QLabel>("label_6")->text(), QStringLiteral("EFF IN C:"));
}

// Uses a second page that is neither shown nor refreshed, so the values seen are those its
// constructor leaves behind.
void TestCentreOut::form()
{
    CentreOut fresh(nullptr);
    QCOMPARE(fresh.objectName(), QStringLiteral("CentreOut"));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(fresh.sliderAt(i)->maximum(), 80);
        QCOMPARE(fresh.sliderAt(i)->pageStep(), 1);
        QCOMPARE(fresh.lineEditAt(i)->text(), QStringLiteral("0"));
    }
    SwitchButton *sw = fresh.findChild<SwitchButton *>("widget_ONOFF");
    QCOMPARE(sw->textOff(), QStringLiteral("OFF"));
    QCOMPARE(sw->textOn(), QStringLiteral("ON"));
    QCOMPARE(sw->buttonStyle(), SwitchButton::ButtonStyle_CircleIn);
    // The search starts at widget_mode, so a label of the same name elsewhere on the page cannot
    // be picked up.
    QLabel *empty = fresh.findChild<QWidget *>("widget_mode")->findChild<QLabel *>("label");
    QVERIFY(empty);
    QVERIFY(empty->text().isEmpty());
}

QTEST_MAIN(TestCentreOut)
#include "tst_centreout.moc"
