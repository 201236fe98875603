/*
 * Tests the helper that ties one setting together: an int in the model, its slider, its text box,
 * the command that sends it and, for some rows, a handle on the chart. The row is built from a
 * Setting and pointers to widgets that it is given, so each test makes bare widgets in init() and
 * no page is needed. The text tests go from typed text to slider value and back to the shown text,
 * and the others check the commands, the signals and a silent load.
 */
#include "channelpagetest.h"

#include "chartview.h"
#include "model.h"
#include "mylineedit.h"
#include "valuerow.h"

#include <QIntValidator>
#include <QSignalMapper>

using namespace pagetest;

class TestValueRow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textAndValue_data();
    void textAndValue();
    void commands();
    void validator();
    void bindDeliversTheRowIndex();
    void loadNormalisesSilently();
    void chartHandle();
    void takeEntry();

private:
    // Parent of the slider and the box, so deleting it in cleanup() frees them too.
    QWidget *window = nullptr;
    HSlider *slider = nullptr;
    MyLineEdit *box = nullptr;
    // Rows get the address of this int and write through it, so it has to outlive them; init()
    // sets it back to 0.
    int model = 0;
};

// A locale with a group separator, as the boxes meet it on an English system.
void TestValueRow::initTestCase()
{
    // The default locale holds for the whole process, so it is set once, before the first test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestValueRow::init()
{
    window = new QWidget;
    slider = new HSlider(window);
    slider->setOrientation(Qt::Horizontal);
    box = new MyLineEdit(window);
    model = 0;
}

void TestValueRow::cleanup()
{
    delete window;
}

void TestValueRow::textAndValue_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << int(ValueRow::Plain) << 80 << "40" << true << 40 << "40";
    // The slider's maximum is the limit here, not a validator: 200 becomes 80.
    QTest::newRow("plain above the slider") << int(ValueRow::Plain) << 80 << "200" << true << 80 << "80";
    QTest::newRow("group separator") << int(ValueRow::Plain) << 80 << "0,040" << true << 40 << "40";
    // When the text cannot be read, the result is false and the value stays at the 0 it started
    // with; the last column is then just the text for 0.
    QTest::newRow("no number") << int(ValueRow::Plain) << 80 << "x" << false << 0 << "0";
    QTest::newRow("dB with unit") << int(ValueRow::Decibel) << 3 << "2dB" << true << 2 << "2dB";
    QTest::newRow("dB without unit") << int(ValueRow::Decibel) << 3 << "3" << true << 3 << "3dB";
    QTest::newRow("Hz on the grid") << int(ValueRow::FrequencyCode) << 255 << "152Hz" << true << 131 << "152Hz";
    QTest::newRow("Hz between grid points") << int(ValueRow::FrequencyCode) << 255 << "151" << true << 130 << "150Hz";
    QTest::newRow("Hz below 20") << int(ValueRow::FrequencyCode) << 255 << "5" << true << 0 << "20Hz";
    // 400 Hz would be code 255, but this slider ends at 155, which is 2 * 155 - 110 = 200 Hz.
    QTest::newRow("Hz past the slider") << int(ValueRow::FrequencyCode) << 155 << "400Hz" << true << 155 << "200Hz";
    QTest::newRow("Hz with group separator") << int(ValueRow::FrequencyCode) << 255 << "0,150" << true << 130 << "150Hz";
    QTest::newRow("unit in lower case") << int(ValueRow::FrequencyCode) << 255 << "30hz" << false << 0 << "20Hz";
    // Steps of 0.01 kHz counted from 4 kHz: 4.5 is step 50, and the top step of 1400 is 18 kHz.
    QTest::newRow("kHz with unit") << int(ValueRow::KiloHertz) << 1400 << "4.5KHz" << true << 50 << "4.5KHz";
    QTest::newRow("kHz without unit") << int(ValueRow::KiloHertz) << 1400 << "4.09" << true << 9 << "4.09KHz";
    // Needs rounding, since a floating-point product a hair under 1399 would be cut to 1398.
    QTest::newRow("kHz rounded") << int(ValueRow::KiloHertz) << 1400 << "17.99KHz" << true << 1399 << "17.99KHz";
    QTest::newRow("kHz between steps") << int(ValueRow::KiloHertz) << 1400 << "4.106" << true << 11 << "4.11KHz";
    // Far outside the range of an int, so the number must be limited while it is still a double;
    // converting it first would be undefined.
    QTest::newRow("kHz above 18") << int(ValueRow::KiloHertz) << 1400 << "1e300" << true << 1400 << "18KHz";
    QTest::newRow("kHz below 4") << int(ValueRow::KiloHertz) << 1400 << "-1e300" << true << 0 << "4KHz";
    QTest::newRow("kHz infinite") << int(ValueRow::KiloHertz) << 1400 << "inf" << false << 0 << "4KHz";
    QTest::newRow("kHz lower-case unit") << int(ValueRow::KiloHertz) << 1400 << "4.5khz" << false << 0 << "4KHz";
}

void TestValueRow::textAndValue()
{
    QFETCH(int, unit);
    QFETCH(int, maximum);
    QFETCH(QString, typed);
    QFETCH(bool, read);
    QFETCH(int, value);
    QFETCH(QString, shown);
    // The range comes first because valueFromText() limits its result to it.
    slider->setRange(0, maximum);
    const ValueRow row({2, 2, &model, ValueRow::Unit(unit), 0, -1}, slider, box, window);
    box->setText(typed);
    int fromText = 0;
    QCOMPARE(row.valueFromText(&fromText), read);
    QCOMPARE(fromText, value);
    QCOMPARE(row.text(value), shown);
}

void TestValueRow::commands()
{
    slider->setRange(0, 1400);
    const ValueRow byteRow({7, 5, &model, ValueRow::Plain, 0, 80}, slider, box, window);
    QCOMPARE(byteRow.command(60).frame, hex("A56733313130 04 07 05 3C 48"));
    QCOMPARE(byteRow.command(60).pattern, pattern(7, 5));
    ValueRow::Setting word{4, 3, &model, ValueRow::Plain, 0, -1};
    // The value takes two bytes, high byte first: 1400 is 0578 in hex. The byte after the fixed
    // start grows from 04 to 05, and the last byte is again a sum, 04 + 03 + 05 + 78 = 84.
    word.twoBytes = true;
    const ValueRow wordRow(word, slider, box, window);
    QCOMPARE(wordRow.command(1400).frame, hex("A56733313130 05 04 03 05 78 84"));
    QCOMPARE(wordRow.command(1400).pattern, pattern(4, 3));
}

void TestValueRow::validator()
{
    const ValueRow row({3, 2, &model, ValueRow::FrequencyCode, 20, 200}, slider, box, window);
    auto *v = qobject_cast<const QIntValidator *>(box->validator());
    QVERIFY(v);
    QCOMPARE(v->bottom(), 20);
    QCOMPARE(v->top(), 200);
    // Owned by the window, so the validator lives as long as the window and not just as long as
    // the row.
    QCOMPARE(v->parent(), window);

    MyLineEdit other(window);
    // A lower bound above the upper one means that no validator is set. A second box is used
    // because the first already has one.
    const ValueRow free({4, 3, &model, ValueRow::Plain, 1, 0}, slider, &other, window);
    QCOMPARE(other.validator(), nullptr);
}

void TestValueRow::bindDeliversTheRowIndex()
{
    QSignalMapper sliders;
    QSignalMapper edits;
    QList<int> slid, edited;
    connect(&sliders, &QSignalMapper::mappedInt, [&](int i) { slid << i; });
    connect(&edits, &QSignalMapper::mappedInt, [&](int i) { edited << i; });
    slider->setRange(0, 80);
    const ValueRow row({6, 2, &model, ValueRow::Plain, 0, 80}, slider, box, window);
    // The mappers can serve many rows; the index 3 tells the receiver which row a signal came
    // from.
    row.bind(&sliders, &edits, 3);
    QVERIFY(showPage(window));
    key(slider, Qt::Key_Right);
    typeInto(box, QStringLiteral("12"));
    // Still one entry after the typing: the row reports a finished edit but does not move the
    // slider by itself.
    QCOMPARE(slid, QList<int>{3});
    QCOMPARE(edited, QList<int>{3});
}

void TestValueRow::loadNormalisesSilently()
{
    slider->setRange(0, 80);
    slider->setValue(80);
    const ValueRow row({6, 2, &model, ValueRow::Plain, 0, 80}, slider, box, window);
    QSignalSpy moved(slider, &QSlider::valueChanged);
    // The slider already stands at 80, so the model must be corrected even though the slider does
    // not change.
    model = 200;
    row.load();
    QCOMPARE(model, 80);
    QCOMPARE(box->text(), QStringLiteral("80"));
    model = 7;
    row.load();
    QCOMPARE(slider->value(), 7);
    QCOMPARE(box->text(), QStringLiteral("7"));
    // The second load did move the slider, from 80 to 7, and still no signal came out. A load must
    // not look like a user's move.
    QVERIFY(moved.isEmpty());
}

void TestValueRow::chartHandle()
{
    slider->setRange(0, 255);
    const ValueRow high({7, 3, &model, ValueRow::FrequencyCode, 20, 400, SubwooferChannel, 1}, slider, box, window);
    high.showOnChart(130, false); // no chart yet: nothing happens
    Chartview chart;
    g_charts[SubwooferChannel] = &chart;
    high.showOnChart(130, true);
    // The table must not keep a pointer to a local chart. It is cleared before the comparison
    // because a failed one returns at once.
    g_charts[SubwooferChannel] = nullptr;
    QCOMPARE(chart.channelData().highCutHz, 150.0f);
    const ValueRow none({7, 5, &model, ValueRow::Plain, 0, 80}, slider, box, window);
    none.showOnChart(10, true); // a row without a handle leaves every chart alone
}

void TestValueRow::takeEntry()
{
    const ValueRow row({6, 2, &model, ValueRow::Plain, 0, 80}, slider, box, window);
    // Text set by the program does not count as an entry; a typed key does, and takeEntry()
    // reports it once and then forgets it.
    row.showText(5);
    QVERIFY(!row.takeEntry());
    QTest::keyClicks(box, QStringLiteral("1"));
    QVERIFY(row.takeEntry());
    QVERIFY(!row.takeEntry());
    // A row may have no box, in which case there is nothing to take or read.
    const ValueRow boxless({6, 2, &model, ValueRow::Plain, 0, 80}, slider, nullptr, window);
    QVERIFY(!boxless.takeEntry());
    int value = 0;
    QVERIFY(!boxless.valueFromText(&value));
}

QTEST_MAIN(TestValueRow)
#include "tst_valuerow.moc"
