/*
 * Drives the equaliser pages through chart signals, mouse clicks and refreshes, then checks that
 * the global model, the band table, the curve and the outgoing frames agree. Before each test
 * init() puts the model back to its defaults and builds one page per channel; show() then opens
 * one of them and puts a spy on its CommunicationWrite signal. Most edits run from the chart to
 * the page, which stores the value, updates the table or channel page and sends one frame. Extra
 * spies on those inner widgets prove that they follow without sending a second one. The page count
 * must be zeroed before building, because a page's channel follows from the order of construction.
 */
#include "mainform.h"

#include "bandwidgetmap.h"
#include "centreout.h"
#include "channelpagetest.h"
#include "chartview.h"
#include "communicationthread.h"
#include "dslider.h"
#include "effect.h"
#include "form1.h"
#include "hslider.h"
#include "microphone.h"
#include "model.h"
#include "music.h"
#include "mylineedit.h"
#include "subwooferout.h"
#include "valuecodes.h"
#include "../threadlog.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

using pagetest::frame;
using pagetest::pattern;

namespace {

// First payload byte of the frames of each channel, by channel index. The numbers are not
// consecutive: channel 2 sends 4, but channel 3 sends 6, so it can't be computed from the index.
const int kGroups[kChannelCount] = {2, 3, 4, 6, 7};

// Expected frame for one band edit. The frequency code takes two bytes, high byte first, so a code
// of 300 goes out as 1 and 44. The callers pass Q times ten and the gain in tenths of a dB plus
// 120, which maps -12.0 dB to 0 and +12.0 dB to 240.
QByteArray bandFrame(int channel, int band, int qCode, int gainCode, int freqCode)
{
    return frame({kGroups[channel], 0x01, band, qCode, gainCode, freqCode >> 8, freqCode & 0xFF});
}

// Builds the report the chart emits. Frequency and band are narrowed to 16 bits, so hz must stay
// at or below 32767; the largest value used here is 3000.
GEQ_Param param(float gainDb, float q, int hz, int band)
{
    GEQ_Param p;
    p.gainDb = gainDb;
    p.q = q;
    p.freqHz = std::int16_t(hz);
    p.band = std::int16_t(band);
    return p;
}

} // namespace

// Each test function, and each data row of one, runs between its own init() and cleanup(), so no
// row sees the edits of the row before it.
class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pagesServeTheChannelsInOrder();
    void curveBandEdit_data();
    void curveBandEdit();
    void curveDragReachesTheModelTableAndDevice();
    void curvePickFocusesTheTable();
    void cutHandleEdit_data();
    void cutHandleEdit();
    void bypassToggles_data();
    void bypassToggles();
    void resetRestoresTheDefaults();
    void refreshSendsNothingAndSetsTheMode();
    void refreshSetsTheCutFilters();
    void retranslate();

private:
    void buildAll();
    // Returns null when the window does not become active, so a caller has to check the result
    // before using it.
    MainForm *show(int channel);
    QPushButton *button(MainForm *page, const char *name) const;
    QLabel *modeLabel(MainForm *page) const;

    // Owns the pages; the position in the vector is the channel index.
    std::vector<std::unique_ptr<MainForm>> pages;
    // Watches the page last passed to show(), and is null until a test calls it.
    std::unique_ptr<QSignalSpy> spy;
};

// Runs once. The data model is initialised here, before init() writes the channel defaults for the
// first test.
void TestMainForm::initTestCase()
{
    logOtherThreadsToStderr();
    initDataModel();
}

// Runs once after the last test, when cleanup() has already destroyed the pages.
void TestMainForm::cleanupTestCase()
{
    CommunicationThread::shutdown();
}

// Writes the model before building the pages, because buildAll() loads them from it.
void TestMainForm::init()
{
    for (int c = 0; c < kChannelCount; ++c)
        g_eqChannels[c] = defaultEqChannel(c);
    // The cut filters are stored as frequency codes, not as Hz. Up to code 130 the frequency is
    // code + 20, above that 2 * code - 110, so 10 stands for 30 Hz and 255 for 400 Hz.
    g_micLowCut = 10;
    g_subLowCut = 10;
    g_subHighCut = 255;
    // -1 means that no band is selected.
    g_selectedBand = -1;
    buildAll();
}

// Drops the spy before the page it watches, then clears the selection, which is global and would
// otherwise outlive the pages.
void TestMainForm::cleanup()
{
    spy.reset();
    pages.clear();
    g_selectedBand = -1;
}

// The five pages as the main view builds them, loaded from the model.
void TestMainForm::buildAll()
{
    // Without this the second test would start from a count of five, and its pages would get no
    // channel, as the extra page in pagesServeTheChannelsInOrder() shows.
    g_mainFormCount = 0;
    for (int i = 0; i < kChannelCount; ++i)
        pages.emplace_back(new MainForm);
    for (auto &page : pages)
        page->refreshFromModel();
}

// Makes the channel current before its page is shown and returns the page. QVERIFY can't be used
// here, since it returns without a value, so failure is reported as null.
MainForm *TestMainForm::show(int channel)
{
    MainForm *page = pages.at(channel).get();
    g_currentChannel = channel;
    page->resize(888, 600);
    if (!pagetest::showActive(page))
        return nullptr;
    // The spy is made after the page is up, so whatever is emitted while showing does not count.
    // It also replaces the spy of a page shown earlier in the same test.
    spy.reset(new QSignalSpy(page, SIGNAL(CommunicationWrite(QByteArray,QByteArray))));
    return page;
}

// Searches inside widget_eq only, so that a child of the same name in the table or the channel
// page can't be picked up instead.
QPushButton *TestMainForm::button(MainForm *page, const char *name) const
{
    return page->findChild<QWidget *>("widget_eq")->findChild<QPushButton *>(name);
}

QLabel *TestMainForm::modeLabel(MainForm *page) const
{
    return page->findChild<QWidget *>("widget_eq")->findChild<QLabel *>("label");
}

// Checks the channel index, the chart registered in g_charts, the band count and the class of the
// inner page for each position.
void TestMainForm::pagesServeTheChannelsInOrder()
{
    for (int c = 0; c < kChannelCount; ++c) {
        MainForm *page = pages[c].get();
        QCOMPARE(page->channelIndex(), c);
        QCOMPARE(g_charts[c], page->chart());
        QVERIFY(page->table());
        QCOMPARE(page->table()->channelIndex(), c);
        // Channels 0 and 1 have seven bands, the other three channels have three.
        QCOMPARE(page->table()->bands(), c < 2 ? 7 : 3);
    }
    QVERIFY(qobject_cast<Music *>(pages[0]->channelPage()));
    QVERIFY(qobject_cast<Microphone *>(pages[1]->channelPage()));
    QVERIFY(qobject_cast<Effect *>(pages[2]->channelPage()));
    QVERIFY(qobject_cast<CentreOut *>(pages[3]->channelPage()));
    QVERIFY(qobject_cast<SubwooferOut *>(pages[4]->channelPage()));
    // These limits match the last codes of the cut sliders: 2 * 155 - 110 = 200 Hz for the
    // microphone and 2 * 255 - 110 = 400 Hz for the subwoofer.
    QCOMPARE(pages[1]->chart()->lowCutMaxHz, 200);
    QCOMPARE(pages[4]->chart()->highCutMaxHz, 400);

    // A sixth page has no channel and leaves the count alone.
    MainForm extra;
    QCOMPARE(g_mainFormCount, 5);
    QVERIFY(!extra.table());
    QVERIFY(!extra.channelPage());
    // A page without a channel must also survive a refresh and clicks on both buttons, although it
    // has no table or channel page to update.
    extra.refreshFromModel();
    QTest::mouseClick(button(&extra, "pushButton"), Qt::LeftButton);
    QTest::mouseClick(button(&extra, "pushButton_2"), Qt::LeftButton);
    for (int c = 0; c < kChannelCount; ++c)
        QCOMPARE(g_charts[c], pages[c]->chart());
}

// The columns up to hz are the edit, the rest is the expected outcome. Gain is rounded to a tenth
// of a dB and kept within 12 dB either way, Q is rounded to a tenth and capped at 15, and the
// frequency starts at 20 Hz. The slider has half the resolution: 34 tenths give (34 + 120) / 2 =
// 77, and 35 tenths give 77 as well, while the model and the text keep the 3.5 dB.
void TestMainForm::curveBandEdit_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("band");
    QTest::addColumn<float>("gainDb");
    QTest::addColumn<float>("q");
    QTest::addColumn<int>("hz");
    QTest::addColumn<bool>("applies");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<float>("storedQ");
    QTest::addColumn<int>("storedHz");
    QTest::addColumn<QString>("gainText");
    QTest::addColumn<int>("sliderValue");
    QTest::newRow("drag") << 0 << 2 << 3.44f << 1.0f << 1000 << true << 34 << 1.0f << 1000 << "3.4dB" << 77;
    QTest::newRow("odd tenths stay") << 0 << 1 << 3.5f << 1.0f << 134 << true << 35 << 1.0f << 134 << "3.5dB" << 77;
    QTest::newRow("negative") << 1 << 0 << -3.46f << 2.0f << 57 << true << -35 << 2.0f << 57 << "-3.5dB" << 42;
    QTest::newRow("wheel past the top") << 0 << 3 << 12.1f << 1.0f << 1000 << true << 120 << 1.0f << 1000 << "12.0dB" << 120;
    QTest::newRow("past the bottom") << 3 << 0 << -12.3f << 1.0f << 100 << true << -120 << 1.0f << 100 << "-12.0dB" << 0;
    QTest::newRow("Q rounded") << 2 << 1 << 0.0f << 2.46f << 1001 << true << 0 << 2.5f << 1001 << "0.0dB" << 60;
    QTest::newRow("Q kept in range") << 4 << 2 << 0.0f << 40.0f << 250 << true << 0 << 15.0f << 250 << "0.0dB" << 60;
    QTest::newRow("frequency kept in range") << 4 << 0 << 0.0f << 1.0f << 5 << true << 0 << 1.0f << 20 << "0.0dB" << 60;
    // In the rows that do not apply the band does not exist on the channel. The test returns
    // before it fetches the remaining columns, so their values are only fillers.
    QTest::newRow("band 10") << 0 << 10 << 3.0f << 1.0f << 1000 << false << 0 << 0.0f << 0 << "" << 0;
    QTest::newRow("past the music bands") << 0 << 7 << 3.0f << 1.0f << 1000 << false << 0 << 0.0f << 0 << "" << 0;
    QTest::newRow("past the effect bands") << 2 << 5 << 3.0f << 1.0f << 1000 << false << 0 << 0.0f << 0 << "" << 0;
}

// The curve reports an edit of the band its last press picked.
void TestMainForm::curveBandEdit()
{
    QFETCH(int, channel);
    QFETCH(int, band);
    QFETCH(float, gainDb);
    QFETCH(float, q);
    QFETCH(int, hz);
    QFETCH(bool, applies);
    MainForm *page = show(channel);
    QVERIFY(page);
    // The table's own signal is watched separately: its widgets are set by the edit, and an echo
    // from them would send the band twice.
    QSignalSpy tableSpy(page->table(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    // A copy, not a reference, so that it still holds the old values after the edit.
    const EqChannel before = g_eqChannels[channel];

    // The pick has to come first, because the value report is applied to the picked band. Both
    // spies are cleared afterwards, so only what the edit itself emits is counted.
    emit page->chart()->selectChang(band);
    tableSpy.clear();
    spy->clear();
    // The band field of the report does not count; the picked band does.
    emit page->chart()->valueChange(param(gainDb, q, hz, 0));

    QCOMPARE(tableSpy.count(), 0);
    if (!applies) {
        QCOMPARE(spy->count(), 0);
        // Compares the whole struct, so a write to a wrong band or to any other field of the
        // channel is noticed too.
        QCOMPARE(std::memcmp(&before, &g_eqChannels[channel], sizeof(EqChannel)), 0);
        return;
    }
    QFETCH(int, tenths);
    QFETCH(float, storedQ);
    QFETCH(int, storedHz);
    const EqChannel &r = g_eqChannels[channel];
    // The model holds the gain in tenths of a dB, as a float: 3.44 dB is stored as 34.
    QCOMPARE(r.gain[band], float(tenths));
    QCOMPARE(r.q[band], storedQ);
    QCOMPARE(r.freqHz[band], float(storedHz));
    Form1 *table = page->table();
    QCOMPARE(g_bandWidgets.freqEdit(band, table->ui)->text(), QString::number(storedHz) + "Hz");
    QCOMPARE(g_bandWidgets.qEdit(band, table->ui)->text(), QString::number(double(storedQ)));
    // QTEST compares with the data column of that name, which therefore needs no QFETCH.
    QTEST(g_bandWidgets.gainEdit(band, table->ui)->text(), "gainText");
    QTEST(g_bandWidgets.gainSlider(band, table->ui)->value(), "sliderValue");
    QCOMPARE(spy->count(), 1);
    QCOMPARE(spy->at(0).at(0).toByteArray(), pattern(kGroups[channel], 1));
    // The frame is built from the stored values, not from the reported ones. For the row with Q
    // 2.46 the Q byte is 25 and the gain byte is 0 + 120 = 120.
    QCOMPARE(spy->at(0).at(1).toByteArray(),
             bandFrame(channel, band, qRound(storedQ * 10), tenths + 120, hzToFreqCode(storedHz)));
}

// A real drag on the music curve: the model, the table and the frame follow what the curve
// shows.
void TestMainForm::curveDragReachesTheModelTableAndDevice()
{
    MainForm *page = show(MusicChannel);
    QVERIFY(page);
    Chartview *curve = page->chart();
    // The marker has no valid rectangle at once, so this waits for it before the position is read.
    QTRY_VERIFY(curve->markerRect(2).isValid());
    const QPoint from = curve->markerRect(2).center().toPoint();
    const QPoint to = curve->pointFor(1000, 3.4f).toPoint();
    QTest::mousePress(curve, Qt::LeftButton, Qt::NoModifier, from);
    // The press alone selects the band. The spy is cleared after it, so the frame counted below
    // belongs to the move.
    QCOMPARE(g_selectedBand, 2);
    spy->clear();
    // Built by hand so that the event says the left button is held, which is what makes the move a
    // drag.
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(curve, &move);
    QTest::mouseRelease(curve, Qt::LeftButton, Qt::NoModifier, to);

    const ChartData shown = curve->channelData();
    const EqChannel &r = g_eqChannels[MusicChannel];
    // The model keeps whole Hz, so the fraction of the curve's value is dropped before comparing.
    QCOMPARE(r.freqHz[2], float(int(shown.freqHz[2])));
    // A pixel position can't hit 1000 Hz and 3.4 dB exactly. The target is therefore checked with
    // a tolerance, while the agreement between model and curve is checked exactly.
    QVERIFY(qAbs(r.freqHz[2] - 1000) < 30);
    QCOMPARE(r.gain[2], std::round(shown.gainDb[2] * 10));
    QVERIFY(qAbs(r.gain[2] - 34) <= 2);
    QCOMPARE(g_bandWidgets.gainEdit(2, page->table()->ui)->text(),
             QString::number(double(r.gain[2] / 10), 'f', 1) + "dB");
    // One move gives one frame; the release adds none.
    QCOMPARE(spy->count(), 1);
    QCOMPARE(spy->at(0).at(1).toByteArray(),
             bandFrame(0, 2, 10, int(r.gain[2]) + 120, hzToFreqCode(int(r.freqHz[2]))));
}

// Clicking a marker must select the band in three places: the global, the table's column and the
// keyboard focus, which goes to that band's gain slider.
void TestMainForm::curvePickFocusesTheTable()
{
    MainForm *page = show(MicrophoneChannel);
    QVERIFY(page);
    Chartview *curve = page->chart();
    QTRY_VERIFY(curve->markerRect(4).isValid());
    QTest::mouseClick(curve, Qt::LeftButton, Qt::NoModifier, curve->markerRect(4).center().toPoint());
    // Waits for the focus, as it need not have moved by the time the click returns.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g_bandWidgets.gainSlider(4, page->table()->ui)));
    QCOMPARE(g_selectedBand, 4);
    QCOMPARE(page->table()->selectedColumn(), 4);
    // The cut handle takes no table focus.
    emit curve->selectChang(kLowCutItem);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g_bandWidgets.gainSlider(4, page->table()->ui)));
}

// A code of -1 marks a channel without that filter, where the edit must change and send nothing.
// Otherwise the frequency is turned into a code: 150 Hz gives 150 - 20 = 130, and 300 Hz gives
// (300 + 110) / 2 = 205. Frequencies outside the range stop at its ends, so 1000 Hz on the
// microphone becomes 155 and 10 Hz becomes 0. The row is the place of the slider and box on the
// channel page.
void TestMainForm::cutHandleEdit_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("hz");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("commandItem");
    QTest::newRow("microphone low cut") << 1 << kLowCutItem << 150 << 130 << 1 << 0x02;
    QTest::newRow("microphone past its range") << 1 << kLowCutItem << 1000 << 155 << 1 << 0x02;
    QTest::newRow("microphone below 20 Hz") << 1 << kLowCutItem << 10 << 0 << 1 << 0x02;
    QTest::newRow("subwoofer low cut") << 4 << kLowCutItem << 60 << 40 << 0 << 0x02;
    QTest::newRow("subwoofer high cut") << 4 << kHighCutItem << 300 << 205 << 1 << 0x03;
    QTest::newRow("subwoofer past its range") << 4 << kHighCutItem << 3000 << 255 << 1 << 0x03;
    QTest::newRow("microphone high cut") << 1 << kHighCutItem << 300 << -1 << 0 << 0;
    QTest::newRow("music") << 0 << kLowCutItem << 150 << -1 << 0 << 0;
    QTest::newRow("centre") << 3 << kHighCutItem << 150 << -1 << 0 << 0;
}

// Follows a cut handle from the chart to the model, to the slider and box of the channel page, and
// into a single frame sent by the main page.
void TestMainForm::cutHandleEdit()
{
    QFETCH(int, channel);
    QFETCH(int, item);
    QFETCH(int, hz);
    QFETCH(int, code);
    QFETCH(int, row);
    QFETCH(int, commandItem);
    MainForm *page = show(channel);
    QVERIFY(page);
    QSignalSpy pageSpy(page->channelPage(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    const int micBefore = g_micLowCut, lowBefore = g_subLowCut, highBefore = g_subHighCut;

    emit page->chart()->selectChang(item);
    spy->clear();
    emit page->chart()->valueChange(param(0, 0, hz, item));

    // The channel page's slider is moved by the edit but must not send; the main page already
    // does.
    QCOMPARE(pageSpy.count(), 0);
    if (code < 0) {
        QCOMPARE(spy->count(), 0);
        QCOMPARE(g_micLowCut, micBefore);
        QCOMPARE(g_subLowCut, lowBefore);
        QCOMPARE(g_subHighCut, highBefore);
        return;
    }
    // The microphone has only a low cut, so for channel 1 the item need not be looked at.
    const int *stored = channel == 1 ? &g_micLowCut : item == kLowCutItem ? &g_subLowCut : &g_subHighCut;
    QCOMPARE(*stored, code);
    HSlider *slider = nullptr;
    MyLineEdit *box = nullptr;
    if (auto *mic = qobject_cast<Microphone *>(page->channelPage())) {
        slider = mic->sliderAt(row);
        box = mic->lineEditAt(row);
    } else if (auto *sub = qobject_cast<SubwooferOut *>(page->channelPage())) {
        slider = sub->sliderAt(row);
        box = sub->lineEditAt(row);
    }
    // Both stay null if the channel page is of neither class, which has to be caught before they
    // are used.
    QVERIFY(slider && box);
    QCOMPARE(slider->value(), code);
    QCOMPARE(box->text(), QString::number(freqCodeToHz(code)) + "Hz");
    QCOMPARE(spy->count(), 1);
    QCOMPARE(spy->at(0).at(0).toByteArray(), pattern(kGroups[channel], commandItem));
    QCOMPARE(spy->at(0).at(1).toByteArray(), frame({kGroups[channel], commandItem, code}));
}

// The item byte of the bypass command differs between channels, so each one is listed.
void TestMainForm::bypassToggles_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("item");
    QTest::newRow("music") << 0 << 0x05;
    QTest::newRow("microphone") << 1 << 0x06;
    QTest::newRow("effect") << 2 << 0x19;
    QTest::newRow("centre") << 3 << 0x06;
    QTest::newRow("subwoofer") << 4 << 0x08;
}

// Two clicks bring the channel back to where it began. The model stores 255 for on and 0 for off,
// and the same value goes into the frame as its last payload byte.
void TestMainForm::bypassToggles()
{
    QFETCH(int, channel);
    QFETCH(int, item);
    MainForm *page = show(channel);
    QVERIFY(page);
    QPushButton *bypass = button(page, "pushButton_2");
    QTest::mouseClick(bypass, Qt::LeftButton);
    QCOMPARE(g_eqChannels[channel].bypass, 255);
    QVERIFY(page->chart()->bypass());
    QTest::mouseClick(bypass, Qt::LeftButton);
    QCOMPARE(g_eqChannels[channel].bypass, 0);
    QVERIFY(!page->chart()->bypass());
    QCOMPARE(spy->count(), 2);
    QCOMPARE(spy->at(0).at(0).toByteArray(), pattern(kGroups[channel], item));
    QCOMPARE(spy->at(0).at(1).toByteArray(), frame({kGroups[channel], item, 0xFF}));
    QCOMPARE(spy->at(1).at(1).toByteArray(), frame({kGroups[channel], item, 0x00}));
}

// Moves every band away from its defaults first, so that the reset has something to restore in the
// model, the table and the curve.
void TestMainForm::resetRestoresTheDefaults()
{
    MainForm *page = show(MusicChannel);
    QVERIFY(page);
    // A reference into the global model, so the comparisons after the click read what the reset
    // has written.
    EqChannel &r = g_eqChannels[MusicChannel];
    for (int band = 0; band < 7; ++band) {
        r.gain[band] = 50;
        r.q[band] = 3;
        r.freqHz[band] = 777;
    }
    page->refreshFromModel();
    // Proves that the table really showed the changed gain, 50 tenths, before the reset; otherwise
    // the 0.0dB below would prove nothing.
    QCOMPARE(g_bandWidgets.gainEdit(3, page->table()->ui)->text(), QString("5.0dB"));
    QSignalSpy tableSpy(page->table(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    spy->clear();
    QTest::mouseClick(button(page, "pushButton"), Qt::LeftButton);

    // The whole reset goes out as one command, not as one frame per band, and the table is updated
    // silently.
    QCOMPARE(spy->count(), 1);
    QCOMPARE(spy->at(0).at(0).toByteArray(), pattern(2, 0x04));
    QCOMPARE(spy->at(0).at(1).toByteArray(), frame({2, 0x04, 0x00}));
    QCOMPARE(tableSpy.count(), 0);
    QCOMPARE(r.freqHz[3], 1000.0f);
    QCOMPARE(r.gain[3], 0.0f);
    QCOMPARE(r.q[3], 1.0f);
    QCOMPARE(g_bandWidgets.gainEdit(3, page->table()->ui)->text(), QString("0.0dB"));
    QCOMPARE(g_bandWidgets.freqEdit(3, page->table()->ui)->text(), QString("1000Hz"));
    // The middle of the slider is 0 dB: (0 + 120) / 2 = 60.
    QCOMPARE(g_bandWidgets.gainSlider(3, page->table()->ui)->value(), 60);
    QCOMPARE(page->chart()->channelData().gainDb[3], 0.0f);
    QCOMPARE(page->chart()->channelData().freqHz[3], 1000.0f);
}

// Loading from the model must not echo back to the device, whichever mode is loaded. A parametric
// value of 0 gives the graphic mode, where the frequency and Q boxes are locked, and 127 gives the
// parametric mode.
void TestMainForm::refreshSendsNothingAndSetsTheMode()
{
    for (int channel = 0; channel < kChannelCount; ++channel) {
        MainForm *page = show(channel);
        QVERIFY(page);
        QSignalSpy tableSpy(page->table(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
        QSignalSpy pageSpy(page->channelPage(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
        // A focused frequency box is locked by the graphic mode; that sends nothing either.
        g_bandWidgets.freqEdit(0, page->table()->ui)->setFocus();
        QTRY_VERIFY(g_bandWidgets.freqEdit(0, page->table()->ui)->hasFocus());
        // Taking the focus may itself emit, so the count starts after it.
        tableSpy.clear();
        // Selects a band so that the check for -1 below shows the refresh dropping it.
        g_selectedBand = 1;

        g_eqChannels[channel].parametric = 0;
        page->refreshFromModel();
        QCOMPARE(modeLabel(page)->text(), QString("图示"));
        QVERIFY(page->chart()->graphicMode);
        QVERIFY(!g_bandWidgets.freqEdit(0, page->table()->ui)->isEnabled());
        QVERIFY(!g_bandWidgets.qEdit(0, page->table()->ui)->isEnabled());
        QCOMPARE(g_selectedBand, -1);

        g_eqChannels[channel].parametric = 127;
        page->refreshFromModel();
        QCOMPARE(modeLabel(page)->text(), QString("参量"));
        QVERIFY(!page->chart()->graphicMode);
        QVERIFY(g_bandWidgets.freqEdit(0, page->table()->ui)->isEnabled());

        // Checked once for both refreshes, over the main page, its table and its channel page.
        QCOMPARE(spy->count(), 0);
        QCOMPARE(tableSpy.count(), 0);
        QCOMPARE(pageSpy.count(), 0);
        page->hide();
    }
}

// Type 6 is set where a channel has the filter and 0 where it has none. The codes 130, 40 and 205
// come out as 150, 60 and 300 Hz, the last from 2 * 205 - 110.
void TestMainForm::refreshSetsTheCutFilters()
{
    g_micLowCut = 130;
    g_subLowCut = 40;
    g_subHighCut = 205;
    for (auto &page : pages)
        page->refreshFromModel();
    const ChartData music = pages[0]->chart()->channelData();
    QCOMPARE(music.lowCutType, 0);
    QCOMPARE(music.highCutType, 0);
    const ChartData mic = pages[1]->chart()->channelData();
    QCOMPARE(mic.lowCutType, 6);
    QCOMPARE(mic.highCutType, 0);
    QCOMPARE(mic.lowCutHz, 150.0f);
    const ChartData sub = pages[4]->chart()->channelData();
    QCOMPARE(sub.lowCutType, 6);
    QCOMPARE(sub.highCutType, 6);
    QCOMPARE(sub.lowCutHz, 60.0f);
    QCOMPARE(sub.highCutHz, 300.0f);
}

void TestMainForm::retranslate()
{
    QTranslator english;
    QVERIFY(english.load(":/language/en.qm"));
    QCoreApplication::installTranslator(&english);
    // One page is put into the graphic mode, so that both mode captions are seen in translation;
    // the first page keeps its default and shows PEQ.
    g_eqChannels[SubwooferChannel].parametric = 0;
    for (auto &page : pages)
        page->retranslate();
    QCOMPARE(button(pages[0].get(), "pushButton")->text(), QString("EQ-Reset"));
    QCOMPARE(button(pages[0].get(), "pushButton_2")->text(), QString("EQ-BYPASS"));
    QCOMPARE(modeLabel(pages[0].get())->text(), QString("PEQ"));
    QCOMPARE(modeLabel(pages[4].get())->text(), QString("GEQ"));
    QCOMPARE(pages[2]->table()->findChild<QLabel *>("label_2")->text(), QString("Fre:"));
    // With the translator gone, the same call has to bring the source text back.
    QCoreApplication::removeTranslator(&english);
    pages[0]->retranslate();
    QCOMPARE(button(pages[0].get(), "pushButton")->text(), QString("EQ-复位"));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
