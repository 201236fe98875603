/*
 * Exercises the microphone page: its low cut row, the hidden curve row and the feedback buttons.
 * Each test changes a widget or the model and then compares the frames sent, the stored globals,
 * the slider, the text box and the chart's low cut handle. User input has to give exactly one
 * frame, although the box and the slider move each other, while a refresh from the model has to
 * give none. init() sets the globals and the chart before the page is opened.
 */
#include "channelpagetest.h"

#include "chartview.h"
#include "communicationthread.h"
#include "microphone.h"
#include "model.h"
#include "mylineedit.h"
#include "../threadlog.h"

#include <QLabel>
#include <QPushButton>

using namespace pagetest;

// The page, the chart, the spy and the helpers that open and close the page come from the base
// class.
class TestMicrophone : public ChannelPageTest<Microphone>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void lowCutBox_data();
    void lowCutBox();
    void lowCutBoxRefuses_data();
    void lowCutBoxRefuses();
    void textThatIsNoNumberStaysInRange();
    void lowCutSlider_data();
    void lowCutSlider();
    void hCurveRow();
    void feedbackButtons_data();
    void feedbackButtons();
    void selectedFeedbackSendsNothing();
    void syncingFromChartLeavesModelAlone();
    void editingFlagHoldsTheSliderEcho();
    void refreshSendsNothing();
    void refreshClampsToTheSlider();
    void accessors();
    void retranslate_data();
    void retranslate();
    void form();

private:
    // The low cut is row 1 of the page and the curve setting row 0; the enumerators keep the tests
    // free of these numbers.
    MyLineEdit *cutBox() const { return page->lineEditAt(Microphone::LowCutRow); }
    HSlider *cutSlider() const { return page->sliderAt(Microphone::LowCutRow); }
    // Drops the fraction, so the chart's float can be compared with whole Hz.
    int chartLowCutHz() const { return int(chart->channelData().lowCutHz); }
};

// A locale with a group separator, as the page meets it on an English system; the
// validators take it when the page is built.
void TestMicrophone::initTestCase()
{
    logOtherThreadsToStderr();
    // The comma of this locale is what the "group separator" and "fixed up on Return" rows of
    // lowCutBox_data() rely on.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Starts each test at code 10, which is 30 Hz, with the feedback off. Several tests rely on this
// when they check that nothing has changed.
void TestMicrophone::init()
{
    g_micLowCut = 10;
    g_micFeedback = 0;
    g_micHCurve = 0;
    addChart(MicrophoneChannel);
    QVERIFY(openPage());
}

void TestMicrophone::cleanup()
{
    closePage();
}

void TestMicrophone::cleanupTestCase()
{
    CommunicationThread::shutdown();
}

// Codes go in steps of 1 Hz up to 150 Hz, code 130, and in steps of 2 Hz above. An odd frequency
// in the upper part falls to the step below: 199 Hz gives (199 + 110) / 2 = 154.5, so code 154,
// which is shown as 198 Hz.
void TestMicrophone::lowCutBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("frame");
    // Written out byte by byte, so that the frame helper used in the other rows is checked against
    // a literal as well. The last byte is the sum of the three before it: 3 + 2 + 10 = 15, or 0F.
    QTest::newRow("30 Hz") << "30" << 10 << "30Hz" << hex("A56733313130 04 03 02 0A 0F");
    QTest::newRow("151 falls on 150") << "151" << 130 << "150Hz" << frame(3, 2, 130);
    QTest::newRow("152") << "152" << 131 << "152Hz" << frame(3, 2, 131);
    QTest::newRow("199 falls on 198") << "199" << 154 << "198Hz" << frame(3, 2, 154);
    QTest::newRow("200, the top") << "200" << 155 << "200Hz" << frame(3, 2, 155);
    QTest::newRow("20, the bottom") << "20" << 0 << "20Hz" << frame(3, 2, 0);
    QTest::newRow("leading zero") << "0150" << 130 << "150Hz" << frame(3, 2, 130);
    QTest::newRow("group separator") << "0,150" << 130 << "150Hz" << frame(3, 2, 130);
    // The validator's fix-up on Return is the entry: "4,0" becomes 40.
    QTest::newRow("fixed up on Return") << "4,0" << 20 << "40Hz" << frame(3, 2, 20);
}

// The text typed is replaced by the frequency the code really stands for, so box, slider, chart
// and device agree even when the entry falls between two steps.
void TestMicrophone::lowCutBox()
{
    QFETCH(QString, typed);
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(QByteArray, frame);

    typeInto(cutBox(), typed);

    QCOMPARE(frames(*spy), QList<QByteArray>{frame}); // the slider's move sends nothing more
    QCOMPARE(g_micLowCut, code);
    QCOMPARE(cutSlider()->value(), code);
    QCOMPARE(cutBox()->text(), shown);
    // The way back from code to Hz. Both branches give 150 at code 130, and code 131 gives 2 * 131
    // - 110 = 152.
    QCOMPARE(chartLowCutHz(), (code <= 130 ? code + 20 : 2 * code - 110));
    QVERIFY(!page->isEditing());

    // Leaving the box afterwards, or entering and leaving it untouched, sends nothing.
    cutSlider()->setFocus();
    cutBox()->setFocus();
    cutSlider()->setFocus();
    QCOMPARE(spy->count(), 1);
}

void TestMicrophone::lowCutBoxRefuses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("19") << "19";
    QTest::newRow("201") << "201";
    QTest::newRow("0") << "0";
    QTest::newRow("empty") << "";
}

// Outside 20..200 the box does not finish editing: no model change, nothing sent.
void TestMicrophone::lowCutBoxRefuses()
{
    QFETCH(QString, typed);
    typeInto(cutBox(), typed);
    // Leaving the box must not let the refused entry through either.
    cutSlider()->setFocus();
    QVERIFY(spy->isEmpty());
    QCOMPARE(g_micLowCut, 10);
    QCOMPARE(cutSlider()->value(), 10);
}

// Should a text that is no frequency ever finish editing, it is refused, and the code sent
// still lies within 0..155 (0 Hz would be the code -20, the byte EC).
void TestMicrophone::textThatIsNoNumberStaysInRange()
{
    // The validator would keep such texts from finishing, so it is taken away to reach the page's
    // own range check.
    cutBox()->setValidator(nullptr);
    typeInto(cutBox(), QStringLiteral("5"));
    typeInto(cutBox(), QStringLiteral("x"));
    QCOMPARE(cutBox()->text(), QStringLiteral("20Hz"));
    typeInto(cutBox(), QStringLiteral("999"));
    // Two frames for three entries: 5 is raised to code 0, 999 is lowered to 155, and the x in
    // between sends nothing and gives the box its former text back.
    QCOMPARE(values(*spy), (QList<int>{0, 155}));
    QCOMPARE(cutBox()->text(), QStringLiteral("200Hz"));
    QCOMPARE(g_micLowCut, 155);
}

// One key press moves one code, which is 1 Hz below code 130 and 2 Hz above it: from 150 Hz, Right
// goes to 152 and Left to 149.
void TestMicrophone::lowCutSlider_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::newRow("131 is 152 Hz") << 130 << int(Qt::Key_Right) << 131 << "152Hz";
    QTest::newRow("129 is 149 Hz") << 130 << int(Qt::Key_Left) << 129 << "149Hz";
    QTest::newRow("End is 200 Hz") << 10 << int(Qt::Key_End) << 155 << "200Hz";
    QTest::newRow("Home is 20 Hz") << 10 << int(Qt::Key_Home) << 0 << "20Hz";
}

void TestMicrophone::lowCutSlider()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, code);
    QFETCH(QString, shown);
    // The start is set through the model and a refresh, which sends nothing, so the only frame
    // counted is that of the key.
    g_micLowCut = start;
    page->refreshFromModel();

    // Qualified because the local variable key hides the helper function.
    pagetest::key(cutSlider(), Qt::Key(key));

    QCOMPARE(frames(*spy), QList<QByteArray>{frame(3, 2, code)});
    QCOMPARE(g_micLowCut, code);
    QCOMPARE(cutBox()->text(), shown);
    QCOMPARE(chartLowCutHz(), (code <= 130 ? code + 20 : 2 * code - 110));
}

// The row is hidden on the page but still wired, so both directions are tested: from the model to
// the widgets, and from the box to the device.
void TestMicrophone::hCurveRow()
{
    QLineEdit *box = page->lineEditAt(Microphone::HCurveRow);
    QSlider *slider = page->sliderAt(Microphone::HCurveRow);
    QVERIFY(box->isHidden());
    QVERIFY(slider->isHidden());
    QVERIFY(child<QLabel>("label_2")->isHidden());

    // Hidden, it still follows the model.
    g_micHCurve = 2;
    page->refreshFromModel();
    QCOMPARE(slider->value(), 2);
    QCOMPARE(box->text(), QStringLiteral("2dB"));
    QVERIFY(spy->isEmpty());

    // A hidden box can't take the focus, so it is shown before typing.
    box->show();
    typeInto(box, QStringLiteral("1"));
    QCOMPARE(frames(*spy), QList<QByteArray>{hex("A56733313130 04 03 04 01 08")});
    QCOMPARE(box->text(), QStringLiteral("1dB"));
    QCOMPARE(slider->value(), 1);
    typeInto(box, QStringLiteral("4")); // beyond 0..3: does not finish
    QCOMPARE(spy->count(), 1);
    QCOMPARE(g_micHCurve, 1);
}

// Index 0 has no row, because init() leaves it selected and a click on the selected button sends
// nothing. The test returns to it at the end instead.
void TestMicrophone::feedbackButtons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("1") << 1 << frame(3, 3, 1);
    QTest::newRow("2") << 2 << hex("A56733313130 04 03 03 02 08");
    QTest::newRow("3") << 3 << frame(3, 3, 3);
}

void TestMicrophone::feedbackButtons()
{
    QFETCH(int, index);
    QFETCH(QByteArray, frame);
    QTest::mouseClick(page->feedbackButton(index), Qt::LeftButton);
    QCOMPARE(frames(*spy), QList<QByteArray>{frame});
    QCOMPARE(g_micFeedback, index);
    // Exactly one button may carry the selected style, so the other three are checked as well.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(page->feedbackButton(i)->styleSheet(), i == index ? g_buttonStyleSelected : g_buttonStyleNormal);

    QTest::mouseClick(page->feedbackButton(0), Qt::LeftButton);
    // Qualified because the fetched variable frame hides the helper function.
    QCOMPARE(frames(*spy).last(), pagetest::frame(3, 3, 0));
}

void TestMicrophone::selectedFeedbackSendsNothing()
{
    QCOMPARE(page->feedbackButton(0)->styleSheet(), g_buttonStyleSelected);
    QCOMPARE(page->feedbackButton(0)->text(), QStringLiteral("OFF"));
    QTest::mouseClick(page->feedbackButton(0), Qt::LeftButton);
    QVERIFY(spy->isEmpty());
}

// The channel's EQ page moves the slider after a chart drag and sends itself.
void TestMicrophone::syncingFromChartLeavesModelAlone()
{
    // The flag must be set around the slider move. While it is set the page leaves the model, the
    // box and the device alone, so whoever sets it has to update them.
    page->syncingFromChart = true;
    cutSlider()->setValue(130);
    page->syncingFromChart = false;
    QVERIFY(spy->isEmpty());
    QCOMPARE(g_micLowCut, 10);
    QCOMPARE(cutBox()->text(), QStringLiteral("30Hz"));
}

void TestMicrophone::editingFlagHoldsTheSliderEcho()
{
    QList<bool> editingSeen;
    // Records the editing flag at the moment the slider moves. One entry with the value true means
    // that the slider moved once, while the box was still being edited, and that this move sent no
    // frame of its own.
    connect(cutSlider(), &QSlider::valueChanged, page, [&] { editingSeen.append(page->isEditing()); });
    typeInto(cutBox(), QStringLiteral("100"));
    QCOMPARE(editingSeen, QList<bool>{true});
    QVERIFY(!page->isEditing());
    QCOMPARE(spy->count(), 1);
}

// Uses values that all differ from those of init(), so each widget has to follow the model for the
// checks to pass.
void TestMicrophone::refreshSendsNothing()
{
    g_micLowCut = 130;
    g_micFeedback = 3;
    g_micHCurve = 3;
    page->refreshFromModel();
    QVERIFY(spy->isEmpty());
    QVERIFY(!page->isRefreshing());
    QCOMPARE(cutSlider()->value(), 130);
    QCOMPARE(cutBox()->text(), QStringLiteral("150Hz"));
    QCOMPARE(chartLowCutHz(), 150);
    QCOMPARE(page->feedbackButton(3)->styleSheet(), g_buttonStyleSelected);
    QCOMPARE(page->feedbackButton(0)->styleSheet(), g_buttonStyleNormal);

    // Equal to the slider's position: only the chart handle is set again.
    chart->setCutFrequency(0, 1000);
    page->refreshFromModel();
    // The slider already stands at 130 and emits no valueChanged for an equal value, so the
    // refresh can't rely on that signal to bring the handle back from 1000 Hz.
    QCOMPARE(chartLowCutHz(), 150);
    QCOMPARE(cutBox()->text(), QStringLiteral("150Hz"));
    QVERIFY(spy->isEmpty());
}

// Puts the slider at its end first. The code 300 is then cut to 155, where the slider already is,
// so no valueChanged comes; the model must still be corrected to 155.
void TestMicrophone::refreshClampsToTheSlider()
{
    g_micLowCut = 155;
    page->refreshFromModel();
    g_micLowCut = 300; // the slider already stands at its end
    g_micFeedback = 9;
    page->refreshFromModel();
    QCOMPARE(g_micLowCut, 155);
    QCOMPARE(cutBox()->text(), QStringLiteral("200Hz"));
    QCOMPARE(chartLowCutHz(), 200);
    // An index without a button selects none of the four.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(page->feedbackButton(i)->styleSheet(), g_buttonStyleNormal);
    QVERIFY(spy->isEmpty());
}

// Indexes count from 0 while the object names count from 1, so feedback button 3 is
// pushButton_input_4. An index just outside either end returns null.
void TestMicrophone::accessors()
{
    QCOMPARE(page->lineEditAt(0), child<MyLineEdit>("lineEdit_1"));
    QCOMPARE(page->lineEditAt(1), child<MyLineEdit>("lineEdit_2"));
    QCOMPARE(page->sliderAt(0), child<HSlider>("horizontalSlider_1"));
    QCOMPARE(page->sliderAt(1), child<HSlider>("horizontalSlider_2"));
    QCOMPARE(page->feedbackButton(3), child<QPushButton>("pushButton_input_4"));
    for (int i : {-1, 2}) {
        QCOMPARE(page->lineEditAt(i), nullptr);
        QCOMPARE(page->sliderAt(i), nullptr);
    }
    QCOMPARE(page->feedbackButton(4), nullptr);
    QCOMPARE(page->feedbackButton(-1), nullptr);
}

void TestMicrophone::retranslate_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Chinese") << 0 << QStringList{"话筒低切：", "话筒反馈："};
    QTest::newRow("English") << 1 << QStringList{"MIC-HP:", "MIC-FBX:"};
}

void TestMicrophone::retranslate()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    // Kept in a local variable so that the language is still in place when the page fetches its
    // texts; the load is checked first, since the English row would otherwise fail for an unclear
    // reason.
    const Language scope(language);
    QVERIFY(scope.isLoaded());
    page->retranslate();
    QCOMPARE((QStringList{child<QLabel>("label_3")->text(), child<QLabel>("label_4")->text()}), texts);
    QCOMPARE(page->feedbackButton(0)->text(), QStringLiteral("OFF"));
}

// Looks at a page as its constructor leaves it, without a refresh. The box shows 20Hz, the text
// for code 0, although the model holds code 10, so the constructor does not load the model.
void TestMicrophone::form()
{
    Microphone fresh(nullptr);
    QCOMPARE(fresh.objectName(), QStringLiteral("Microphone"));
    QSlider *lowCut = fresh.sliderAt(1);
    QCOMPARE(lowCut->maximum(), 155);
    // With a page step of 1 the page keys move a single code, like the arrow keys.
    QCOMPARE(lowCut->pageStep(), 1);
    QCOMPARE(fresh.sliderAt(0)->maximum(), 3);
    QCOMPARE(fresh.lineEditAt(1)->text(), QStringLiteral("20Hz"));
    QCOMPARE(fresh.lineEditAt(0)->text(), QStringLiteral("0dB"));
    QCOMPARE(fresh.lineEditAt(1)->alignment(), Qt::AlignCenter);
    QVERIFY(!fresh.syncingFromChart);
    QStringList captions;
    for (int i = 0; i < 4; ++i)
        captions << fresh.feedbackButton(i)->text();
    QCOMPARE(captions, (QStringList{"OFF", "1", "2", "3"}));
}

QTEST_MAIN(TestMicrophone)
#include "tst_microphone.moc"
