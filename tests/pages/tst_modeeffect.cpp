/*
 * Tests the echo and reverb parameter pages through their sliders, labels and outgoing frames.
 * Before each test, and before each data row of a test, both models are zeroed and both pages are
 * built anew, so no row depends on an earlier one. Keyboard steps move a slider, and the tests
 * then compare the model entry, the label text and the CommunicationWrite signal caught by a spy.
 * In the other direction, values written into the model reach the sliders through
 * refreshFromModel, which must not send. Most slots take a page number from their data row, so one
 * body serves both pages.
 */
#include "mode_effect1.h"
#include "mode_effect2.h"

#include "channelpagetest.h"
#include "communicationthread.h"
#include "hslider.h"
#include "model.h"
#include "../threadlog.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <iterator>
#include <memory>

using pagetest::hex;

namespace {
// These numbers are just tags for the data rows. pageOf takes anything other than kEcho as reverb,
// so a third page needs a branch of its own there.
constexpr int kEcho = 1;
constexpr int kReverb = 2;
}

// Qt Test pairs a slot named X_data with the slot X and calls X once per row, with init before and
// cleanup after each call. The page tests work on pages that have been neither moved nor refreshed
// before.
class TestModeEffect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { logOtherThreadsToStderr(); }
    void cleanupTestCase();
    void init();
    void cleanup();

    void form_data();
    void form();
    void sliderMove_data();
    void sliderMove();
    void echoDelayTable_data();
    void echoDelayTable();
    void echoDelayOutsideTable();
    void labelsKeepFormTextUntilAMove();
    void refreshSendsNothing_data();
    void refreshSendsNothing();
    void refreshKeepsModelInRange();
    void disableSliders_data();
    void disableSliders();
    void accessorsOutsideRows_data();
    void accessorsOutsideRows();
    void scrollBarTakesItsSheetInAStyledWindow_data();
    void scrollBarTakesItsSheetInAStyledWindow();

private:
    // Returns a borrowed pointer. The fixture keeps ownership, and the pointer is dead once
    // cleanup has reset the page.
    EffectParamPage *pageOf(int which) const
    {
        if (which == kEcho)
            return echo.get();
        return reverb.get();
    }
    // Moves the slider to value with the keyboard, the last step alone under the spy.
    void moveTo(EffectParamPage *page, int index, int value, QSignalSpy &spy);

    std::unique_ptr<mode_effect1> echo;
    std::unique_ptr<mode_effect2> reverb;
};

void TestModeEffect::cleanupTestCase()
{
    // Runs after the last cleanup, when both pages are already gone.
    CommunicationThread::shutdown();
}

void TestModeEffect::init()
{
    // The models are globals and outlive the pages, so values left by one row would reach the
    // next. They are zeroed before the pages are built, so a page never starts beside old values.
    std::fill(std::begin(g_echoModeParams), std::end(g_echoModeParams), 0);
    std::fill(std::begin(g_reverbModeParams), std::end(g_reverbModeParams), 0);
    echo = std::make_unique<mode_effect1>();
    reverb = std::make_unique<mode_effect2>();
    echo->show();
    reverb->show();
}

void TestModeEffect::cleanup()
{
    echo.reset();
    reverb.reset();
}

// Home gives a known start at 0, then the slider is brought to the neighbour of value and the spy
// is emptied, so the spy holds what the last key caused and nothing else. For 15 that is Home, 14
// times Right, clear, Right. The value must lie between 0 and the slider's maximum, or the final
// compare fails.
void TestModeEffect::moveTo(EffectParamPage *page, int index, int value, QSignalSpy &spy)
{
    HSlider *slider = page->sliderAt(index);
    // Zero has no neighbour below it, so it is reached from 1 with Left. Pressing Home on a slider
    // that already stands at 0 would change nothing and so send nothing.
    const bool fromBelow = value > 0;
    QTest::keyClick(slider, Qt::Key_Home);
    for (int v = 0; v < value - 1; ++v)
        QTest::keyClick(slider, Qt::Key_Right);
    if (!fromBelow)
        QTest::keyClick(slider, Qt::Key_Right);
    // Checks the start of the last step: 79 for a target of 80, and 1 for a target of 0.
    QCOMPARE(slider->value(), fromBelow ? value - 1 : 1);
    spy.clear();
    QTest::keyClick(slider, fromBelow ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(slider->value(), value);
}

void TestModeEffect::form_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("maxima");

    // The position in each list is the row index on the page, so captions and maxima must keep the
    // same order and length.
    QTest::newRow("echo") << kEcho
                          << QStringList{"Echo-A Rep", "Echo-A Dly", "Echo-A Vol", "Echo-B Vol", "Echo-B H_Cut",
                                         "Echo-B L/R", "Echo-B Rep", "Echo-B Dly"}
                          << QList<int>{15, 15, 80, 80, 100, 127, 100, 127};
    QTest::newRow("reverb") << kReverb
                            << QStringList{"Echo Rep", "Echo Dly", "Echo Vol", "REV Vol", "REV 1 Time", "REV 2 Time",
                                           "REV 3 Time", "REV Dly", "REV H_Cut1", "REV H_Cut2"}
                            << QList<int>{15, 15, 80, 80, 60, 60, 60, 40, 100, 100};
}

void TestModeEffect::form()
{
    QFETCH(int, which);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, maxima);

    EffectParamPage *page = pageOf(which);
    for (int i = 0; i < captions.size(); ++i) {
        // Object names count from 1 while rows count from 0, and the caption labels are numbered
        // from 111. Row 9 of the reverb page is thus horizontalSlider_10 with label_10 for its
        // value and label_120 for its caption.
        QCOMPARE(page->sliderAt(i)->objectName(), QString("horizontalSlider_%1").arg(i + 1));
        QCOMPARE(page->valueLabelAt(i)->objectName(), QString("label_%1").arg(i + 1));
        QCOMPARE(page->findChild<QLabel *>(QString("label_%1").arg(111 + i))->text(), captions[i]);
        QCOMPARE(page->sliderAt(i)->maximum(), maxima[i]);
        QCOMPARE(page->sliderAt(i)->singleStep(), 1);
        QCOMPARE(page->sliderAt(i)->pageStep(), 1);
        QCOMPARE(page->valueLabelAt(i)->text(), QString("0"));
    }
    // The first index past the list must give null, which fails the test if a page gains a row
    // that has no caption here.
    QVERIFY(!page->sliderAt(captions.size()));
}

// Every row: what its label shows and the frame it sends.
void TestModeEffect::sliderMove_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("frame");

    // The parameter byte follows the row: 06 plus the index on the echo page, 0e plus the index on
    // the reverb page, and the pattern ends in the same byte. The frame's last byte is the sum of
    // the three before it, here 04 + 06 + 0f = 19.
    QTest::newRow("Echo-A Rep 15") << kEcho << 0 << 15 << "15" << hex("35820406") << hex("a56733313130 04 04 06 0f 19");
    QTest::newRow("Echo-A Rep 5") << kEcho << 0 << 5 << "5" << hex("35820406") << hex("a56733313130 04 04 06 05 0f");
    QTest::newRow("Echo-A Dly 0") << kEcho << 1 << 0 << "12ms" << hex("35820407") << hex("a56733313130 04 04 07 00 0b");
    QTest::newRow("Echo-A Dly 15") << kEcho << 1 << 15 << "196ms" << hex("35820407") << hex("a56733313130 04 04 07 0f 1a");
    QTest::newRow("Echo-A Vol 80") << kEcho << 2 << 80 << "80" << hex("35820408") << hex("a56733313130 04 04 08 50 5c");
    QTest::newRow("Echo-B Vol 80") << kEcho << 3 << 80 << "80" << hex("35820409") << hex("a56733313130 04 04 09 50 5d");
    QTest::newRow("Echo-B H_Cut 100") << kEcho << 4 << 100 << "100" << hex("3582040a") << hex("a56733313130 04 04 0a 64 72");
    QTest::newRow("Echo-B L/R 127") << kEcho << 5 << 127 << "127" << hex("3582040b") << hex("a56733313130 04 04 0b 7f 8e");
    QTest::newRow("Echo-B Rep 100") << kEcho << 6 << 100 << "100" << hex("3582040c") << hex("a56733313130 04 04 0c 64 74");
    // This delay counts 3 ms a step, so 127 shows 381 ms. The delay in row 1 goes through a table
    // instead, where step 0 is already 12 ms.
    QTest::newRow("Echo-B Dly 127") << kEcho << 7 << 127 << "381ms" << hex("3582040d") << hex("a56733313130 04 04 0d 7f 90");
    QTest::newRow("Echo-B Dly 0") << kEcho << 7 << 0 << "0ms" << hex("3582040d") << hex("a56733313130 04 04 0d 00 11");

    QTest::newRow("Echo Rep 15") << kReverb << 0 << 15 << "15" << hex("3582040e") << hex("a56733313130 04 04 0e 0f 21");
    QTest::newRow("Echo Dly 0") << kReverb << 1 << 0 << "12ms" << hex("3582040f") << hex("a56733313130 04 04 0f 00 13");
    QTest::newRow("Echo Dly 15") << kReverb << 1 << 15 << "196ms" << hex("3582040f") << hex("a56733313130 04 04 0f 0f 22");
    QTest::newRow("Echo Vol 80") << kReverb << 2 << 80 << "80" << hex("35820410") << hex("a56733313130 04 04 10 50 64");
    QTest::newRow("REV Vol 80") << kReverb << 3 << 80 << "80" << hex("35820411") << hex("a56733313130 04 04 11 50 65");
    QTest::newRow("REV 1 Time 60") << kReverb << 4 << 60 << "6s" << hex("35820412") << hex("a56733313130 04 04 12 3c 52");
    QTest::newRow("REV 1 Time 1") << kReverb << 4 << 1 << "0.1s" << hex("35820412") << hex("a56733313130 04 04 12 01 17");
    // The reverb times are tenths of a second, shown without a trailing zero: 25 is 2.5s and 60 is
    // 6s.
    QTest::newRow("REV 2 Time 25") << kReverb << 5 << 25 << "2.5s" << hex("35820413") << hex("a56733313130 04 04 13 19 30");
    QTest::newRow("REV 3 Time 0") << kReverb << 6 << 0 << "0s" << hex("35820414") << hex("a56733313130 04 04 14 00 18");
    QTest::newRow("REV 3 Time 60") << kReverb << 6 << 60 << "6s" << hex("35820414") << hex("a56733313130 04 04 14 3c 54");
    QTest::newRow("REV Dly 40") << kReverb << 7 << 40 << "40ms" << hex("35820415") << hex("a56733313130 04 04 15 28 41");
    QTest::newRow("REV H_Cut1 100") << kReverb << 8 << 100 << "100" << hex("35820416") << hex("a56733313130 04 04 16 64 7e");
    QTest::newRow("REV H_Cut2 100") << kReverb << 9 << 100 << "100" << hex("35820417") << hex("a56733313130 04 04 17 64 7f");
}

void TestModeEffect::sliderMove()
{
    QFETCH(int, which);
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(QString, shown);
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, frame);

    EffectParamPage *page = pageOf(which);
    QSignalSpy spy(page, SIGNAL(CommunicationWrite(QByteArray, QByteArray)));
    moveTo(page, index, value, spy);

    // The page must write into its own array; both arrays use the same indexes, so a mix-up would
    // show here.
    QCOMPARE((which == kEcho ? g_echoModeParams : g_reverbModeParams)[index], value);
    QCOMPARE(page->valueLabelAt(index)->text(), shown);
    // moveTo emptied the spy before the last key, so one step has to mean exactly one frame.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toByteArray().toHex(' '), pattern.toHex(' '));
    QCOMPARE(spy.at(0).at(1).toByteArray().toHex(' '), frame.toHex(' '));
}

void TestModeEffect::echoDelayTable_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("shown");
    // The steps are uneven, 12 or 13 ms apart, so the values are listed and not computed from a
    // factor.
    const int ms[] = {12, 24, 36, 49, 61, 73, 86, 98, 110, 122, 135, 147, 159, 172, 184, 196};
    for (int step = 0; step < 16; ++step)
        QTest::addRow("%d", step) << step << QString("%1ms").arg(ms[step]);
}

void TestModeEffect::echoDelayTable()
{
    QFETCH(int, step);
    QFETCH(QString, shown);
    // chopped(2) cuts off the "ms", so one column serves both the number and the label: "49ms"
    // gives 49 for step 3.
    QCOMPARE(echoDelayMs(step), shown.chopped(2).toInt());
    // Row 1 is the table delay on both pages. The spy is there because moveTo needs one; the
    // frames are compared in sliderMove.
    for (EffectParamPage *page : {pageOf(kEcho), pageOf(kReverb)}) {
        QSignalSpy spy(page, SIGNAL(CommunicationWrite(QByteArray, QByteArray)));
        moveTo(page, 1, step, spy);
        QCOMPARE(page->valueLabelAt(1)->text(), shown);
    }
}

void TestModeEffect::echoDelayOutsideTable()
{
    // Steps run from 0 to 15. An index on either side of that comes back unchanged, so 16 gives 16
    // and not the last delay, 196.
    QCOMPARE(echoDelayMs(-1), -1);
    QCOMPARE(echoDelayMs(16), 16);
    QCOMPARE(echoDelayMs(200), 200);
}

// Before any move or refresh a label shows the form's "0", the echo delay included.
void TestModeEffect::labelsKeepFormTextUntilAMove()
{
    QCOMPARE(echo->valueLabelAt(1)->text(), QString("0"));
    QCOMPARE(reverb->valueLabelAt(1)->text(), QString("0"));
    // Row 7 would read "0ms" after a move to 0, so a bare "0" shows that its text has not been
    // formatted yet.
    QCOMPARE(echo->valueLabelAt(7)->text(), QString("0"));
}

void TestModeEffect::refreshSendsNothing_data()
{
    QTest::addColumn<int>("which");
    QTest::addRow("echo") << kEcho;
    QTest::addRow("reverb") << kReverb;
}

void TestModeEffect::refreshSendsNothing()
{
    QFETCH(int, which);
    EffectParamPage *page = pageOf(which);
    int *model = which == kEcho ? g_echoModeParams : g_reverbModeParams;
    const int rows = which == kEcho ? 8 : 10;
    QSignalSpy spy(page, SIGNAL(CommunicationWrite(QByteArray, QByteArray)));

    // i + 3 differs from row to row and is never 0, so each slider has to move and a swapped row
    // is noticed. The largest on a slider is 12, within the smallest maximum of 15, so nothing is
    // clamped. Row 1 gets 4, which the table turns into 61 ms.
    for (int i = 0; i < kEffectParamCount; ++i)
        model[i] = i + 3;
    page->refreshFromModel();
    QCOMPARE(spy.count(), 0);
    for (int i = 0; i < rows; ++i)
        QCOMPARE(page->sliderAt(i)->value(), i + 3);
    QCOMPARE(page->valueLabelAt(1)->text(), QString("61ms"));
    // Entries no slider shows stay as they are.
    for (int i = rows; i < kEffectParamCount; ++i)
        QCOMPARE(model[i], i + 3);

    // A refresh to all zeros moves every slider, still without a frame, and the labels
    // show the model's values (the echo delay's 0 is 12 ms).
    std::fill(model, model + kEffectParamCount, 0);
    page->refreshFromModel();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(page->valueLabelAt(0)->text(), QString("0"));
    QCOMPARE(page->valueLabelAt(1)->text(), QString("12ms"));

    // The page sends again afterwards.
    QTest::keyClick(page->sliderAt(2), Qt::Key_Right);
    // The count was still 0 after two refreshes, so this one frame comes from the key press. It
    // would be missing if a refresh left sending switched off.
    QCOMPARE(spy.count(), 1);
}

// A device value beyond a slider's range is held at the slider's end in the model too,
// also when the slider already stood there.
void TestModeEffect::refreshKeepsModelInRange()
{
    QSignalSpy spy(echo.get(), SIGNAL(CommunicationWrite(QByteArray, QByteArray)));
    // The first refresh parks slider 0 at 15. When 200 is then clamped to 15 the slider's value
    // does not change and valueChanged is not emitted, so the write back to the model cannot hang
    // on that signal.
    g_echoModeParams[0] = 15;
    echo->refreshFromModel();
    g_echoModeParams[0] = 200;
    g_echoModeParams[1] = 16;
    // Below the range the value is held at 0, where this slider already stands. Entry 5 is the
    // opposite case: 255 becomes 127 and the slider moves.
    g_echoModeParams[7] = -4;
    g_echoModeParams[5] = 255;
    echo->refreshFromModel();

    QCOMPARE(g_echoModeParams[0], 15);
    QCOMPARE(g_echoModeParams[1], 15);
    QCOMPARE(g_echoModeParams[7], 0);
    QCOMPARE(g_echoModeParams[5], 127);
    QCOMPARE(echo->valueLabelAt(0)->text(), QString("15"));
    QCOMPARE(echo->valueLabelAt(1)->text(), QString("196ms"));
    QCOMPARE(echo->valueLabelAt(5)->text(), QString("127"));
    QCOMPARE(spy.count(), 0);
}

void TestModeEffect::disableSliders_data()
{
    refreshSendsNothing_data();
}

void TestModeEffect::disableSliders()
{
    QFETCH(int, which);
    EffectParamPage *page = pageOf(which);
    page->disableSliders();
    // sliderAt returns null past the last row, which ends the loop after 8 or 10 rows without a
    // count here.
    for (int i = 0; page->sliderAt(i); ++i) {
        QVERIFY(!page->sliderAt(i)->isEnabled());
        // The sheet is compared as a string, so a change in spacing fails the test even if the
        // colour stays the same.
        QCOMPARE(page->valueLabelAt(i)->styleSheet(), QString("color: rgb(255, 140, 0);"));
    }
}

void TestModeEffect::accessorsOutsideRows_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("rows");
    QTest::addRow("echo") << kEcho << 8;
    QTest::addRow("reverb") << kReverb << 10;
}

void TestModeEffect::accessorsOutsideRows()
{
    QFETCH(int, which);
    QFETCH(int, rows);
    EffectParamPage *page = pageOf(which);
    // The last valid index is checked along with the first one past it, so a bound that is off by
    // one fails in either direction.
    QVERIFY(page->sliderAt(rows - 1));
    QVERIFY(page->valueLabelAt(rows - 1));
    QVERIFY(!page->sliderAt(rows));
    QVERIFY(!page->valueLabelAt(rows));
    QVERIFY(!page->sliderAt(-1));
    QVERIFY(!page->valueLabelAt(-1));
}

void TestModeEffect::scrollBarTakesItsSheetInAStyledWindow_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("echo") << kEcho;
    QTest::newRow("reverb") << kReverb;
}

// Built inside a window with a style sheet, as the program builds it, the sub-page's
// scroll bar is as its sheet has it: 13 px wide, without arrow buttons.
void TestModeEffect::scrollBarTakesItsSheetInAStyledWindow()
{
    QFETCH(int, which);
    QWidget window;
    window.setObjectName("window");
    // The id selector matches the window alone. What matters to the page is that a parent widget
    // has a style sheet at all, which the pages from init lack.
    window.setStyleSheet("#window{background-color: rgb(57,57,57);}");
    // Declared after the window, so it is destroyed first and leaves its parent's child list. In
    // the reverse order the window would delete its child and the pointer would delete it again.
    std::unique_ptr<EffectParamPage> page;
    if (which == kEcho)
        page = std::make_unique<mode_effect1>(&window);
    else
        page = std::make_unique<mode_effect2>(&window);
    window.resize(500, 160);
    page->resize(window.size());
    window.show();
    // The layout has to be done before the bar's real width can be read.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QScrollBar *bar = page->findChild<QScrollArea *>("scrollArea")->verticalScrollBar();
    // sizeHint is the width the style asks for and width is what the bar got in the layout, so the
    // two can differ.
    QCOMPARE(bar->sizeHint().width(), 13);
    QCOMPARE(bar->width(), 13);
}

// The Q_OBJECT class is defined in this .cpp, so the moc output must be included after it, or its
// meta-object functions would be missing at link time.
QTEST_MAIN(TestModeEffect)
#include "tst_modeeffect.moc"
