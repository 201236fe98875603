/*
 * Tests the music page: nine input buttons, an output limit slider, an exciter switch and three
 * key buttons. Each test starts from the globals that init sets, with a page opened after them.
 * Clicks and key presses are checked through the frames the spy collects, the model globals, and
 * the captions and styles of the buttons. Tests that begin from another state write the globals
 * and call refreshFromModel, which sends nothing, so the spy then holds just the frames of the
 * action under test.
 */
#include "channelpagetest.h"

#include "communicationthread.h"
#include "model.h"
#include "music.h"
#include "mylineedit.h"
#include "switchbutton.h"
#include "../threadlog.h"

#include <QLabel>
#include <QPushButton>

using namespace pagetest;

// The page and its spy come from the base class; openPage and closePage bracket each test. The
// accessors below look widgets up by object name, so renaming one in the form breaks them.
class TestMusic : public ChannelPageTest<Music>
{
    Q_OBJECT

private slots:
    void initTestCase() { logOtherThreadsToStderr(); }
    void init();
    void cleanup();
    void cleanupTestCase();

    void inputButtonSendsItsInput_data();
    void inputButtonSendsItsInput();
    void selectedInputChangesNothing();
    void inputButtonLookup();
    void limitSliderShowsAndSends_data();
    void limitSliderShowsAndSends();
    void exciterSwitch();
    void keyPresses_data();
    void keyPresses();
    void keySidesRememberTheirStep();
    void refreshedKeyStepsOn_data();
    void refreshedKeyStepsOn();
    void refreshSendsNothing();
    void refreshKeepsValuesInRange();
    void retranslate_data();
    void retranslate();
    void form();

private:
    // In the object names Failing_Tone is the flat side and Raising_Tone the sharp side.
    QPushButton *flat() const { return child<QPushButton>("pushButton_Failing_Tone"); }
    QPushButton *normal() const { return child<QPushButton>("pushButton_Normal_Tone"); }
    QPushButton *sharp() const { return child<QPushButton>("pushButton_Raising_Tone"); }
    QSlider *limitSlider() const { return child<QSlider>("horizontalSlider"); }
    QLineEdit *limitBox() const { return child<QLineEdit>("lineEdit"); }
    SwitchButton *exciter() const { return child<SwitchButton>("widget_ONOFF"); }
};

// The globals outlive the page and are set before it opens. Key 5 is the normal key, in the middle
// of 0 to 10, and input 1 is the button at index 0. If openPage fails, the test body is not run.
void TestMusic::init()
{
    g_musicInput = 1;
    g_musicKey = 5;
    g_exciter = 0;
    g_musicOutLimit = 0;
    QVERIFY(openPage());
}

void TestMusic::cleanup()
{
    closePage();
}

void TestMusic::cleanupTestCase()
{
    CommunicationThread::shutdown();
}

void TestMusic::inputButtonSendsItsInput_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("caption");
    // This frame is written out byte by byte, so the test does not rest on the frame helper alone.
    // The last byte is the sum of the three before it: 08 + 0B + 01 = 14 in hex.
    QTest::newRow("DVD, from ARC") << 0 << hex("A567333131300408 0B 01 14") << "DVD";
    const char *captions[] = {"DVD", "VOD", "蓝牙", "MP3", "HDMI1", "HDMI2", "HDMI3", "光纤", "ARC"};
    // Buttons count from 0 and inputs from 1, so the button at index 8 sends input 9.
    for (int i = 1; i < 9; ++i)
        QTest::addRow("input %d", i + 1) << i << frame(8, 11, i + 1) << QString::fromUtf8(captions[i]);
}

void TestMusic::inputButtonSendsItsInput()
{
    QFETCH(int, index);
    QFETCH(QByteArray, frame);
    QFETCH(QString, caption);
    // init has already selected input 1, and a click on the selected input sends nothing. Moving
    // to input 9 first makes the click on the first button a real change.
    if (index == 0) {
        g_musicInput = 9;
        page->refreshFromModel();
    }
    QPushButton *button = page->inputButton(index);
    QVERIFY(button);
    // A newly built page has BLU and OPT on the buttons at 2 and 7, as form checks. The captions
    // expected here are those set by retranslate.
    page->retranslate();
    QCOMPARE(button->text(), caption);

    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(frames(*spy), QList<QByteArray>{frame});
    QCOMPARE(g_musicInput, index + 1);
    // Going through all nine also proves that the button selected before has lost its mark.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(page->inputButton(i)->styleSheet(), i == index ? g_buttonStyleSelected : g_buttonStyleNormal);
}

void TestMusic::selectedInputChangesNothing()
{
    g_musicInput = 3;
    page->refreshFromModel();
    // The red sheet is a marker. If the click went through the usual selection code, button 5
    // would be given its normal style and the marker would be gone.
    page->inputButton(5)->setStyleSheet(QStringLiteral("color: red;"));

    // Index 2 is input 3, the one already selected.
    QTest::mouseClick(page->inputButton(2), Qt::LeftButton);

    QVERIFY(spy->isEmpty());
    QCOMPARE(g_musicInput, 3);
    QCOMPARE(page->inputButton(5)->styleSheet(), QStringLiteral("color: red;"));
    QCOMPARE(page->inputButton(2)->styleSheet(), g_buttonStyleSelected);
}

void TestMusic::inputButtonLookup()
{
    QCOMPARE(page->inputButton(0), child<QPushButton>("pushButton_input_1"));
    QCOMPARE(page->inputButton(8), child<QPushButton>("pushButton_input_9"));
    // Indexes outside 0 to 8 give null, so a caller can probe without knowing the count.
    QCOMPARE(page->inputButton(-1), nullptr);
    QCOMPARE(page->inputButton(9), nullptr);
}

void TestMusic::limitSliderShowsAndSends_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("frame");
    // Each start lies where a single key press reaches the limit. Left from 1 gives 0, since
    // pressing it at 0 would change nothing and send no frame.
    QTest::newRow("down to OFF") << 1 << int(Qt::Key_Left) << 0 << "OFF" << frame(2, 2, 0);
    QTest::newRow("0.775V") << 0 << int(Qt::Key_Right) << 1 << "0.775V" << frame(2, 2, 1);
    QTest::newRow("1.2V") << 2 << int(Qt::Key_Right) << 3 << "1.2V" << hex("A5673331313004020203 07");
    QTest::newRow("1.75V") << 4 << int(Qt::Key_Right) << 5 << "1.75V" << frame(2, 2, 5);
    // End jumps from 0 to 6 in one change, so one frame is expected and not six.
    QTest::newRow("2V, End") << 0 << int(Qt::Key_End) << 6 << "2V" << frame(2, 2, 6);
}

void TestMusic::limitSliderShowsAndSends()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, limit);
    QFETCH(QString, text);
    QFETCH(QByteArray, frame);
    g_musicOutLimit = start;
    page->refreshFromModel();

    // Qualified because the local variable key hides the helper of that name. The local frame
    // hides its helper in the same way, so the compare below uses the fetched bytes.
    pagetest::key(limitSlider(), Qt::Key(key));

    QCOMPARE(frames(*spy), QList<QByteArray>{frame});
    QCOMPARE(g_musicOutLimit, limit);
    QCOMPARE(limitBox()->text(), text);
    // The box just displays the limit; it has to stay disabled so that nothing can be typed into
    // it.
    QVERIFY(!limitBox()->isEnabled());
}

void TestMusic::exciterSwitch()
{
    press(exciter());
    // On is stored and sent as 255, not 1.
    QCOMPARE(g_exciter, 255);
    press(exciter());
    QCOMPARE(g_exciter, 0);
    // The sum byte keeps its low eight bits: 02 + 03 + FF is 104 in hex, so 04 is sent. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(frames(*spy), (QList<QByteArray>{hex("A567333131300402 03 FF 04"), frame(2, 3, 0)}));
}

// Presses: N normal, F flat, S sharp. Captions: flat, normal, sharp after the last press,
// and which of the three is selected.
void TestMusic::keyPresses_data()
{
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QList<int>>("sent");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("selected");
    // The key runs from 0 to 10: 5 is normal, 4 down to 0 are b1 to b5, and 6 up to 10 are #1 to
    // #5. Normal is already the key here, yet the press sends 5 again, unlike a click on the
    // selected input.
    QTest::newRow("normal again") << "N" << QList<int>{5} << QStringList{"b1", "♮", "#1"} << "N";
    // A sixth flat press goes from b5 back to b1, so 0 is followed by 4 and not by normal.
    QTest::newRow("five flat and wrap") << "NFFFFFF" << QList<int>{5, 4, 3, 2, 1, 0, 4}
                                        << QStringList{"b1", "♮", "#1"} << "F";
    QTest::newRow("five flat") << "NFFFFF" << QList<int>{5, 4, 3, 2, 1, 0} << QStringList{"b5", "♮", "#1"} << "F";
    QTest::newRow("five sharp and wrap") << "NSSSSSS" << QList<int>{5, 6, 7, 8, 9, 10, 6}
                                         << QStringList{"b1", "♮", "#1"} << "S";
    QTest::newRow("five sharp") << "NSSSSS" << QList<int>{5, 6, 7, 8, 9, 10} << QStringList{"b1", "♮", "#5"} << "S";
    // Coming back from the other side returns to the step that side had, without stepping on: the
    // flat side was at 2, and after a sharp press it sends 2 again.
    QTest::newRow("sides remember") << "NFFFSFS" << QList<int>{5, 4, 3, 2, 6, 2, 6}
                                    << QStringList{"b3", "♮", "#1"} << "S";
    // Normal resets both sides. The flat side had reached b2, and its caption is b1 at the end
    // though flat was not pressed again.
    QTest::newRow("normal forgets") << "FFSNS" << QList<int>{4, 3, 6, 5, 6} << QStringList{"b1", "♮", "#1"} << "S";
}

void TestMusic::keyPresses()
{
    QFETCH(QString, presses);
    QFETCH(QList<int>, sent);
    QFETCH(QStringList, captions);
    QFETCH(QString, selected);
    // Any letter other than F and S counts as normal.
    for (const QChar p : presses)
        QTest::mouseClick(p == 'F' ? flat() : p == 'S' ? sharp() : normal(), Qt::LeftButton);

    // Each press must send one frame, so the list is as long as the string of presses.
    QCOMPARE(values(*spy), sent);
    QList<QByteArray> expected;
    for (int v : sent)
        expected.append(frame(8, 10, v));
    QCOMPARE(frames(*spy), expected);
    QCOMPARE(g_musicKey, sent.last());
    QCOMPARE((QStringList{flat()->text(), normal()->text(), sharp()->text()}), captions);
    QCOMPARE(flat()->styleSheet(), selected == "F" ? g_buttonStyleSelected : g_buttonStyleNormal);
    QCOMPARE(normal()->styleSheet(), selected == "N" ? g_buttonStyleSelected : g_buttonStyleNormal);
    QCOMPARE(sharp()->styleSheet(), selected == "S" ? g_buttonStyleSelected : g_buttonStyleNormal);
}

void TestMusic::keySidesRememberTheirStep()
{
    for (const char *p : {"N", "F", "F", "F", "S"})
        QTest::mouseClick(*p == 'F' ? flat() : *p == 'S' ? sharp() : normal(), Qt::LeftButton);
    // The flat side keeps its last caption, unselected.
    QCOMPARE(flat()->text(), QStringLiteral("b3"));
    QCOMPARE(flat()->styleSheet(), g_buttonStyleNormal);
    QCOMPARE(sharp()->text(), QStringLiteral("#1"));
    // The sharp side begins at its own first step, 6, however far the flat side has gone.
    QCOMPARE(values(*spy).last(), 6);
}

void TestMusic::refreshedKeyStepsOn_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("next");
    QTest::newRow("#2") << 7 << "S" << "#2" << 7 << 8;
    // A refresh also sets the step the next press starts from. From #5 the press wraps to 6, just
    // as it does after five real presses.
    QTest::newRow("#5 wraps") << 10 << "S" << "#5" << 10 << 6;
    QTest::newRow("b3") << 2 << "F" << "b3" << 2 << 1;
    QTest::newRow("b5 wraps") << 0 << "F" << "b5" << 0 << 4;
    // Out of range, the key is held at the nearest end and written back, so 42 becomes 10 and the
    // next press sends 6.
    QTest::newRow("above 10 is #5") << 42 << "S" << "#5" << 10 << 6;
    QTest::newRow("below 0 is b5") << -3 << "F" << "b5" << 0 << 4;
}

void TestMusic::refreshedKeyStepsOn()
{
    QFETCH(int, model);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(int, shown);
    QFETCH(int, next);
    g_musicKey = model;
    page->refreshFromModel();
    QPushButton *side = button == "S" ? sharp() : flat();
    QCOMPARE(side->text(), caption);
    QCOMPARE(side->styleSheet(), g_buttonStyleSelected);
    QCOMPARE(normal()->styleSheet(), g_buttonStyleNormal);
    // The model must hold the clamped key, not the raw one, or it would disagree with the caption.
    QCOMPARE(g_musicKey, shown);
    QVERIFY(spy->isEmpty());

    QTest::mouseClick(side, Qt::LeftButton);
    QCOMPARE(frames(*spy), QList<QByteArray>{frame(8, 10, next)});
}

void TestMusic::refreshSendsNothing()
{
    g_musicInput = 4;
    g_musicOutLimit = 4;
    g_exciter = 7; // any non-zero value is on
    g_musicKey = 3;
    page->refreshFromModel();

    QVERIFY(spy->isEmpty());
    QVERIFY(!page->isRefreshing());
    QCOMPARE(limitBox()->text(), QStringLiteral("1.5V"));
    QCOMPARE(limitSlider()->value(), 4);
    QVERIFY(exciter()->checked());
    // The switch shows on, but the refresh leaves the 7 alone and does not turn it into the 255
    // that a press stores.
    QCOMPARE(g_exciter, 7);
    QCOMPARE(page->inputButton(3)->styleSheet(), g_buttonStyleSelected);
    QCOMPARE(page->inputButton(0)->styleSheet(), g_buttonStyleNormal);
    QCOMPARE(flat()->text(), QStringLiteral("b2"));

    // Once refreshed, the page sends again.
    QTest::mouseClick(page->inputButton(0), Qt::LeftButton);
    QCOMPARE(frames(*spy), QList<QByteArray>{frame(8, 11, 1)});
}

void TestMusic::refreshKeepsValuesInRange()
{
    g_musicOutLimit = 6;
    page->refreshFromModel();
    // Clamping 9 to 6 leaves the slider's value as it was, so no valueChanged comes. The model
    // still has to be corrected.
    g_musicOutLimit = 9; // the slider already stands at its end
    // An input above 9 has no button. None is marked then, not even the last one.
    g_musicInput = 12;
    page->refreshFromModel();
    QCOMPARE(g_musicOutLimit, 6);
    QCOMPARE(limitBox()->text(), QStringLiteral("2V"));
    for (int i = 0; i < 9; ++i)
        QCOMPARE(page->inputButton(i)->styleSheet(), g_buttonStyleNormal);
    QVERIFY(spy->isEmpty());
}

void TestMusic::retranslate_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Chinese") << 0 << QStringList{"音乐变调：", "音乐输入：", "蓝牙", "光纤"};
    QTest::newRow("English") << 1 << QStringList{"Music-KEY:", "Music-Input:", "BLU", "OPT"};
}

void TestMusic::retranslate()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    const Language scope(language);
    // Checked first, since a translation that failed to load would otherwise show up as wrong
    // texts below.
    QVERIFY(scope.isLoaded());
    page->retranslate();
    // These four are the texts that differ between the languages; the buttons at 2 and 7 are
    // inputs 3 and 8.
    QCOMPARE((QStringList{child<QLabel>("label_3")->text(), child<QLabel>("label_4")->text(),
                          page->inputButton(2)->text(), page->inputButton(7)->text()}),
             texts);
    // The rest keeps the form's texts.
    QCOMPARE(child<QLabel>("label_2")->text(), QStringLiteral("Music Out Limit:"));
    QCOMPARE(child<QLabel>("label_5")->text(), QStringLiteral("EXCITER:  "));
    QCOMPARE(page->inputButton(0)->text(), QStringLiteral("DVD"));
}

void TestMusic::form()
{
    // Built without openPage, retranslate or a refresh, so the texts are the form's own. That is
    // why BLU and OPT stand beside a Chinese label.
    Music fresh(nullptr);
    QCOMPARE(fresh.objectName(), QStringLiteral("Music"));
    QSlider *slider = fresh.findChild<QSlider *>("horizontalSlider");
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 6);
    QCOMPARE(slider->pageStep(), 1);
    // findChild with the base class would also accept a plain QSlider, so the cast checks that the
    // form really made the derived widget. The line edit is checked the same way.
    QVERIFY(qobject_cast<HSlider *>(slider));
    QVERIFY(qobject_cast<MyLineEdit *>(fresh.findChild<QLineEdit *>("lineEdit")));
    QCOMPARE(fresh.findChild<QLineEdit *>("lineEdit")->text(), QStringLiteral("OFF"));
    QCOMPARE(fresh.findChild<QPushButton *>("pushButton_input_3")->text(), QStringLiteral("BLU"));
    QCOMPARE(fresh.findChild<QPushButton *>("pushButton_input_8")->text(), QStringLiteral("OPT"));
    QCOMPARE(fresh.findChild<QPushButton *>("pushButton_Normal_Tone")->text(), QStringLiteral("♮"));
    QCOMPARE(fresh.findChild<QLabel *>("label_3")->text(), QStringLiteral("音乐变调："));
    SwitchButton *sw = fresh.findChild<SwitchButton *>("widget_ONOFF");
    QCOMPARE(sw->textOff(), QStringLiteral("OFF"));
    QCOMPARE(sw->textOn(), QStringLiteral("ON"));
    QCOMPARE(sw->buttonStyle(), SwitchButton::ButtonStyle_CircleIn);
}

// The macro defines main, so this file and any other test file with it must be built as separate
// programs.
QTEST_MAIN(TestMusic)
#include "tst_music.moc"
