/*
 * Drives the Effect page with key, mouse and focus events and checks that an accepted edit reaches
 * the global model, the slider, the text box and one CommunicationWrite signal with its pattern
 * and frame. init() zeroes the model, builds the page in an active window and attaches a spy, so
 * tests count signals from a known start. Rows 0 to 3 are the two reverb cuts and then the two
 * echo cuts; even rows show Hz, odd rows kHz. A test that sets the model directly must call
 * refreshFromModel() before the page shows it.
 */
#include "effect.h"

#include "channelpagetest.h"
#include "communicationthread.h"
#include "hslider.h"
#include "mode_effect1.h"
#include "mode_effect2.h"
#include "model.h"
#include "mylineedit.h"
#include "../threadlog.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <iterator>

using pagetest::hex;

namespace {
// Gives the model value behind a page row. The row must be 0 to 3, since the index is not checked
// here. The result is a pointer so that tests can set the value as well as read it.
int *cutGlobal(int row)
{
    int *const globals[] = {&g_reverbHighPass, &g_reverbLowPass, &g_echoHighPass, &g_echoLowPass};
    return globals[row];
}

// These globals outlive the page, so without this reset a value stored by one test would leak into
// the next.
void resetEffectModel()
{
    g_effectMode = 0;
    for (int row = 0; row < 4; ++row)
        *cutGlobal(row) = 0;
    std::fill(std::begin(g_echoModeParams), std::end(g_echoModeParams), 0);
    std::fill(std::begin(g_reverbModeParams), std::end(g_reverbModeParams), 0);
}
}

class TestEffect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { logOtherThreadsToStderr(); }
    void cleanupTestCase();
    void init();
    void cleanup();

    void form();
    void startsOnEchoPageWithoutSelection();
    void typedValue_data();
    void typedValue();
    void refusedText_data();
    void refusedText();
    void leavingTheBoxFinishesTheEdit();
    void oneFramePerTypedEntry_data();
    void oneFramePerTypedEntry();
    void everyShownKHzReadsBack();
    void sliderMove_data();
    void sliderMove();
    void refreshShowsModel_data();
    void refreshShowsModel();
    void refreshSendsNothing();
    void refreshKeepsModelInRange();
    void refreshWithUnknownMode();
    void modeSwitch();
    void rowAccessorsOutsideRows();
    void retranslate();

private:
    void type(int row, const QString &text);
    QPushButton *button(const char *name) const { return page->findChild<QPushButton *>(name); }
    QWidget *currentSubPage() const;

    QWidget *window = nullptr;
    Effect *page = nullptr;
    QSignalSpy *spy = nullptr;
};

// Runs once, after the last test's cleanup() has destroyed its page, so no page is left when the
// thread is shut down.
void TestEffect::cleanupTestCase()
{
    CommunicationThread::shutdown();
}

// The spy is attached after construction, so signals emitted by the constructor are not counted.
// The window has to be active because several tests move the keyboard focus and wait for
// QApplication::focusWidget() to follow.
void TestEffect::init()
{
    resetEffectModel();
    window = new QWidget;
    page = new Effect(window);
    page->resize(885, 190);
    window->resize(885, 190);
    spy = new QSignalSpy(page, SIGNAL(CommunicationWrite(QByteArray, QByteArray)));
    QVERIFY(pagetest::showActive(window));
}

// The spy goes first, while the page it listens to still exists. Deleting the window then deletes
// the page as its child, so that pointer is only reset.
void TestEffect::cleanup()
{
    delete spy;
    spy = nullptr;
    delete window;
    window = nullptr;
    page = nullptr;
}

// Replaces the box's text as a user would, then presses Return.
void TestEffect::type(int row, const QString &text)
{
    pagetest::typeInto(page->lineEditAt(row), text, Qt::TabFocusReason);
}

// The stack is the layout of the child named "widget". A layout of another kind gives null, which
// makes the comparisons in the callers fail.
QWidget *TestEffect::currentSubPage() const
{
    auto *stack = qobject_cast<QStackedLayout *>(page->findChild<QWidget *>("widget")->layout());
    return stack ? stack->currentWidget() : nullptr;
}

void TestEffect::form()
{
    const struct {
        const char *box;
        const char *slider;
        const char *text;
        // The number of steps above the row's lowest frequency. A kHz row has 10 Hz steps, so (18
        // - 4) * 100 = 1400. The Hz rows are not linear: code 130 is 150 Hz, 155 is 200 Hz and 472
        // is 1001 Hz.
        int maximum;
    } rows[] = {
        {"lineEdit_1", "horizontalSlider_1", "20Hz", 472},
        {"lineEdit_2", "horizontalSlider_2", "4KHz", 1400},
        {"lineEdit_3", "horizontalSlider_3", "20Hz", 472},
        {"lineEdit_4", "horizontalSlider_4", "4KHz", 1400},
    };
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(page->lineEditAt(i)->objectName(), QString(rows[i].box));
        QCOMPARE(page->sliderAt(i)->objectName(), QString(rows[i].slider));
        QCOMPARE(page->lineEditAt(i)->text(), QString(rows[i].text));
        QCOMPARE(page->sliderAt(i)->maximum(), rows[i].maximum);
        QCOMPARE(page->sliderAt(i)->minimum(), 0);
        QCOMPARE(page->sliderAt(i)->pageStep(), 1);
    }
    // Only the Hz boxes are validated: the kHz boxes take decimals and a unit.
    QVERIFY(page->lineEditAt(0)->validator());
    QVERIFY(page->lineEditAt(2)->validator());
    QVERIFY(!page->lineEditAt(1)->validator());
    QVERIFY(!page->lineEditAt(3)->validator());
    QCOMPARE(page->findChild<QLabel *>("label")->text(), QString("效果模式："));
    QCOMPARE(button("pushButton_Echo_Echo")->text(), QString("Echo + Echo"));
    QCOMPARE(button("pushButton_Echo_Rev")->text(), QString("Echo + Rev"));
}

// Building the page marks no mode. Although the model already says 0, neither button has the
// normal or the selected style until refreshFromModel() runs.
void TestEffect::startsOnEchoPageWithoutSelection()
{
    QVERIFY(qobject_cast<mode_effect1 *>(currentSubPage()));
    QVERIFY(page->findChild<mode_effect2 *>());
    for (const char *name : {"pushButton_Echo_Echo", "pushButton_Echo_Rev"}) {
        QVERIFY(button(name)->styleSheet() != g_buttonStyleNormal);
        QVERIFY(button(name)->styleSheet() != g_buttonStyleSelected);
    }
}

// What a typed value stores, shows and sends: exactly one frame per edit.
void TestEffect::typedValue_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("frame");

    // The pattern ends in bytes 7 and 8 of the frame, here 04 02, and the second of them is row +
    // 2. Bytes 9 and 10 carry the stored value, high byte first: 472 is 01d8. The last byte is the
    // sum from byte 7 on, 04 + 02 + 01 + d8 = df, so a new expected value needs a new last byte
    // too.
    QTest::newRow("REV-HP 1001") << 0 << "1001" << 472 << "1001Hz" << hex("35820402") << hex("a56733313130 05 04 02 01d8 df");
    // In this range a step is wider than 1 Hz, so 201 has no code of its own. It takes the code of
    // 200 Hz, 155 or 9b, and the box is rewritten to match.
    QTest::newRow("REV-HP 201 snaps") << 0 << "201" << 155 << "200Hz" << hex("35820402") << hex("a56733313130 05 04 02 009b a1");
    // Model and slider already stand at 0, so this frame cannot depend on the slider moving: the
    // typed entry itself has to send.
    QTest::newRow("REV-HP 20") << 0 << "20" << 0 << "20Hz" << hex("35820402") << hex("a56733313130 05 04 02 0000 06");
    // 4.1 kHz is 9.99... steps above 4 kHz: rounded, it stays what was typed.
    QTest::newRow("REV-LP 4.1KHz") << 1 << "4.1KHz" << 10 << "4.1KHz" << hex("35820403") << hex("a56733313130 05 04 03 000a 11");
    QTest::newRow("REV-LP 17.99KHz") << 1 << "17.99KHz" << 1399 << "17.99KHz" << hex("35820403") << hex("a56733313130 05 04 03 0577 83");
    // (4.106 - 4) * 100 = 10.6, which rounds to 11. The box is then written from the stored step
    // and not from the typed text, hence 4.11.
    QTest::newRow("REV-LP between steps") << 1 << "4.106" << 11 << "4.11KHz" << hex("35820403") << hex("a56733313130 05 04 03 000b 12");
    QTest::newRow("REV-LP 4.5") << 1 << "4.5" << 50 << "4.5KHz" << hex("35820403") << hex("a56733313130 05 04 03 0032 39");
    QTest::newRow("REV-LP 4.5KHz") << 1 << "4.5KHz" << 50 << "4.5KHz" << hex("35820403") << hex("a56733313130 05 04 03 0032 39");
    QTest::newRow("REV-LP 18KHz") << 1 << "18KHz" << 1400 << "18KHz" << hex("35820403") << hex("a56733313130 05 04 03 0578 84");
    QTest::newRow("REV-LP space before unit") << 1 << "12 KHz" << 800 << "12KHz" << hex("35820403") << hex("a56733313130 05 04 03 0320 2a");
    QTest::newRow("Echo-HP 150") << 2 << "150" << 130 << "150Hz" << hex("35820404") << hex("a56733313130 05 04 04 0082 8a");
    QTest::newRow("Echo-LP 18KHz") << 3 << "18KHz" << 1400 << "18KHz" << hex("35820405") << hex("a56733313130 05 04 05 0578 86");
    // Beyond 4..18 kHz the value is held at the slider's ends instead of reaching the device.
    QTest::newRow("Echo-LP 25KHz held at 18") << 3 << "25KHz" << 1400 << "18KHz" << hex("35820405") << hex("a56733313130 05 04 05 0578 86");
    // This would be about 1e11 steps, more than an int can hold, so the limit has to apply before
    // the value becomes an int.
    QTest::newRow("Echo-LP 1e9 held at 18") << 3 << "1e9" << 1400 << "18KHz" << hex("35820405") << hex("a56733313130 05 04 05 0578 86");
    QTest::newRow("Echo-LP 3 held at 4") << 3 << "3" << 0 << "4KHz" << hex("35820405") << hex("a56733313130 05 04 05 0000 09");
    QTest::newRow("Echo-LP -5KHz held at 4") << 3 << "-5KHz" << 0 << "4KHz" << hex("35820405") << hex("a56733313130 05 04 05 0000 09");
}

void TestEffect::typedValue()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, frame);

    type(row, typed);
    QCOMPARE(*cutGlobal(row), stored);
    QCOMPARE(page->sliderAt(row)->value(), stored);
    QCOMPARE(page->lineEditAt(row)->text(), shown);
    // An entry also moves the slider to the new value. The count of 1 makes sure that the edit and
    // the slider's change do not both send.
    QCOMPARE(spy->count(), 1);
    QCOMPARE(spy->at(0).at(0).toByteArray().toHex(' '), pattern.toHex(' '));
    QCOMPARE(spy->at(0).at(1).toByteArray().toHex(' '), frame.toHex(' '));
}

// Text that is no value changes nothing and sends nothing; the box shows the stored value.
void TestEffect::refusedText_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letters") << 1 << "abc" << "4.5KHz";
    // The unit is matched with its case: KHz or no unit at all is accepted, khz is not.
    QTest::newRow("lower-case unit") << 1 << "4.5khz" << "4.5KHz";
    QTest::newRow("Hz unit in a kHz box") << 1 << "4500Hz" << "4.5KHz";
    QTest::newRow("empty") << 3 << "" << "4.5KHz";
    QTest::newRow("nan") << 3 << "nan" << "4.5KHz";
    QTest::newRow("inf") << 3 << "infKHz" << "4.5KHz";
    QTest::newRow("comma decimal") << 3 << "4,5" << "4.5KHz";
    // The Hz boxes' validator takes these as unfinished: Return shows the stored value again.
    QTest::newRow("Hz beyond 1001") << 0 << "5000" << "150Hz";
    // A Hz box refuses a number outside its range, whereas a kHz box accepts it and holds it at
    // the nearest end, as with 3 held at 4 in typedValue_data().
    QTest::newRow("Hz below 20") << 2 << "10" << "150Hz";
}

void TestEffect::refusedText()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    // Non-zero start values tell a refused text from one that was read as a low number and held at
    // step 0. Step 50 shows 4.5KHz and code 130 shows 150Hz.
    g_reverbLowPass = g_echoLowPass = 50;
    g_reverbHighPass = g_echoHighPass = 130;
    page->refreshFromModel();
    spy->clear();

    type(row, typed);
    QCOMPARE(*cutGlobal(row), row % 2 ? 50 : 130);
    QCOMPARE(page->sliderAt(row)->value(), row % 2 ? 50 : 130);
    QCOMPARE(page->lineEditAt(row)->text(), shown);
    QCOMPARE(spy->count(), 0);
}

void TestEffect::leavingTheBoxFinishesTheEdit()
{
    MyLineEdit *box = page->lineEditAt(3);
    box->setFocus(Qt::TabFocusReason);
    // Focus can arrive later than it is requested, so the test waits. If the box never had it,
    // moving to another box would not make this one lose it.
    QTRY_COMPARE(QApplication::focusWidget(), box);
    // Selecting the old text makes the typed keys replace it. No Return follows, because losing
    // the focus is what has to complete the edit.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "4.5");
    page->lineEditAt(0)->setFocus(Qt::TabFocusReason);

    QTRY_COMPARE(spy->count(), 1);
    QCOMPARE(g_echoLowPass, 50);
    QCOMPARE(box->text(), QString("4.5KHz"));
    QCOMPARE(spy->at(0).at(1).toByteArray().toHex(' '), hex("a56733313130 05 04 05 0032 3b").toHex(' '));
}

// The boxes act once per typed entry: a box left untouched sends nothing, and Return
// followed by leaving sends once.
void TestEffect::oneFramePerTypedEntry_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed"); // empty: the box is left as it is
    QTest::addColumn<bool>("pressReturn");
    // The values expected in the frames, in sending order. An empty list means that nothing may be
    // sent.
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("kHz box left untouched") << 1 << "" << false << QList<int>{};
    QTest::newRow("Hz box left untouched") << 0 << "" << false << QList<int>{};
    // Return alone is not an entry. Typing the same text again is one, as everyShownKHzReadsBack()
    // shows.
    QTest::newRow("kHz box, Return without an edit") << 3 << "" << true << QList<int>{};
    QTest::newRow("kHz Return, then leaving") << 1 << "4.1KHz" << true << QList<int>{10};
    QTest::newRow("kHz edit left without Return") << 3 << "4.1" << false << QList<int>{10};
    QTest::newRow("Hz Return, then leaving") << 2 << "150" << true << QList<int>{130};
}

void TestEffect::oneFramePerTypedEntry()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, pressReturn);
    QFETCH(QList<int>, values);
    g_reverbLowPass = g_echoLowPass = 50;
    page->refreshFromModel();
    MyLineEdit *box = page->lineEditAt(row);
    box->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    if (!typed.isEmpty()) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, typed);
    }
    if (pressReturn)
        QTest::keyClick(box, Qt::Key_Return);
    // Leave, come back and leave again.
    for (QWidget *next : {static_cast<QWidget *>(page->sliderAt(row)), static_cast<QWidget *>(box),
                          static_cast<QWidget *>(page->sliderAt(row))}) {
        // The first move takes the focus from the edited box; the other two return and leave again
        // with nothing typed, so a box that still counted itself as edited would send a second
        // frame. Each move is awaited so that the next one starts from the right widget.
        next->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), next);
    }
    QList<int> sent;
    for (const QList<QVariant> &args : qAsConst(*spy)) {
        const QByteArray f = args.at(1).toByteArray();
        // The casts matter because at() returns char, which may be signed: 150 Hz is code 130,
        // byte 82, and would otherwise turn negative and spoil the combined value.
        sent << (quint8(f.at(9)) << 8 | quint8(f.at(10)));
    }
    QCOMPARE(sent, values);
    if (!values.isEmpty())
        QCOMPARE(*cutGlobal(row), values.last());
}

// Typing back what a kHz box shows stores and sends the value it stands for, for all 1401.
void TestEffect::everyShownKHzReadsBack()
{
    MyLineEdit *box = page->lineEditAt(1);
    // Both ends count: 0 shows 4KHz and 1400 shows 18KHz. Some decimals, such as 4.1, land just
    // under their step when converted back, so a conversion that cut off the fraction would fail
    // in this loop.
    for (int value = 0; value <= 1400; ++value) {
        g_reverbLowPass = value;
        page->refreshFromModel();
        const QString shown = box->text();
        spy->clear();
        type(1, shown);
        QCOMPARE(g_reverbLowPass, value);
        QCOMPARE(box->text(), shown);
        // The typed value equals the stored one and a frame is still due: an entry sends whether
        // or not it changes the model.
        QCOMPARE(spy->count(), 1);
        const QByteArray f = spy->at(0).at(1).toByteArray();
        QCOMPARE(quint8(f.at(9)) << 8 | quint8(f.at(10)), value);
    }
}

void TestEffect::sliderMove_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("frame");

    // The sliders start at 0. End jumps to the maximum in one change and so gives one frame, while
    // Right moves by a single step.
    QTest::newRow("REV-HP end") << 0 << int(Qt::Key_End) << 472 << "1001Hz" << hex("35820402") << hex("a56733313130 05 04 02 01d8 df");
    QTest::newRow("REV-HP one step") << 0 << int(Qt::Key_Right) << 1 << "21Hz" << hex("35820402") << hex("a56733313130 05 04 02 0001 07");
    QTest::newRow("REV-LP one step") << 1 << int(Qt::Key_Right) << 1 << "4.01KHz" << hex("35820403") << hex("a56733313130 05 04 03 0001 08");
    QTest::newRow("REV-LP end") << 1 << int(Qt::Key_End) << 1400 << "18KHz" << hex("35820403") << hex("a56733313130 05 04 03 0578 84");
    QTest::newRow("Echo-HP end") << 2 << int(Qt::Key_End) << 472 << "1001Hz" << hex("35820404") << hex("a56733313130 05 04 04 01d8 e1");
    QTest::newRow("Echo-LP end") << 3 << int(Qt::Key_End) << 1400 << "18KHz" << hex("35820405") << hex("a56733313130 05 04 05 0578 86");
}

void TestEffect::sliderMove()
{
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, frame);

    QTest::keyClick(page->sliderAt(row), Qt::Key(key));
    QCOMPARE(*cutGlobal(row), stored);
    // The reverse direction of typedValue(): here the slider is the source, and the box has to
    // follow it without sending a frame of its own.
    QCOMPARE(page->lineEditAt(row)->text(), shown);
    QCOMPARE(spy->count(), 1);
    QCOMPARE(spy->at(0).at(0).toByteArray().toHex(' '), pattern.toHex(' '));
    QCOMPARE(spy->at(0).at(1).toByteArray().toHex(' '), frame.toHex(' '));
}

void TestEffect::refreshShowsModel_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("code 0") << 0 << 0 << "20Hz";
    QTest::newRow("code 155") << 2 << 155 << "200Hz";
    QTest::newRow("code 472") << 0 << 472 << "1001Hz";
    QTest::newRow("kHz 0") << 1 << 0 << "4KHz";
    // Hundredths keep their leading zero, 4 + 9 / 100 = 4.09, while a trailing zero is dropped, so
    // 50 shows as 4.5 in the next row.
    QTest::newRow("kHz 9") << 1 << 9 << "4.09KHz";
    QTest::newRow("kHz 50") << 3 << 50 << "4.5KHz";
    QTest::newRow("kHz 1399") << 3 << 1399 << "17.99KHz";
    QTest::newRow("kHz 1400") << 1 << 1400 << "18KHz";
}

void TestEffect::refreshShowsModel()
{
    QFETCH(int, row);
    QFETCH(int, value);
    QFETCH(QString, shown);

    *cutGlobal(row) = value;
    page->refreshFromModel();
    QCOMPARE(page->sliderAt(row)->value(), value);
    QCOMPARE(page->lineEditAt(row)->text(), shown);
    QCOMPARE(spy->count(), 0);
}

void TestEffect::refreshSendsNothing()
{
    auto *echo = page->findChild<mode_effect1 *>();
    auto *reverb = page->findChild<mode_effect2 *>();
    // The sub-pages have a CommunicationWrite signal of their own, so each gets its own spy; the
    // page's spy alone could miss a signal that stays inside a sub-page.
    QSignalSpy echoSpy(echo, SIGNAL(CommunicationWrite(QByteArray, QByteArray)));
    QSignalSpy reverbSpy(reverb, SIGNAL(CommunicationWrite(QByteArray, QByteArray)));

    // Mode 4 belongs to the Echo + Rev button and the mode_effect2 sub-page, mode 0 to Echo + Echo
    // and mode_effect1.
    g_effectMode = 4;
    g_reverbHighPass = 300;
    g_reverbLowPass = 700;
    g_echoHighPass = 10;
    g_echoLowPass = 1;
    // A different value for each parameter shows that a slider gets its own and not a neighbour's:
    // index 9 holds 7 + 9 = 16.
    for (int i = 0; i < kEffectParamCount; ++i)
        g_reverbModeParams[i] = 7 + i;
    page->refreshFromModel();

    QCOMPARE(spy->count(), 0);
    QCOMPARE(reverbSpy.count(), 0);
    QCOMPARE(echoSpy.count(), 0);
    QCOMPARE(page->sliderAt(0)->value(), 300);
    QCOMPARE(page->sliderAt(1)->value(), 700);
    QCOMPARE(page->sliderAt(2)->value(), 10);
    QCOMPARE(page->sliderAt(3)->value(), 1);
    QCOMPARE(currentSubPage(), reverb);
    QCOMPARE(reverb->sliderAt(9)->value(), 16);
    QCOMPARE(button("pushButton_Echo_Rev")->styleSheet(), g_buttonStyleSelected);
    QCOMPARE(button("pushButton_Echo_Echo")->styleSheet(), g_buttonStyleNormal);

    // After the refresh the page sends again.
    QTest::keyClick(page->sliderAt(3), Qt::Key_Right);
    QCOMPARE(spy->count(), 1);
}

// Values from the device beyond a slider's range are kept as the slider shows them.
void TestEffect::refreshKeepsModelInRange()
{
    g_reverbHighPass = 472;
    g_reverbLowPass = 1400;
    // Moves the reverb sliders to their ends first. A slider emits valueChanged only when its
    // value changes, and 5000 held at 472 is no change, so that signal cannot correct the model.
    // The refresh has to write the held value back itself.
    page->refreshFromModel();
    g_reverbHighPass = 5000; // the slider already stands at its end
    g_reverbLowPass = 20000;
    g_echoHighPass = -3;
    g_echoLowPass = 1401;
    page->refreshFromModel();

    QCOMPARE(g_reverbHighPass, 472);
    QCOMPARE(g_reverbLowPass, 1400);
    QCOMPARE(g_echoHighPass, 0);
    QCOMPARE(g_echoLowPass, 1400);
    QCOMPARE(page->lineEditAt(0)->text(), QString("1001Hz"));
    QCOMPARE(page->lineEditAt(1)->text(), QString("18KHz"));
    QCOMPARE(page->lineEditAt(2)->text(), QString("20Hz"));
    QCOMPARE(page->lineEditAt(3)->text(), QString("18KHz"));
    QCOMPARE(spy->count(), 0);
}

void TestEffect::refreshWithUnknownMode()
{
    // Mode 4 comes first to move the stack off its starting page. Still being on the reverb page
    // under mode 2 then means that the refresh left the stack alone and did not fall back to the
    // first page.
    g_effectMode = 4;
    page->refreshFromModel();
    auto *reverb = page->findChild<mode_effect2 *>();
    g_reverbModeParams[0] = 3;
    g_effectMode = 2;
    g_echoLowPass = 100;
    page->refreshFromModel();

    QCOMPARE(button("pushButton_Echo_Echo")->styleSheet(), g_buttonStyleNormal);
    QCOMPARE(button("pushButton_Echo_Rev")->styleSheet(), g_buttonStyleNormal);
    QCOMPARE(currentSubPage(), reverb);
    QCOMPARE(reverb->sliderAt(0)->value(), 0); // no sub-page refresh
    // The cut rows do not depend on the mode, so they are refreshed even when it is unknown.
    QCOMPARE(page->sliderAt(3)->value(), 100);
    QCOMPARE(spy->count(), 0);
}

void TestEffect::modeSwitch()
{
    // Needed to mark mode 0 as selected, since a newly built page marks neither button.
    page->refreshFromModel();
    auto *echo = page->findChild<mode_effect1 *>();
    auto *reverb = page->findChild<mode_effect2 *>();
    QPushButton *echoButton = button("pushButton_Echo_Echo");
    QPushButton *reverbButton = button("pushButton_Echo_Rev");

    // The current mode's button does nothing.
    QTest::mouseClick(echoButton, Qt::LeftButton);
    QCOMPARE(spy->count(), 0);
    QCOMPARE(echoButton->styleSheet(), g_buttonStyleSelected);

    // The 5 must survive the switch. The spy is cleared afterwards so that only what the click
    // sends is counted.
    reverb->sliderAt(0)->setValue(5); // what the sub-page showed before
    spy->clear();
    QTest::mouseClick(reverbButton, Qt::LeftButton);
    QCOMPARE(g_effectMode, 4);
    QCOMPARE(currentSubPage(), reverb);
    QCOMPARE(reverb->sliderAt(0)->value(), 5);
    QCOMPARE(reverbButton->styleSheet(), g_buttonStyleSelected);
    QCOMPARE(echoButton->styleSheet(), g_buttonStyleNormal);
    QCOMPARE(spy->count(), 1);
    QCOMPARE(spy->at(0).at(0).toByteArray().toHex(' '), hex("3582041b").toHex(' '));
    // The mode takes one byte where a cut takes two, so the frame is a byte shorter and byte 6,
    // which counts the bytes after it, is 04 instead of 05. The last byte is again a sum: 04 + 1b
    // + 04 = 23.
    QCOMPARE(spy->at(0).at(1).toByteArray().toHex(' '), hex("a56733313130 04 04 1b 04 23").toHex(' '));

    // Reverb is now the current mode, so its button has become the one that does nothing and the
    // count stays at 1.
    QTest::mouseClick(reverbButton, Qt::LeftButton);
    QCOMPARE(spy->count(), 1);

    QTest::mouseClick(echoButton, Qt::LeftButton);
    QCOMPARE(g_effectMode, 0);
    QCOMPARE(currentSubPage(), echo);
    QCOMPARE(echoButton->styleSheet(), g_buttonStyleSelected);
    QCOMPARE(spy->count(), 2);
    QCOMPARE(spy->at(1).at(1).toByteArray().toHex(' '), hex("a56733313130 04 04 1b 00 1f").toHex(' '));
}

// Unlike cutGlobal(), these accessors check the row and answer null outside 0 to 3.
void TestEffect::rowAccessorsOutsideRows()
{
    QVERIFY(!page->lineEditAt(-1));
    QVERIFY(!page->lineEditAt(4));
    QVERIFY(!page->sliderAt(-1));
    QVERIFY(!page->sliderAt(4));
}

void TestEffect::retranslate()
{
    // The position ties the three lists together: caption i must show english[i] or chinese[i], so
    // an entry added to one needs its partner in the others.
    const char *captions[] = {"label_2", "label_3", "label_4", "label_5", "label"};
    const QStringList english = {"REV-HP:", "REV-LP:", "Echo-HP:", "Echo-LP:", "Eff-Mode: "};
    const QStringList chinese = {"混响低切：", "混响高切：", "回声低切：", "回声高切：", "效果模式："};

    QTranslator translator;
    QVERIFY(translator.load(":/language/en.qm"));
    QCoreApplication::installTranslator(&translator);
    page->retranslate();
    for (int i = 0; i < 5; ++i)
        QCOMPARE(page->findChild<QLabel *>(captions[i])->text(), english[i]);
    // Box and button texts stay as they are.
    QCOMPARE(page->lineEditAt(1)->text(), QString("4KHz"));
    QCOMPARE(button("pushButton_Echo_Rev")->text(), QString("Echo + Rev"));

    // A form built under the translation takes its own context's text.
    Effect english_page;
    // "EFF-Mode: " here and "Eff-Mode: " above are both intended. A translation is looked up by
    // context as well as by source text, and building the form uses another context than
    // retranslate() does.
    QCOMPARE(english_page.findChild<QLabel *>("label")->text(), QString("EFF-Mode: "));

    // A translator applies to the whole application, so it is taken out before the test ends. The
    // captions then return to the Chinese source text, but only once retranslate() is called
    // again.
    QCoreApplication::removeTranslator(&translator);
    page->retranslate();
    for (int i = 0; i < 5; ++i)
        QCOMPARE(page->findChild<QLabel *>(captions[i])->text(), chinese[i]);
}

QTEST_MAIN(TestEffect)
#include "tst_effect.moc"
