/*
 * Drives the subwoofer page with keys, mouse drags and typed text, and checks that the views of a
 * setting agree: the g_sub globals, the slider, the text box, the chart handle and the frames
 * recorded by the spy. Cuts are held as codes from 0 to 255 and shown in Hz, with hzOf() as the
 * bridge between the two. A typical test puts values in the globals, calls refreshFromModel() so
 * that the page takes them over, makes one user action and compares the results. The globals
 * outlive a test, so init() resets them before it opens the page, and cleanup() closes the page
 * again.
 */
#include "channelpagetest.h"

#include "chartview.h"
#include "communicationthread.h"
#include "model.h"
#include "mylineedit.h"
#include "subwooferout.h"
#include "switchbutton.h"
#include "../threadlog.h"

#include <QLabel>

using namespace pagetest;

namespace {
// The scale has two slopes that meet at code 130. Up to there a step is 1 Hz (code 10 is 30 Hz,
// code 130 is 150 Hz), above it 2 Hz (code 131 is 152 Hz, code 255 is 400 Hz). An odd frequency
// above 150 Hz therefore has no code of its own.
int hzOf(int code)
{
    return code <= 130 ? code + 20 : 2 * code - 110;
}
}

// Rows are numbered as the page's accessors take them: 0 is the low cut, 1 the high cut, 2 the
// volume and 3 the microphone volume.
class TestSubwooferOut : public ChannelPageTest<SubwooferOut>
{
    Q_OBJECT

private slots:
    void initTestCase() { logOtherThreadsToStderr(); }
    void init();
    void cleanup();
    void cleanupTestCase();

    void cutBox_data();
    void cutBox();
    void refusedCutThenSliderMove();
    void cutBoxOutsideRangeDoesNotFinish_data();
    void cutBoxOutsideRangeDoesNotFinish();
    void cutSlidersDoNotPass_data();
    void cutSlidersDoNotPass();
    void cutSliderDraggedPastTheOther();
    void volumeSlider();
    void volumeBoxes_data();
    void volumeBoxes();
    void micVolumeRowIsHidden();
    void invertSwitch();
    void syncingFromChartLeavesModelAlone();
    void refresh_data();
    void refresh();
    void refreshClampsToTheSliders();
    void accessors();
    void retranslate_data();
    void retranslate();
    void form();

private:
    SwitchButton *invert() const { return child<SwitchButton>("widget_ONOFF"); }
    // Both globals are set before the refresh, so the page meets the new pair as a whole and never
    // a mix of one new and one old cut. A refresh sends nothing, so the spy is still empty when
    // the test makes its move.
    void load(int low, int high)
    {
        g_subLowCut = low;
        g_subHighCut = high;
        page->refreshFromModel();
    }
    // The chart keeps its cuts in Hz, not as codes, so callers compare the result with hzOf() of
    // the expected code.
    int chartCut(int which) const
    {
        return int(which == 0 ? chart->channelData().lowCutHz : chart->channelData().highCutHz);
    }
};

void TestSubwooferOut::init()
{
    // Several tests, such as invertSwitch() and syncingFromChartLeavesModelAlone(), rely on this
    // state without calling load(): cuts at 30 Hz and 400 Hz, volumes at 0, invert off.
    g_subLowCut = 10;
    g_subHighCut = 255;
    g_subVolume = 0;
    g_subMicVolume = 0;
    g_subInvert = 0;
    addChart(SubwooferChannel);
    // A failed check in init() makes Qt Test skip the test function, so no test runs on a page
    // that did not open.
    QVERIFY(openPage());
}

void TestSubwooferOut::cleanup()
{
    closePage();
}

void TestSubwooferOut::cleanupTestCase()
{
    // Runs once after the last test, not in cleanup(), because the tests in between share the
    // thread.
    CommunicationThread::shutdown();
}

// An entry that would put the low cut above the high cut is refused: the box shows the
// unchanged cut again, nothing moves, nothing is sent.
void TestSubwooferOut::cutBox_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("lowAfter");
    QTest::addColumn<int>("highAfter");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<QByteArray>>("sent");
    // 151 Hz falls between code 130 (150 Hz) and code 131 (152 Hz). The lower code is taken, and
    // the box is rewritten to the 150 Hz that it stands for.
    QTest::newRow("high 151 is 150") << 10 << 255 << 1 << "151" << 10 << 130 << "150Hz"
                                     << QList<QByteArray>{frame(7, 3, 130)};
    // Written out in bytes to pin the frame layout independently of frame(). The last byte is the
    // low byte of the sum of the three before it: 07 + 03 + FF is 109 in hex, which leaves 09.
    QTest::newRow("high 400") << 10 << 130 << 1 << "400" << 10 << 255 << "400Hz"
                              << QList<QByteArray>{hex("A56733313130 04 07 03 FF 09")};
    QTest::newRow("low 30") << 100 << 255 << 0 << "30" << 10 << 255 << "30Hz"
                            << QList<QByteArray>{hex("A56733313130 04 07 02 0A 13")};
    // 200 Hz is code (200 + 110) / 2 = 155, above the high cut of 130, so the box goes back to the
    // 30 Hz of code 10.
    QTest::newRow("low above high refused") << 10 << 130 << 0 << "200" << 10 << 130 << "30Hz"
                                            << QList<QByteArray>{};
    // Equal cuts are allowed; the refusal starts one code further.
    QTest::newRow("low on high accepted") << 10 << 130 << 0 << "150" << 130 << 130 << "150Hz"
                                          << QList<QByteArray>{frame(7, 2, 130)};
    // The cuts are compared as codes after rounding. 151 Hz looks higher than the 150 Hz high cut,
    // but it becomes code 130, equals it and is accepted.
    QTest::newRow("low 151 on high 150") << 10 << 130 << 0 << "151" << 130 << 130 << "150Hz"
                                         << QList<QByteArray>{frame(7, 2, 130)};
    QTest::newRow("high on low accepted") << 10 << 255 << 1 << "30" << 10 << 10 << "30Hz"
                                          << QList<QByteArray>{frame(7, 3, 10)};
    // 29 Hz is code 9, one below the low cut of 10, which makes this the smallest step that is
    // refused.
    QTest::newRow("high below low refused") << 10 << 255 << 1 << "29" << 10 << 255 << "400Hz"
                                            << QList<QByteArray>{};
    QTest::newRow("low 20") << 10 << 255 << 0 << "20" << 0 << 255 << "20Hz" << QList<QByteArray>{frame(7, 2, 0)};
}

void TestSubwooferOut::cutBox()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(int, lowAfter);
    QFETCH(int, highAfter);
    QFETCH(QString, shown);
    QFETCH(QList<QByteArray>, sent);
    load(low, high);

    typeInto(page->lineEditAt(row), typed);

    // The whole list is compared, so a second frame for one entry fails as surely as a missing
    // one. A refused entry expects an empty list.
    QCOMPARE(frames(*spy), sent);
    QCOMPARE(g_subLowCut, lowAfter);
    QCOMPARE(g_subHighCut, highAfter);
    QCOMPARE(page->lineEditAt(row)->text(), shown);
    // Both sliders are checked whichever row was typed into, since an entry in one row must not
    // push the other.
    QCOMPARE(page->sliderAt(0)->value(), lowAfter);
    QCOMPARE(page->sliderAt(1)->value(), highAfter);
    QCOMPARE(chartCut(0), hzOf(lowAfter));
    QCOMPARE(chartCut(1), hzOf(highAfter));
    QVERIFY(!page->isEditing());
}

// A refused entry must not leave the page in its editing state. The arrow key afterwards proves
// it: the low cut goes from code 10 to 11, is sent once, and the box follows to 31 Hz.
void TestSubwooferOut::refusedCutThenSliderMove()
{
    load(10, 130);
    typeInto(page->lineEditAt(0), QStringLiteral("200"));
    QVERIFY(spy->isEmpty());
    QVERIFY(!page->isEditing()); // cleared on the refusing path too
    key(page->sliderAt(0), Qt::Key_Right);
    QCOMPARE(frames(*spy), QList<QByteArray>{frame(7, 2, 11)});
    QCOMPARE(page->lineEditAt(0)->text(), QStringLiteral("31Hz"));
}

void TestSubwooferOut::cutBoxOutsideRangeDoesNotFinish_data()
{
    QTest::addColumn<QString>("typed");
    // 19 and 401 lie one beyond the ends of the scale, 20 Hz at code 0 and 400 Hz at code 255.
    QTest::newRow("19") << "19";
    QTest::newRow("401") << "401";
    QTest::newRow("empty") << "";
}

void TestSubwooferOut::cutBoxOutsideRangeDoesNotFinish()
{
    QFETCH(QString, typed);
    typeInto(page->lineEditAt(1), typed);
    // Moving the focus away is the second way, besides the Return key, in which a line edit can
    // finish an entry, so it must not send the unacceptable text either.
    page->sliderAt(1)->setFocus();
    QVERIFY(spy->isEmpty());
    QCOMPARE(g_subHighCut, 255);
}

void TestSubwooferOut::cutSlidersDoNotPass_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("lowAfter");
    QTest::addColumn<int>("highAfter");
    QTest::addColumn<QString>("shown");
    // End asks for the slider's maximum of 255, but the low cut is held at the high cut's 130.
    // Home in the next row is the mirror case.
    QTest::newRow("low End stops at high") << 0 << int(Qt::Key_End) << 130 << 130 << "150Hz";
    QTest::newRow("high Home stops at low") << 1 << int(Qt::Key_Home) << 10 << 10 << "30Hz";
    QTest::newRow("low up") << 0 << int(Qt::Key_Right) << 11 << 130 << "31Hz";
    // One step up from code 130 enters the 2 Hz part of the scale, so 150 Hz is followed by 152
    // Hz.
    QTest::newRow("high up") << 1 << int(Qt::Key_Right) << 10 << 131 << "152Hz";
}

void TestSubwooferOut::cutSlidersDoNotPass()
{
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(int, lowAfter);
    QFETCH(int, highAfter);
    QFETCH(QString, shown);
    load(10, 130);

    // The fetched int named key hides the helper of the same name, hence the namespace in the
    // call.
    pagetest::key(page->sliderAt(row), Qt::Key(key));

    // One frame with the limited value is expected, so the 255 or 0 that the key asked for never
    // goes out first. Adding the row to 2 gives command 2 for the low cut and 3 for the high cut.
    QCOMPARE(frames(*spy), QList<QByteArray>{frame(7, 2 + row, row == 0 ? lowAfter : highAfter)});
    QCOMPARE(g_subLowCut, lowAfter);
    QCOMPARE(g_subHighCut, highAfter);
    QCOMPARE(page->sliderAt(0)->value(), lowAfter);
    QCOMPARE(page->sliderAt(1)->value(), highAfter);
    QCOMPARE(page->lineEditAt(row)->text(), shown);
    QCOMPARE(chartCut(row), hzOf(row == 0 ? lowAfter : highAfter));
}

// A drag passes through many positions, unlike a key press, so the limit has to hold on the way
// and not just where the handle ends.
void TestSubwooferOut::cutSliderDraggedPastTheOther()
{
    load(10, 130);
    QSlider *low = page->sliderAt(0);
    // The last pixel of the slider is far to the right of the high cut's position at code 130.
    dragHandle(low, low->width() - 1);
    QCOMPARE(low->value(), 130);
    QCOMPARE(g_subLowCut, 130);
    const QList<int> sent = values(*spy);
    // Guards last() below, which must not be called on an empty list.
    QVERIFY(!sent.isEmpty());
    QCOMPARE(sent.last(), 130);
    for (int v : sent)
        QVERIFY2(v <= 130, qPrintable(QString::number(v)));
}

void TestSubwooferOut::volumeSlider()
{
    g_subVolume = 59;
    // The slider has to stand at 59 before the key press, since the key moves it by one from where
    // it is.
    page->refreshFromModel();
    key(page->sliderAt(2), Qt::Key_Right);
    QCOMPARE(frames(*spy), QList<QByteArray>{hex("A56733313130 04 07 05 3C 48")});
    QCOMPARE(page->lineEditAt(2)->text(), QStringLiteral("60"));
    QCOMPARE(g_subVolume, 60);
}

void TestSubwooferOut::volumeBoxes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("SUB VOL 60") << 2 << "60" << 60 << frame(7, 5, 60);
    // The value is read as 60, yet the text stays "060": a volume entry is not rewritten, whereas
    // a cut entry is shown again in its normal form.
    QTest::newRow("SUB VOL 060 kept as typed") << 2 << "060" << 60 << frame(7, 5, 60);
    QTest::newRow("SUB VOL 80") << 2 << "80" << 80 << frame(7, 5, 80);
    QTest::newRow("SUB MIC ON VOL 20") << 3 << "20" << 20 << hex("A56733313130 04 07 04 14 1F");
}

void TestSubwooferOut::volumeBoxes()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QByteArray, frame);
    page->lineEditAt(row)->show(); // the microphone row is hidden, but works the same
    typeInto(page->lineEditAt(row), typed);
    page->sliderAt(0)->setFocus(); // leaving the box sends nothing more
    // Here frame is the fetched column, which hides the helper function of that name. The focus
    // change above comes first so that a repeated send on leaving the box would be counted.
    QCOMPARE(frames(*spy), QList<QByteArray>{frame});
    QCOMPARE(row == 2 ? g_subVolume : g_subMicVolume, value);
    QCOMPARE(page->sliderAt(row)->value(), value);
    QCOMPARE(page->lineEditAt(row)->text(), typed);
}

void TestSubwooferOut::micVolumeRowIsHidden()
{
    // isHidden() tells whether the widget itself was hidden; isVisible() would also be false
    // because of a hidden parent.
    QVERIFY(child<QLabel>("label_5")->isHidden());
    QVERIFY(page->sliderAt(3)->isHidden());
    QVERIFY(page->lineEditAt(3)->isHidden());
    g_subMicVolume = 33;
    // The hidden row still follows the model on a refresh.
    page->refreshFromModel();
    QCOMPARE(page->sliderAt(3)->value(), 33);
    QCOMPARE(page->lineEditAt(3)->text(), QStringLiteral("33"));
}

void TestSubwooferOut::invertSwitch()
{
    QCOMPARE(invert()->textOff(), QStringLiteral("0"));
    QCOMPARE(invert()->textOn(), QStringLiteral("180"));
    press(invert());
    QVERIFY(invert()->checked());
    // On is stored and sent as 255, not 1, while the captions 0 and 180 are for display.
    QCOMPARE(g_subInvert, 255);
    press(invert());
    QCOMPARE(g_subInvert, 0);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(frames(*spy), (QList<QByteArray>{hex("A56733313130 04 07 06 FF 0C"), frame(7, 6, 0)}));
}

void TestSubwooferOut::syncingFromChartLeavesModelAlone()
{
    // While this flag is set, slider changes are not taken as user input: setValue() still moves
    // the handles, but the model, the boxes and the spy stay as they were. The pair 100 and 50 is
    // also crossed, so the limit between the cuts must not step in. The flag is cleared before the
    // checks, as a failed check leaves the function at once.
    page->syncingFromChart = true;
    page->sliderAt(0)->setValue(100);
    page->sliderAt(1)->setValue(50);
    page->syncingFromChart = false;
    QVERIFY(spy->isEmpty());
    QCOMPARE(g_subLowCut, 10);
    QCOMPARE(g_subHighCut, 255);
    QCOMPARE(page->lineEditAt(0)->text(), QStringLiteral("30Hz"));
    QCOMPARE(page->lineEditAt(1)->text(), QStringLiteral("400Hz"));
}

// A refresh shows the loaded pair whatever the sliders showed before; a pair with the
// low cut above the high cut stays in the model as the device reported it.
void TestSubwooferOut::refresh_data()
{
    QTest::addColumn<int>("beforeLow");
    QTest::addColumn<int>("beforeHigh");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("lowAfter");
    QTest::addColumn<int>("highAfter");
    QTest::newRow("start-up, sliders at 0") << 0 << 0 << 10 << 255 << 10 << 255;
    // The new low cut of 100 lies above the old high cut of 50. Limiting it against the old slider
    // position would wrongly give 50, so both values must be taken from the new pair. The next row
    // is the same case for the high cut.
    QTest::newRow("low above the old high") << 10 << 50 << 100 << 200 << 100 << 200;
    QTest::newRow("high below the old low") << 150 << 200 << 10 << 100 << 10 << 100;
    QTest::newRow("equal") << 0 << 255 << 77 << 77 << 77 << 77;
    QTest::newRow("crossed pair") << 10 << 255 << 200 << 100 << 200 << 100;
    QTest::newRow("crossed pair, 100 over 50") << 0 << 255 << 100 << 50 << 100 << 50;
}

// Each pair is loaded twice, into a page that has never been refreshed and into the open page
// after it has shown the "before" pair.
void TestSubwooferOut::refresh()
{
    QFETCH(int, beforeLow);
    QFETCH(int, beforeHigh);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, lowAfter);
    QFETCH(int, highAfter);
    {
        SubwooferOut fresh(nullptr); // sliders at 0, as the form builds them
        QSignalSpy freshSpy(&fresh, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
        SubwooferOut *pages[] = {&fresh, page};
        for (SubwooferOut *p : pages) {
            // The "before" pair is for the open page alone; the fresh one must meet its first
            // refresh with its sliders still at 0.
            if (p == page) {
                g_subLowCut = beforeLow;
                g_subHighCut = beforeHigh;
                p->refreshFromModel();
            }
            g_subLowCut = low;
            g_subHighCut = high;
            g_subVolume = 42;
            // A model value of 1 also shows as on, although the switch itself writes 255.
            g_subInvert = 1;
            p->refreshFromModel();
            QCOMPARE(g_subLowCut, lowAfter);
            QCOMPARE(g_subHighCut, highAfter);
            QCOMPARE(p->sliderAt(0)->value(), lowAfter);
            QCOMPARE(p->sliderAt(1)->value(), highAfter);
            QCOMPARE(p->lineEditAt(0)->text(), QString::number(hzOf(lowAfter)) + "Hz");
            QCOMPARE(p->lineEditAt(1)->text(), QString::number(hzOf(highAfter)) + "Hz");
            QCOMPARE(p->lineEditAt(2)->text(), QStringLiteral("42"));
            QVERIFY(p->findChild<SwitchButton *>("widget_ONOFF")->checked());
            QVERIFY(!p->isRefreshing());
            QCOMPARE(chartCut(0), hzOf(lowAfter));
            QCOMPARE(chartCut(1), hzOf(highAfter));
        }
        // Checked inside the block because the spy and its page are destroyed at the brace.
        QVERIFY(freshSpy.isEmpty());
    }
    QVERIFY(spy->isEmpty());
}

void TestSubwooferOut::refreshClampsToTheSliders()
{
    load(10, 255);
    // Setting a slider to 300 when it is already at 255 changes nothing and emits no valueChanged,
    // so the model has to be corrected without the help of that signal.
    g_subHighCut = 300; // the slider already stands at its end
    g_subVolume = 81;
    page->refreshFromModel();
    QCOMPARE(g_subHighCut, 255);
    QCOMPARE(g_subVolume, 80);
    QCOMPARE(page->lineEditAt(1)->text(), QStringLiteral("400Hz"));
    load(-7, 255);
    QCOMPARE(g_subLowCut, 0);
    QCOMPARE(page->lineEditAt(0)->text(), QStringLiteral("20Hz"));
    QVERIFY(spy->isEmpty());
}

void TestSubwooferOut::accessors()
{
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(page->lineEditAt(i), child<MyLineEdit>(qPrintable(QStringLiteral("lineEdit_%1").arg(i + 1))));
        QCOMPARE(page->sliderAt(i), child<HSlider>(qPrintable(QStringLiteral("horizontalSlider_%1").arg(i + 1))));
    }
    // An index just outside 0 to 3 gives a null pointer.
    for (int i : {-1, 4}) {
        QCOMPARE(page->lineEditAt(i), nullptr);
        QCOMPARE(page->sliderAt(i), nullptr);
    }
}

void TestSubwooferOut::retranslate_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Chinese") << 0 << QStringList{"超低低切：", "超低高切："};
    QTest::newRow("English") << 1 << QStringList{"SUB-HP:", "SUB-LP:"};
}

void TestSubwooferOut::retranslate()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    const Language scope(language);
    QVERIFY(scope.isLoaded());
    page->retranslate();
    QCOMPARE((QStringList{child<QLabel>("label_2")->text(), child<QLabel>("label_3")->text()}), texts);
    // These two captions are the same in both languages.
    QCOMPARE(child<QLabel>("label_4")->text(), QStringLiteral("SUB VOL: "));
    QCOMPARE(child<QLabel>("label")->text(), QStringLiteral("SUB Invert"));
}

void TestSubwooferOut::form()
{
    SubwooferOut fresh(nullptr);
    QCOMPARE(fresh.objectName(), QStringLiteral("SubwooferOut"));
    const int maxima[] = {255, 255, 80, 80};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(fresh.sliderAt(i)->maximum(), maxima[i]);
        QCOMPARE(fresh.sliderAt(i)->pageStep(), 1);
    }
    // The model holds code 10 here, but the box shows the 20 Hz of code 0: building the page does
    // not read the model, refreshFromModel() does.
    QCOMPARE(fresh.lineEditAt(0)->text(), QStringLiteral("20Hz"));
    QCOMPARE(fresh.lineEditAt(2)->text(), QStringLiteral("0"));
    QCOMPARE(fresh.findChild<SwitchButton *>("widget_ONOFF")->buttonStyle(), SwitchButton::ButtonStyle_Rect);
    QVERIFY(fresh.findChild<QWidget *>("widget_mode")->findChild<QLabel *>("label"));
    QVERIFY(!fresh.syncingFromChart);
}

QTEST_MAIN(TestSubwooferOut)
#include "tst_subwooferout.moc"
