/*
 * Drives the Form1 band table with simulated typing, wheel turns, keys and slider moves, then
 * compares what comes out with the expected values. An edit is followed to the model in
 * g_eqChannels, the box texts and slider, the chart, and the frame carried by the
 * CommunicationWrite signal. Most tests start with make(), which resets the model and builds a
 * window holding a chart and a table, then act through focus(), type() or sendWheel(). The spy is
 * cleared just before the action under test, so its count covers that action alone. The model, the
 * chart list and the selected band are globals, which is why cleanup() and make() reset them
 * between tests.
 */
#include "form1.h"

#include "bandwidgetmap.h"
#include "channelpagetest.h"
#include "chartsync.h"
#include "chartview.h"
#include "communicationthread.h"
#include "dslider.h"
#include "model.h"
#include "mylineedit.h"
#include "valuecodes.h"
#include "../threadlog.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

using pagetest::sendWheel;

namespace {

// The EQ band frame as the device takes it.
QByteArray bandFrame(int group, int band, int qCode, int gainCode, int freqCode)
{
    // The frequency code is split into high and low byte: 471 is 0x01D7, so the last two bytes are
    // 01 and D7. The gain code is tenths of a dB plus 120, so -3.5 dB becomes 85, and the Q code
    // is ten times Q.
    return pagetest::frame({group, 0x01, band, qCode, gainCode, freqCode >> 8, freqCode & 0xFF});
}

QByteArray bandPattern(int group)
{
    // Expected first argument of CommunicationWrite; it carries the same group and 0x01 that open
    // the band frame.
    return pagetest::pattern(group, 0x01);
}

// Group byte for each channel, indexed by channel number. The values are not consecutive, so a
// group cannot be computed as channel plus a constant.
const int kGroups[kChannelCount] = {2, 3, 4, 6, 7};

// A Qt message handler is a plain function pointer and cannot capture anything, so the collected
// texts have to live outside the function.
QStringList g_warnings;
void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << text;
}

} // namespace

// A slot ending in _data fills the rows for the slot it is named after, and the test slot then
// runs once per row. Row counts, column names and column types must match the QFETCH and QTEST
// uses in that slot, because a mismatch shows up only at run time.
class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void constructionWiresEverySlot();
    void columns_data();
    void columns();
    void refreshShowsTheModel_data();
    void refreshShowsTheModel();
    void refreshSendsNothing();
    void modes();
    void modeSwitchStoresNothing_data();
    void modeSwitchStoresNothing();
    void typedFrequency_data();
    void typedFrequency();
    void typedFrequencyGoesToEachChannelsGroup_data();
    void typedFrequencyGoesToEachChannelsGroup();
    void typedQ_data();
    void typedQ();
    void typedGain_data();
    void typedGain();
    void sliderMoves_data();
    void sliderMoves();
    void frequencySteps_data();
    void frequencySteps();
    void qSteps_data();
    void qSteps();
    void gainWheelSendsTheStoredGain();
    void wheelNeedsTheFocus();
    void navigation_data();
    void navigation();
    void graphicModeKeepsTheFocusInTheGainRow();
    void focusLooks();
    void focusGainSlider();
    void editsReachTheChart();
    void syncingFromChartSendsNothing();
    void sentValuesStayInTheDevicesRange_data();
    void sentValuesStayInTheDevicesRange();
    void retranslate();

private:
    // A bandCount of -1 keeps the channel's default number of bands; a positive one replaces it.
    void make(int channel, int bandCount = -1);
    MyLineEdit *box(Form1::Row row, int band) const;
    QLabel *caption(const char *name) const { return form->findChild<QLabel *>(name); }
    DSlider *slider(int band) const;
    void focus(QWidget *w);
    void type(MyLineEdit *edit, const QString &text);

    // The window is the parent of chart and form and deletes them, so those two pointers only
    // borrow. The spy has no parent and is deleted separately.
    QWidget *window = nullptr;
    Chartview *chart = nullptr;
    Form1 *form = nullptr;
    QSignalSpy *spy = nullptr;
};

void TestForm1::initTestCase()
{
    logOtherThreadsToStderr();
    initDataModel();
}

void TestForm1::cleanupTestCase()
{
    CommunicationThread::shutdown();
}

// Qt Test calls this after every test function and data row, and qSteps() also calls it by hand.
// Setting the pointers to null makes a second call harmless, since deleting null does nothing.
void TestForm1::cleanup()
{
    delete spy;
    spy = nullptr;
    delete window;
    window = nullptr;
    form = nullptr;
    chart = nullptr;
    // The chart died with the window, so its entry in the global list would dangle if it were left
    // in place.
    for (Chartview *&c : g_charts)
        c = nullptr;
    g_selectedBand = -1;
}

// A table for the channel beside its curve, in an active window, loaded from the defaults.
void TestForm1::make(int channel, int bandCount)
{
    // All channels go back to their defaults, not just the one under test, because the model is
    // global and earlier tests have written to it.
    for (int c = 0; c < kChannelCount; ++c)
        g_eqChannels[c] = defaultEqChannel(c);
    if (bandCount > 0)
        g_eqChannels[channel].bandCount = bandCount;
    window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    chart = new Chartview(window);
    // Entered in the list before loadChart() runs, which is given only the channel number and no
    // chart pointer.
    g_charts[channel] = chart;
    form = new Form1(channel, window);
    layout->addWidget(chart);
    layout->addWidget(form);
    loadChart(channel);
    form->refreshFromModel();
    window->resize(1400, 600);
    QVERIFY(pagetest::showActive(window));
    // Created last, so signals sent while the table is built, filled and shown are not counted.
    spy = new QSignalSpy(form, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
}

MyLineEdit *TestForm1::box(Form1::Row row, int band) const
{
    // The default branch serves GainRow. SliderRow would end up there too and return the gain box,
    // so sliders are fetched with slider() instead.
    switch (row) {
    case Form1::FreqRow: return g_bandWidgets.freqEdit(band, form->ui);
    case Form1::QRow: return g_bandWidgets.qEdit(band, form->ui);
    default: return g_bandWidgets.gainEdit(band, form->ui);
    }
}

DSlider *TestForm1::slider(int band) const
{
    return g_bandWidgets.gainSlider(band, form->ui);
}

void TestForm1::focus(QWidget *w)
{
    w->setFocus(Qt::TabFocusReason);
    // Waits with the event loop running, since a focus change may need pending window events to be
    // handled first.
    QTRY_VERIFY(w->hasFocus());
}

void TestForm1::type(MyLineEdit *edit, const QString &text)
{
    focus(edit);
    edit->selectAll();
    // The old text is deleted explicitly because an empty string sends no key clicks. Without this
    // step the rows that type nothing would commit the previous text.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    // Cleared after the typing and before Return, so the count shows what committing the entry
    // sends.
    spy->clear();
    QTest::keyClick(edit, Qt::Key_Return);
}

// ---- construction, columns, refresh, modes ----------------------------------------------

void TestForm1::constructionWiresEverySlot()
{
    // A string-based connect with a wrong signature still compiles and merely logs a warning at
    // run time. Collecting warnings during construction turns such a slip into a test failure.
    g_warnings.clear();
    QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    {
        // The inner block destroys the table while the handler is still installed, so warnings
        // from its destruction are collected as well.
        Form1 table(MusicChannel);
        QCOMPARE(table.findChildren<QSignalMapper *>().size(), Form1::kMapperCount);
    }
    qInstallMessageHandler(previous);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

void TestForm1::columns_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("bands");
    QTest::newRow("effect, 3 bands") << int(EffectChannel) << 3;
    QTest::newRow("music, 7 bands") << int(MusicChannel) << 7;
    // The only row whose count is forced through make(); the others check the channel's default
    // band count. With ten bands no placeholder columns remain.
    QTest::newRow("10 bands") << int(MicrophoneChannel) << 10;
    QTest::newRow("subwoofer, 3 bands") << int(SubwooferChannel) << 3;
}

void TestForm1::columns()
{
    QFETCH(int, channel);
    QFETCH(int, bands);
    make(channel, bands == 10 ? 10 : -1);
    QCOMPARE(form->bands(), bands);
    for (int band = 0; band < kMaxBands; ++band) {
        // Bands fall into three zones. With 7 bands, 0 to 6 are fully shown, 7 to 9 are
        // placeholders with just a disabled dark frequency box, and 10 upwards are hidden
        // completely.
        const bool shown = band < bands;
        const bool placeholder = !shown && band < 10;
        const QString where = QString("band %1").arg(band);
        QVERIFY2(g_bandWidgets.label(band, form->ui)->isVisible() == shown, qPrintable(where));
        QVERIFY2(box(Form1::QRow, band)->isVisible() == shown, qPrintable(where));
        QVERIFY2(box(Form1::GainRow, band)->isVisible() == shown, qPrintable(where));
        QVERIFY2(slider(band)->isVisible() == shown, qPrintable(where));
        MyLineEdit *freq = box(Form1::FreqRow, band);
        QVERIFY2(freq->isVisible() == (shown || placeholder), qPrintable(where));
        // Hidden boxes are left out: their enabled state is not part of what the table promises
        // here.
        if (shown || placeholder)
            QVERIFY2(freq->isEnabled() == shown, qPrintable(where));
        if (placeholder)
            QVERIFY(freq->styleSheet().contains("rgb(70,70,70)"));
    }
    // A band's column is as wide as its boxes want, not capped at its slider's width:
    // the default frequencies read whole.
    for (int band = 0; band < bands; ++band) {
        MyLineEdit *freq = box(Form1::FreqRow, band);
        QVERIFY2(freq->width() > slider(band)->width(), qPrintable(QString("band %1").arg(band)));
        QVERIFY2(freq->width() >= freq->fontMetrics().horizontalAdvance(freq->text()),
                 qPrintable(freq->text()));
    }
    // The captions stay whatever the count.
    QVERIFY(caption("label")->isVisible());
    QVERIFY(caption("label_4")->isVisible());
}

void TestForm1::refreshShowsTheModel_data()
{
    // The slider position is (tenths + 120) / 2 rounded down: 15 gives 67 and -35 gives 42. A gain
    // of 135 is beyond the scale, so the slider stops at 120 while the text still reads 13.5dB.
    QTest::addColumn<float>("hz");
    QTest::addColumn<float>("q");
    QTest::addColumn<float>("tenths");
    QTest::addColumn<QString>("freqText");
    QTest::addColumn<QString>("qText");
    QTest::addColumn<QString>("gainText");
    QTest::addColumn<int>("sliderValue");
    QTest::newRow("flat") << 1000.0f << 1.0f << 0.0f << "1000Hz" << "1" << "0.0dB" << 60;
    QTest::newRow("bottom") << 57.0f << 1.4f << -120.0f << "57Hz" << "1.4" << "-12.0dB" << 0;
    QTest::newRow("top") << 20000.0f << 15.0f << 120.0f << "20000Hz" << "15" << "12.0dB" << 120;
    QTest::newRow("odd tenths") << 400.0f << 0.3f << 15.0f << "400Hz" << "0.3" << "1.5dB" << 67;
    QTest::newRow("negative") << 134.0f << 2.5f << -35.0f << "134Hz" << "2.5" << "-3.5dB" << 42;
    QTest::newRow("beyond the range") << 1000.0f << 1.0f << 135.0f << "1000Hz" << "1" << "13.5dB" << 120;
}

void TestForm1::refreshShowsTheModel()
{
    QFETCH(float, hz);
    QFETCH(float, q);
    QFETCH(float, tenths);
    make(MusicChannel);
    // A shown band and a hidden one both take their texts.
    for (int band : {2, 20}) {
        g_eqChannels[MusicChannel].freqHz[band] = hz;
        g_eqChannels[MusicChannel].q[band] = q;
        g_eqChannels[MusicChannel].gain[band] = tenths;
    }
    form->refreshFromModel();
    for (int band : {2, 20}) {
        QTEST(box(Form1::FreqRow, band)->text(), "freqText");
        QTEST(box(Form1::QRow, band)->text(), "qText");
        QTEST(box(Form1::GainRow, band)->text(), "gainText");
        QTEST(slider(band)->value(), "sliderValue");
    }
    QCOMPARE(spy->count(), 0);
}

void TestForm1::refreshSendsNothing()
{
    make(MusicChannel);
    // Gains differ from band to band so that the refresh really moves sliders. A slider reports a
    // value set by code just as it reports one set by the user, so the table has to ignore those
    // reports during a refresh.
    for (int band = 0; band < kMaxBands; ++band)
        g_eqChannels[MusicChannel].gain[band] = float(band * 7 - 100);
    g_eqChannels[MusicChannel].gain[3] = 15; // slider 67, which stores 14 if the slot acted
    form->refreshFromModel();
    QCOMPARE(spy->count(), 0);
    // The slider works in steps of two tenths and cannot represent 15. The odd value survives only
    // if the refresh does not write the slider position back.
    QCOMPARE(g_eqChannels[MusicChannel].gain[3], 15.0f);
    QCOMPARE(slider(3)->value(), 67);
}

void TestForm1::modes()
{
    make(MusicChannel);
    // Locking the focused box moves the focus on; that sends nothing.
    focus(box(Form1::FreqRow, 2));
    spy->clear();
    const QString grey = "background-color: rgb(235,235,235);border:2px solid rgb(190,190,190);border-radius:4px;color: rgb(80, 80, 80);}";
    // Mode 2 locks the frequency and Q boxes but leaves gain boxes and sliders usable.
    form->setEqMode(2);
    for (int band = 0; band < 7; ++band) {
        for (Form1::Row row : {Form1::FreqRow, Form1::QRow}) {
            QVERIFY(!box(row, band)->isEnabled());
            QVERIFY(box(row, band)->styleSheet().contains(grey));
        }
        QVERIFY(box(Form1::GainRow, band)->isEnabled());
        QVERIFY(slider(band)->isEnabled());
    }
    // Coming from mode 2, neither 0 nor 3 may unlock the frequency box; of the modes tried here, 1
    // is the one that does.
    for (int mode : {0, 3}) {
        form->setEqMode(mode);
        QVERIFY(!box(Form1::FreqRow, 0)->isEnabled());
    }
    form->setEqMode(1);
    for (int band = 0; band < 7; ++band) {
        for (Form1::Row row : {Form1::FreqRow, Form1::QRow}) {
            QVERIFY(box(row, band)->isEnabled());
            QVERIFY(box(row, band)->styleSheet().contains("QLineEdit:hover"));
        }
    }
    // Placeholders stay locked and cannot take the focus.
    for (int band = 7; band < 10; ++band) {
        QVERIFY(!box(Form1::FreqRow, band)->isEnabled());
        // Qt does not give the focus to a disabled widget, so the result can be checked at once
        // without waiting.
        box(Form1::FreqRow, band)->setFocus();
        QVERIFY(!box(Form1::FreqRow, band)->hasFocus());
    }
    QCOMPARE(spy->count(), 0);
}

// Locking the focused box walks the focus along the chain, and every box it leaves reports
// its edit finished; none of them writes the model, whatever its text reads as.
void TestForm1::modeSwitchStoresNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("typed"); // left in the box without Return
    QTest::newRow("frequency box") << int(Form1::FreqRow) << 2 << QString();
    QTest::newRow("Q box") << int(Form1::QRow) << 1 << QString();
    QTest::newRow("frequency box with an unfinished entry") << int(Form1::FreqRow) << 2 << "750";
}

void TestForm1::modeSwitchStoresNothing()
{
    QFETCH(int, row);
    QFETCH(int, band);
    QFETCH(QString, typed);
    make(MusicChannel);
    // Values that a box would read back otherwise: clamped, or not a whole number of Hz.
    EqChannel &record = g_eqChannels[MusicChannel];
    // Committing these boxes would change the model: 25000 would become 20000, a Q of 20 would
    // become 15 and 0.1 would become 0.3. An unwanted write during the mode switch therefore shows
    // up in the comparison below.
    record.freqHz[2] = 25000;
    record.freqHz[4] = 1000.5f;
    record.q[1] = 20;
    record.q[5] = 0.1f;
    form->refreshFromModel();
    // The record is a reference to the live model, so this copy is what keeps the old values for
    // comparison.
    const EqChannel before = record;
    MyLineEdit *focused = box(Form1::Row(row), band);
    focus(focused);
    // The typed 750 stays uncommitted. Losing the focus finishes the edit, so a slot that stored
    // on that signal would write 750 to band 2.
    if (!typed.isEmpty()) {
        focused->selectAll();
        QTest::keyClicks(focused, typed);
    }
    spy->clear();
    form->setEqMode(2);
    // Confirms that the lock really pushed the focus away; otherwise the test would pass without
    // going through the path it is about.
    QVERIFY(!focused->hasFocus());
    for (int b = 0; b < kMaxBands; ++b) {
        QCOMPARE(record.freqHz[b], before.freqHz[b]);
        QCOMPARE(record.q[b], before.q[b]);
        QCOMPARE(record.gain[b], before.gain[b]);
    }
    QCOMPARE(spy->count(), 0);
}

// ---- typed values -----------------------------------------------------------------------

void TestForm1::typedFrequency_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hz");
    // An entry is a whole number with an optional Hz suffix in any letter case, limited to 20 to
    // 20000. Text that does not read that way, such as 100.5 or 1.5KHz, falls to 20, while a
    // number too large for an int still counts as above the range and gives 20000.
    QTest::newRow("plain") << "1000" << 1000;
    QTest::newRow("Hz") << "1000Hz" << 1000;
    QTest::newRow("hz") << "1000hz" << 1000;
    QTest::newRow("HZ") << "1000HZ" << 1000;
    QTest::newRow("off the grid") << "999" << 999;
    QTest::newRow("below") << "5" << 20;
    QTest::newRow("negative") << "-300" << 20;
    QTest::newRow("above") << "25000" << 20000;
    QTest::newRow("huge") << "99999999999999" << 20000;
    QTest::newRow("kHz") << "1.5KHz" << 20;
    QTest::newRow("decimal") << "100.5" << 20;
    QTest::newRow("empty") << "" << 20;
    QTest::newRow("letters") << "abc" << 20;
    QTest::newRow("unit only") << "Hz" << 20;
    QTest::newRow("inf") << "inf" << 20;
}

void TestForm1::typedFrequency()
{
    QFETCH(QString, text);
    QFETCH(int, hz);
    make(MusicChannel);
    type(box(Form1::FreqRow, 3), text);
    QCOMPARE(g_eqChannels[MusicChannel].freqHz[3], float(hz));
    QCOMPARE(box(Form1::FreqRow, 3)->text(), QString::number(hz) + "Hz");
    // Exactly one command per Return, even though finishing an edit can be signalled by both the
    // key and a later loss of focus.
    QCOMPARE(spy->count(), 1);
    QCOMPARE(spy->at(0).at(0).toByteArray(), bandPattern(2));
    // Q code 10 and gain code 120 are the untouched defaults, 1.0 and 0 dB: a frame carries the
    // whole band, not just the value that changed.
    QCOMPARE(spy->at(0).at(1).toByteArray(), bandFrame(2, 3, 10, 120, hzToFreqCode(hz)));
}

void TestForm1::typedFrequencyGoesToEachChannelsGroup_data()
{
    QTest::addColumn<int>("channel");
    for (int c = 0; c < kChannelCount; ++c)
        QTest::newRow(qPrintable(QString("channel %1").arg(c))) << c;
}

void TestForm1::typedFrequencyGoesToEachChannelsGroup()
{
    QFETCH(int, channel);
    make(channel);
    // The frequency is the same for all channels, so the frames may differ in the group byte
    // alone.
    type(box(Form1::FreqRow, 1), "1000Hz");
    QCOMPARE(spy->count(), 1);
    QCOMPARE(spy->at(0).at(0).toByteArray(), bandPattern(kGroups[channel]));
    // 1000 Hz is code 471 (01 D7); Q 1.0 is 0A, 0 dB is 78.
    QCOMPARE(spy->at(0).at(1).toByteArray(), bandFrame(kGroups[channel], 1, 0x0A, 0x78, 471));
}

void TestForm1::typedQ_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("q");
    QTest::addColumn<int>("qCode");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("wheeledDown"); // after one notch towards the user
    QTest::newRow("in range") << "2.5" << 2.5f << 25 << "2.5" << "2.4";
    QTest::newRow("above") << "20" << 15.0f << 150 << "15" << "14.9";
    QTest::newRow("below") << "0.1" << 0.3f << 3 << "0.3" << "0.3";
    QTest::newRow("letters") << "abc" << 0.3f << 3 << "0.3" << "0.3";
    QTest::newRow("empty") << "" << 0.3f << 3 << "0.3" << "0.3";
    QTest::newRow("nan") << "nan" << 0.3f << 3 << "0.3" << "0.3";
    // Infinity and numbers too big for a double count as unreadable and give the lowest Q, 0.3,
    // instead of being clamped to 15.
    QTest::newRow("inf") << "inf" << 0.3f << 3 << "0.3" << "0.3";
    QTest::newRow("-inf") << "-inf" << 0.3f << 3 << "0.3" << "0.3";
    QTest::newRow("beyond a double") << "1e999" << 0.3f << 3 << "0.3" << "0.3";
    // The model keeps 1.45 while the frame code rounds 14.5 up to 15. One notch down gives 1.35,
    // which is rounded to a tenth and becomes 1.4.
    QTest::newRow("two decimals") << "1.45" << 1.45f << 15 << "1.45" << "1.4";
}

// The box shows the Q stored, clamped or not, and the wheel goes on from there.
void TestForm1::typedQ()
{
    QFETCH(QString, text);
    QFETCH(float, q);
    QFETCH(int, qCode);
    make(MicrophoneChannel);
    MyLineEdit *edit = box(Form1::QRow, 0);
    type(edit, text);
    QCOMPARE(g_eqChannels[MicrophoneChannel].q[0], q);
    QTEST(edit->text(), "shown");
    QCOMPARE(spy->count(), 1);
    // Microphone band 0 has 57 Hz and 0 dB by default, so just the Q code varies between rows.
    QCOMPARE(spy->at(0).at(1).toByteArray(), bandFrame(3, 0, qCode, 120, hzToFreqCode(57)));
    sendWheel(edit, -120);
    QTEST(edit->text(), "wheeledDown");
    // The stored Q must agree with the text after the wheel step too, so the next step starts from
    // what the user sees.
    QCOMPARE(QString::number(double(g_eqChannels[MicrophoneChannel].q[0]), 'f', 1), edit->text());
}

void TestForm1::typedGain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("sliderValue");
    QTest::newRow("5") << "5" << 50 << "5.0dB" << 85;
    QTest::newRow("5dB") << "5dB" << 50 << "5.0dB" << 85;
    QTest::newRow("5.0dB") << "5.0dB" << 50 << "5.0dB" << 85;
    QTest::newRow("5.0") << "5.0" << 50 << "5.0dB" << 85;
    QTest::newRow("-3.5db") << "-3.5db" << -35 << "-3.5dB" << 42;
    QTest::newRow("-3DB") << "-3DB" << -30 << "-3.0dB" << 45;
    QTest::newRow("above") << "20" << 120 << "12.0dB" << 120;
    QTest::newRow("below") << "-99" << -120 << "-12.0dB" << 0;
    // Unreadable and non-finite gains become 0 dB, the middle of the scale, whereas bad Q and
    // frequency entries fall to the lower limit.
    QTest::newRow("letters") << "abc" << 0 << "0.0dB" << 60;
    QTest::newRow("empty") << "" << 0 << "0.0dB" << 60;
    QTest::newRow("nan") << "nan" << 0 << "0.0dB" << 60;
    QTest::newRow("inf") << "inf" << 0 << "0.0dB" << 60;
    QTest::newRow("-infdB") << "-infdB" << 0 << "0.0dB" << 60;
    // 1.25 dB is 12.5 tenths, which rounds to 13. The slider position is (13 + 120) / 2, rounded
    // down to 66.
    QTest::newRow("two decimals") << "1.25" << 13 << "1.3dB" << 66;
    QTest::newRow("trailing point") << "5." << 50 << "5.0dB" << 85;
}

void TestForm1::typedGain()
{
    QFETCH(QString, text);
    QFETCH(int, tenths);
    QFETCH(int, sliderValue);
    make(EffectChannel);
    type(box(Form1::GainRow, 2), text);
    QCOMPARE(g_eqChannels[EffectChannel].gain[2], float(tenths));
    QTEST(box(Form1::GainRow, 2)->text(), "shown");
    QCOMPARE(slider(2)->value(), sliderValue);
    // One command, although the slider moved.
    QCOMPARE(spy->count(), 1);
    QCOMPARE(spy->at(0).at(0).toByteArray(), bandPattern(4));
    // The gain code comes from the typed value and not from the slider. For 13 tenths it is 133,
    // while slider position 66 would stand for 12 tenths and give 132.
    QCOMPARE(spy->at(0).at(1).toByteArray(), bandFrame(4, 2, 10, tenths + 120, hzToFreqCode(6300)));
}

void TestForm1::sliderMoves_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    // One slider step is 0.2 dB: position 61 means 61 * 2 - 120 = 2 tenths. Home and End move the
    // slider to its ends, while in the boxes the same keys move the focus between bands.
    QTest::newRow("one up") << int(Qt::Key_Up) << 61 << "0.2dB";
    QTest::newRow("one down") << int(Qt::Key_Down) << 59 << "-0.2dB";
    QTest::newRow("bottom") << int(Qt::Key_Home) << 0 << "-12.0dB";
    QTest::newRow("top") << int(Qt::Key_End) << 120 << "12.0dB";
}

void TestForm1::sliderMoves()
{
    QFETCH(int, key);
    QFETCH(int, value);
    make(MusicChannel);
    focus(slider(4));
    // Taking the focus selects the column, so anything recorded up to here is dropped before the
    // key is sent.
    spy->clear();
    QTest::keyClick(slider(4), Qt::Key(key));
    QCOMPARE(slider(4)->value(), value);
    const int tenths = value * 2 - 120;
    QCOMPARE(g_eqChannels[MusicChannel].gain[4], float(tenths));
    QTEST(box(Form1::GainRow, 4)->text(), "shown");
    QCOMPARE(spy->count(), 1);
    QCOMPARE(spy->at(0).at(1).toByteArray(), bandFrame(2, 4, 10, tenths + 120, hzToFreqCode(2500)));
}

// ---- wheel and Up/Down ------------------------------------------------------------------

void TestForm1::frequencySteps_data()
{
    QTest::addColumn<float>("from");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    // The step size grows with the frequency: 1000 goes up to 1001 but 4000 goes up to 4010. The
    // ends hold at 20 and 20000. Stored values outside the range step as if first pulled to the
    // nearer end, so 5 gives 21 and 50000 gives 19990.
    const struct { float from; int direction; int to; } steps[] = {
        {1000, +1, 1001}, {1000, -1, 995}, {150, +1, 152}, {150, -1, 149},
        {20, -1, 20}, {20000, +1, 20000}, {4000, +1, 4010}, {19995, +1, 20000},
        {5, +1, 21}, {50000, -1, 19990},
    };
    for (const auto &s : steps) {
        const QString name = QString("%1 %2").arg(s.from).arg(s.direction > 0 ? "up" : "down");
        // Each step becomes two rows: the wheel row has a delta and no key, the key row has delta
        // 0, and frequencySteps() picks the input by testing the delta.
        QTest::newRow(qPrintable(name + " wheel")) << s.from << 120 * s.direction << 0 << s.to;
        QTest::newRow(qPrintable(name + " key")) << s.from << 0
                                                  << int(s.direction > 0 ? Qt::Key_Up : Qt::Key_Down) << s.to;
    }
}

void TestForm1::frequencySteps()
{
    QFETCH(float, from);
    QFETCH(int, delta);
    QFETCH(int, key);
    QFETCH(int, to);
    make(MusicChannel);
    // Written to the model without a refresh, so the box still shows the default text. The
    // expected result is reached only if the step starts from the stored value and not from that
    // text.
    g_eqChannels[MusicChannel].freqHz[5] = from;
    MyLineEdit *edit = box(Form1::FreqRow, 5);
    focus(edit);
    spy->clear();
    if (delta)
        sendWheel(edit, delta);
    else
        QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(g_eqChannels[MusicChannel].freqHz[5], float(to));
    QCOMPARE(edit->text(), QString::number(to) + "Hz");
    // One command is expected even at the ends of the range, where the value stays as it was.
    QCOMPARE(spy->count(), 1);
    QCOMPARE(spy->at(0).at(1).toByteArray(), bandFrame(2, 5, 10, 120, hzToFreqCode(to)));
}

void TestForm1::qSteps_data()
{
    QTest::addColumn<float>("from");
    QTest::addColumn<int>("direction");
    QTest::addColumn<float>("to");
    QTest::addColumn<QString>("shown");
    QTest::newRow("up") << 1.0f << +1 << 1.1f << "1.1";
    QTest::newRow("down") << 1.0f << -1 << 0.9f << "0.9";
    // Stepping always writes one decimal, hence 15.0 here, whereas a refresh or a typed entry
    // shows the same Q as 15.
    QTest::newRow("top") << 15.0f << +1 << 15.0f << "15.0";
    QTest::newRow("bottom") << 0.3f << -1 << 0.3f << "0.3";
    // 1.45 plus 0.1 is 1.55, and the sum is rounded to a tenth, so 1.6 is stored and not 1.55.
    QTest::newRow("rounded") << 1.45f << +1 << 1.6f << "1.6";
}

void TestForm1::qSteps()
{
    QFETCH(float, from);
    QFETCH(int, direction);
    QFETCH(float, to);
    for (bool wheel : {true, false}) {
        make(CentreChannel);
        g_eqChannels[CentreChannel].q[1] = from;
        MyLineEdit *edit = box(Form1::QRow, 1);
        focus(edit);
        spy->clear();
        if (wheel)
            sendWheel(edit, 120 * direction);
        else
            QTest::keyClick(edit, direction > 0 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(g_eqChannels[CentreChannel].q[1], to);
        QTEST(edit->text(), "shown");
        QCOMPARE(spy->count(), 1);
        QCOMPARE(spy->at(0).at(1).toByteArray(), bandFrame(6, 1, int(to * 10), 120, hzToFreqCode(1001)));
        // Qt Test calls cleanup() only after the whole function, but each pass builds its own
        // window. Without this call the second make() would overwrite the pointers and leak the
        // first window and spy.
        cleanup();
    }
}

void TestForm1::gainWheelSendsTheStoredGain()
{
    make(SubwooferChannel);
    // Set without a refresh, so the first pass also shows that box and slider are brought in line
    // with the model.
    g_eqChannels[SubwooferChannel].gain[0] = -35;
    MyLineEdit *edit = box(Form1::GainRow, 0);
    focus(edit);
    // The first two passes turn the wheel and the last two press a key; a step of 0 selects the
    // key, so the unknown keys are mere fillers.
    const int steps[] = {120, -120, 0, 0};
    const Qt::Key keys[] = {Qt::Key_unknown, Qt::Key_unknown, Qt::Key_Up, Qt::Key_Down};
    for (int i = 0; i < 4; ++i) {
        spy->clear();
        if (steps[i])
            sendWheel(edit, steps[i]);
        else
            QTest::keyClick(edit, keys[i]);
        // Wheel and arrow keys do not change the gain; they send the stored one again. The slider
        // goes to 42, which read back would mean -36, so a stored -35 proves that the slider move
        // was not written to the model.
        QCOMPARE(g_eqChannels[SubwooferChannel].gain[0], -35.0f);
        QCOMPARE(edit->text(), QString("-3.5dB"));
        QCOMPARE(slider(0)->value(), 42);
        QCOMPARE(spy->count(), 1);
        QCOMPARE(spy->at(0).at(1).toByteArray(), bandFrame(7, 0, 10, 85, hzToFreqCode(63)));
    }
}

void TestForm1::wheelNeedsTheFocus()
{
    make(MusicChannel);
    // The focus is in band 0 and the wheel turns over band 3, so none of the targets has it.
    focus(box(Form1::GainRow, 0));
    spy->clear();
    for (Form1::Row row : {Form1::FreqRow, Form1::QRow, Form1::GainRow}) {
        const QString before = box(row, 3)->text();
        sendWheel(box(row, 3), 120);
        QCOMPARE(box(row, 3)->text(), before);
    }
    QCOMPARE(g_eqChannels[MusicChannel].freqHz[3], 1000.0f);
    QCOMPARE(g_eqChannels[MusicChannel].q[3], 1.0f);
    // This is the check that matters for the gain box, because a wheel turn there would leave its
    // text unchanged even if it were accepted.
    QCOMPARE(spy->count(), 0);
}

// ---- navigation and focus ---------------------------------------------------------------

void TestForm1::navigation_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toBand");
    const int F = Form1::FreqRow, Q = Form1::QRow, G = Form1::GainRow, S = Form1::SliderRow;
    // Music has 7 bands, so column 6 is the last and wrapping goes from there to 0, past the
    // placeholder columns.
    QTest::newRow("right wraps in the last column") << F << 6 << int(Qt::Key_Right) << F << 0;
    QTest::newRow("left wraps in the first column") << G << 0 << int(Qt::Key_Left) << G << 6;
    QTest::newRow("right to the neighbour") << F << 2 << int(Qt::Key_Right) << F << 3;
    QTest::newRow("left to the neighbour") << Q << 3 << int(Qt::Key_Left) << Q << 2;
    QTest::newRow("home") << G << 4 << int(Qt::Key_Home) << G << 0;
    QTest::newRow("home in band 0") << Q << 0 << int(Qt::Key_Home) << Q << 0;
    QTest::newRow("end") << F << 2 << int(Qt::Key_End) << F << 6;
    QTest::newRow("end in the last band") << G << 6 << int(Qt::Key_End) << G << 6;
    // Page Down cycles through gain, frequency, Q and back to gain; Page Up runs the same ring the
    // other way. The slider is not part of this ring.
    QTest::newRow("page down from gain") << G << 3 << int(Qt::Key_PageDown) << F << 3;
    QTest::newRow("page down from frequency") << F << 3 << int(Qt::Key_PageDown) << Q << 3;
    QTest::newRow("page down from Q") << Q << 1 << int(Qt::Key_PageDown) << G << 1;
    QTest::newRow("page up from frequency") << F << 5 << int(Qt::Key_PageUp) << G << 5;
    QTest::newRow("page up from Q") << Q << 5 << int(Qt::Key_PageUp) << F << 5;
    QTest::newRow("page up from gain") << G << 5 << int(Qt::Key_PageUp) << Q << 5;
    QTest::newRow("slider left wraps") << S << 0 << int(Qt::Key_Left) << S << 6;
    QTest::newRow("slider right wraps") << S << 6 << int(Qt::Key_Right) << S << 0;
    QTest::newRow("slider right") << S << 2 << int(Qt::Key_Right) << S << 3;
    QTest::newRow("slider left") << S << 5 << int(Qt::Key_Left) << S << 4;
}

void TestForm1::navigation()
{
    QFETCH(int, row);
    QFETCH(int, band);
    QFETCH(int, key);
    QFETCH(int, toRow);
    QFETCH(int, toBand);
    make(MusicChannel);
    // Boxes and sliders have different classes, so both are returned as QWidget pointers that can
    // be compared with the focused widget.
    auto widget = [this](int r, int b) -> QWidget * {
        return r == Form1::SliderRow ? static_cast<QWidget *>(slider(b)) : box(Form1::Row(r), b);
    };
    focus(widget(row, band));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTRY_COMPARE(QApplication::focusWidget(), widget(toRow, toBand));
}

void TestForm1::graphicModeKeepsTheFocusInTheGainRow()
{
    make(MusicChannel);
    // Frequency and Q boxes are locked in this mode, so the Page keys have no other row to go to
    // and the focus has to stay where it is.
    form->setEqMode(2);
    MyLineEdit *gain = box(Form1::GainRow, 2);
    for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown}) {
        focus(gain);
        QTest::keyClick(gain, key);
        QCOMPARE(QApplication::focusWidget(), gain);
    }
    // Left and Right still walk the gain row.
    QTest::keyClick(gain, Qt::Key_Right);
    QTRY_COMPARE(QApplication::focusWidget(), box(Form1::GainRow, 3));
}

void TestForm1::focusLooks()
{
    make(MusicChannel);
    // Selection is seen across the whole column: all three boxes, the number label and the slider
    // handle change their look together, whichever of them has the focus.
    const auto selected = [this](int band) {
        return box(Form1::FreqRow, band)->styleSheet().contains("rgb(189,224,255)")
               && box(Form1::QRow, band)->styleSheet().contains("rgb(189,224,255)")
               && box(Form1::GainRow, band)->styleSheet().contains("rgb(189,224,255)")
               && g_bandWidgets.label(band, form->ui)->styleSheet() == "color: rgb(236,36,36);"
               && slider(band)->styleSheet().contains("QSlider::handle:vertical{border-image: url(:/Image/img/true.png)");
    };
    const auto normal = [this](int band) {
        return box(Form1::FreqRow, band)->styleSheet().contains("QLineEdit:hover")
               && box(Form1::GainRow, band)->styleSheet().contains("QLineEdit:hover")
               && g_bandWidgets.label(band, form->ui)->styleSheet() == "color: rgb(255,255,255);"
               && slider(band)->styleSheet().contains("QSlider::handle:vertical{border-image: url(:/Image/img/false.png)");
    };
    // A column that has not been selected yet has a different label colour from one that was
    // selected and left again, which turns white.
    QCOMPARE(g_bandWidgets.label(2, form->ui)->styleSheet(), QString("color:#D0D0D0;"));
    focus(box(Form1::QRow, 2));
    QVERIFY(selected(2));
    QCOMPARE(g_selectedBand, 2);
    QCOMPARE(form->selectedColumn(), 2);

    // Moving to another column must restore the old one as well as mark the new one, and a slider
    // selects its column just as a box does.
    focus(slider(4));
    QVERIFY(normal(2));
    QVERIFY(selected(4));
    QCOMPARE(g_selectedBand, 4);

    // Locked boxes keep their grey look through selection.
    form->setEqMode(2);
    focus(box(Form1::GainRow, 1));
    // Selecting column 1 through its gain box restyles the column, and the locked frequency box
    // must still keep its rule for the disabled state.
    QVERIFY(box(Form1::FreqRow, 1)->styleSheet().contains("QLineEdit:!enabled"));
}

void TestForm1::focusGainSlider()
{
    make(MusicChannel);
    form->focusGainSlider(2);
    // The argument counts from 0 and the object names count from 1, so band 2 is Slider__Gain_3.
    QTRY_COMPARE(QApplication::focusWidget(), form->findChild<QWidget *>("Slider__Gain_3"));
    QCOMPARE(g_selectedBand, 2);
    QVERIFY(slider(2)->styleSheet().contains("url(:/Image/img/true.png);margin: -2px -7px -2px -7px;height: 11px"));
    spy->clear();
    // Bands without a column change nothing.
    for (int band : {-1, 31, 100, 200}) {
        form->focusGainSlider(band);
        QCOMPARE(QApplication::focusWidget(), form->findChild<QWidget *>("Slider__Gain_3"));
    }
    QCOMPARE(spy->count(), 0);
}

void TestForm1::editsReachTheChart()
{
    make(MusicChannel);
    type(box(Form1::FreqRow, 1), "250");
    QCOMPARE(chart->channelData().freqHz[1], 250.0f);
    QCOMPARE(g_selectedBand, 1);
    type(box(Form1::QRow, 1), "2.5");
    QCOMPARE(chart->channelData().q[1], 2.5f);
    type(box(Form1::GainRow, 1), "-3.5");
    // The chart holds gain in dB while the model holds tenths, so -35 in the model has to arrive
    // as -3.5.
    QCOMPARE(chart->channelData().gainDb[1], -3.5f);
    focus(slider(1));
    QTest::keyClick(slider(1), Qt::Key_Up);
    // The slider stood at (-35 + 120) / 2, rounded down to 42. One step up is 43, which means 43 *
    // 2 - 120 = -34 tenths, so the gain rises by 0.1 dB here and not by the usual 0.2.
    QCOMPARE(chart->channelData().gainDb[1], -3.4f);
}

void TestForm1::syncingFromChartSendsNothing()
{
    make(MusicChannel);
    // While this flag is set, changes to the widgets are treated as coming from the chart: they
    // neither update the text or the model nor send a command.
    form->syncingFromChart = true;
    slider(2)->setValue(70);
    QCOMPARE(box(Form1::GainRow, 2)->text(), QString("0.0dB"));
    type(box(Form1::GainRow, 3), "4");
    QCOMPARE(g_eqChannels[MusicChannel].gain[3], 0.0f);
    type(box(Form1::FreqRow, 3), "300");
    QCOMPARE(spy->count(), 0);
    form->syncingFromChart = false;
}

void TestForm1::sentValuesStayInTheDevicesRange_data()
{
    QTest::addColumn<float>("hz");
    QTest::addColumn<float>("q");
    QTest::addColumn<float>("tenths");
    QTest::addColumn<QByteArray>("frame");
    // 135 + 120 would be 255, so the code is limited to 240; in the next row -200 + 120 is
    // negative and becomes 0. Q codes are held between 3 and 150, and frequency codes end at 2855.
    QTest::newRow("gain above") << 1000.0f << 1.0f << 135.0f << bandFrame(2, 0, 10, 240, 471);
    QTest::newRow("gain below") << 1000.0f << 1.0f << -200.0f << bandFrame(2, 0, 10, 0, 471);
    QTest::newRow("q zero") << 1000.0f << 0.0f << 0.0f << bandFrame(2, 0, 3, 120, 471);
    QTest::newRow("q huge") << 1000.0f << 25.5f << 0.0f << bandFrame(2, 0, 150, 120, 471);
    QTest::newRow("frequency above") << 600000.0f << 1.0f << 0.0f << bandFrame(2, 0, 10, 120, 2855);
    QTest::newRow("frequency zero") << 0.0f << 1.0f << 0.0f << bandFrame(2, 0, 10, 120, 0);
}

// The model may hold what a file or the device put there; a frame carries only codes the
// device takes.
void TestForm1::sentValuesStayInTheDevicesRange()
{
    QFETCH(float, hz);
    QFETCH(float, q);
    QFETCH(float, tenths);
    make(MusicChannel);
    g_eqChannels[MusicChannel].freqHz[0] = hz;
    g_eqChannels[MusicChannel].q[0] = q;
    g_eqChannels[MusicChannel].gain[0] = tenths;
    form->refreshFromModel();
    focus(box(Form1::GainRow, 0));
    spy->clear();
    // A wheel turn on the gain box sends the band without changing it, so the out-of-range model
    // values go straight into the frame and the limits must be applied there.
    sendWheel(box(Form1::GainRow, 0), 120);
    QCOMPARE(spy->count(), 1);
    QTEST(spy->at(0).at(1).toByteArray(), "frame");
}

void TestForm1::retranslate()
{
    make(MusicChannel);
    QTranslator english;
    QVERIFY(english.load(":/language/en.qm"));
    QCoreApplication::installTranslator(&english);
    // Called directly so that the captions are checked right away and the test does not depend on
    // when a language change event arrives.
    form->retranslate();
    QCOMPARE(caption("label")->text(), QString("Num"));
    QCOMPARE(caption("label_2")->text(), QString("Fre:"));
    QCOMPARE(caption("label_3")->text(), QString("Q:"));
    QCOMPARE(caption("label_4")->text(), QString("Gain:"));
    // This caption stays in the source language even with the English translation loaded.
    QCOMPARE(caption("label_5")->text(), QString("不变："));
    QCOMPARE(caption("label7")->text(), QString("7"));
    QCoreApplication::removeTranslator(&english);
    // With the translator removed the captions must return to their source text, which shows that
    // retranslating works in both directions.
    form->retranslate();
    QCOMPARE(caption("label")->text(), QString("标号"));
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
