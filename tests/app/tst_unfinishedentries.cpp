// Every validated value box of the program, left or given Return with an entry its
// validator does not accept, shows the stored value again and stores and sends nothing.
// The effect page's kHz boxes have no validator; they refuse such entries themselves.

#include "centreout.h"
#include "effect.h"
#include "maincontrol.h"
#include "microphone.h"
#include "subwooferout.h"
#include "systemcontrol.h"

#include "controltestsupport.h"
#include "model.h"
#include "mylineedit.h"
#include "../threadlog.h"

#include <iterator>
#include <memory>

namespace {

// Each value stands for one widget class that open() can build. A new value needs a case there
// too; without one the box stays null and the row stops at QVERIFY(edit).
enum Host { MicrophonePage, SubwooferPage, EffectPage, CentrePage, ControlPage, SystemDialog };

// One entry per value box. With 18 boxes, two entries each and two ways of ending the edit,
// showsStoredValue runs 18 x 2 x 2 = 72 rows.
const struct Box {
    const char *name;
    Host host;
    // Handed to the host's own accessor, so it counts within that host: row 0 is one box on the
    // effect page and another in the system dialog.
    int row;
    int *model;
    // An empty string types nothing, so the box is left just cleared.
    const char *unfinished[2];
} kBoxes[] = {
    {"microphone low cut", MicrophonePage, Microphone::LowCutRow, &g_micLowCut, {"5", "999"}},
    {"subwoofer low cut", SubwooferPage, SubwooferOut::LowCutRow, &g_subLowCut, {"5", ""}},
    {"subwoofer volume", SubwooferPage, SubwooferOut::VolumeRow, &g_subVolume, {"99", ""}},
    // "99999" leaves "9999" in the box: the fifth digit is refused as it is typed.
    {"effect reverb low cut", EffectPage, 0, &g_reverbHighPass, {"5", "99999"}},
    {"effect reverb high cut (kHz)", EffectPage, 1, &g_reverbLowPass, {"", "KHz"}},
    {"effect echo low cut", EffectPage, 2, &g_echoHighPass, {"5", ""}},
    {"effect echo high cut (kHz)", EffectPage, 3, &g_echoLowPass, {"", "KHz"}},
    {"C Music Vol", CentrePage, CentreOut::MusicVolumeRow, &g_centreMusicVolume, {"99", ""}},
    {"C MIC Vol", CentrePage, CentreOut::MicVolumeRow, &g_centreMicVolume, {"99", ""}},
    {"master music volume", ControlPage, 0, &g_musicVolume, {"99", ""}},
    {"master microphone volume", ControlPage, 1, &g_micVolume, {"99", ""}},
    {"master effect volume", ControlPage, 2, &g_effectVolume, {"99", ""}},
    {"music maximum", SystemDialog, 0, &g_musicMaxVolume, {"99", ""}},
    {"microphone maximum", SystemDialog, 1, &g_micMaxVolume, {"99", ""}},
    {"effect maximum", SystemDialog, 2, &g_effectMaxVolume, {"99", ""}},
    {"music power-on volume", SystemDialog, 3, &g_musicPowerOnVolume, {"99", ""}},
    {"microphone power-on volume", SystemDialog, 4, &g_micPowerOnVolume, {"99", ""}},
    {"effect power-on volume", SystemDialog, 5, &g_effectPowerOnVolume, {"99", ""}},
};

// The host filled from the model, and its box of the row.
template <class Widget, class BoxAt>
std::unique_ptr<QWidget> open(BoxAt boxAt, int row, MyLineEdit **box)
{
    auto host = std::make_unique<Widget>();
    detachFromLink(host.get());
    // Reads the globals init() has set, so they must be in place before a host is opened.
    host->refreshFromModel();
    *box = (host.get()->*boxAt)(row);
    // The box belongs to the host: the caller must keep the returned pointer for as long as it
    // uses the box.
    return host;
}

// Turns the run-time host into the widget type the template above needs.
std::unique_ptr<QWidget> open(Host host, int row, MyLineEdit **box)
{
    switch (host) {
    case MicrophonePage:
        return open<Microphone>(&Microphone::lineEditAt, row, box);
    case SubwooferPage:
        return open<SubwooferOut>(&SubwooferOut::lineEditAt, row, box);
    case EffectPage:
        return open<Effect>(&Effect::lineEditAt, row, box);
    case CentrePage:
        return open<CentreOut>(&CentreOut::lineEditAt, row, box);
    case ControlPage:
        return open<MainControl>(&MainControl::volumeEdit, row, box);
    case SystemDialog:
        return open<SystemControl>(&SystemControl::valueEdit, row, box);
    }
    return nullptr;
}

} // namespace

class TestUnfinishedEntries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { logOtherThreadsToStderr(); }
    void init();
    void cleanupTestCase();

    void showsStoredValue_data();
    void showsStoredValue();
};

// Qt Test runs this before every data row, so a value changed by one row cannot reach the next.
void TestUnfinishedEntries::init()
{
    initDataModel();
    // Values off the defaults, so the box has something of its own to show again.
    g_micLowCut = g_subLowCut = 40;
    g_reverbHighPass = g_echoHighPass = 130;
    g_reverbLowPass = g_echoLowPass = 50;
    g_subVolume = g_centreMusicVolume = g_centreMicVolume = 33;
    g_musicVolume = g_micVolume = g_effectVolume = 35;
    // Above the volumes of 35 and the power-on volumes of 20, and different from the 99 typed into
    // these boxes.
    g_musicMaxVolume = g_micMaxVolume = g_effectMaxVolume = 70;
    g_musicPowerOnVolume = g_micPowerOnVolume = g_effectPowerOnVolume = 20;
}

void TestUnfinishedEntries::cleanupTestCase()
{
    CommunicationThread::shutdown();
}

void TestUnfinishedEntries::showsStoredValue_data()
{
    // The column names must match the QFETCH names in showsStoredValue.
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("unfinished");
    QTest::addColumn<bool>("byReturn");
    for (int i = 0; i < int(std::size(kBoxes)); ++i) {
        for (const char *entry : kBoxes[i].unfinished) {
            for (bool byReturn : {true, false}) {
                // The quotes keep an empty entry visible in the row's name, as in: subwoofer low
                // cut, "", Return.
                QTest::addRow("%s, \"%s\", %s", kBoxes[i].name, entry, byReturn ? "Return" : "leaving")
                    << i << QString::fromUtf8(entry) << byReturn;
            }
        }
    }
}

void TestUnfinishedEntries::showsStoredValue()
{
    QFETCH(int, box);
    QFETCH(QString, unfinished);
    QFETCH(bool, byReturn);
    const Box &b = kBoxes[box];

    MyLineEdit *edit = nullptr;
    const std::unique_ptr<QWidget> host = open(b.host, b.row, &edit);
    QVERIFY(edit);
    // Somewhere for the focus to go. It is created before show(), since a child added to a visible
    // parent stays hidden and could not take the focus.
    auto *elsewhere = new QLineEdit(host.get());
    host->show();
    QApplication::setActiveWindow(host.get());
    QVERIFY(QTest::qWaitForWindowActive(host.get()));
    // The host is held as a plain QWidget, so the signal is named by string. Spying starts after
    // the host is filled, so the count covers just the edit.
    QSignalSpy writes(host.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    const int stored = *b.model;
    const QString shown = edit->text();
    // An empty box could not be told from one that was cleared.
    QVERIFY(!shown.isEmpty());

    edit->setFocus(Qt::TabFocusReason);
    QVERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, unfinished);
    // Proves the typing changed the box; otherwise the comparison with the shown text below would
    // pass without any restoring.
    QVERIFY2(edit->text() != shown, qPrintable(edit->text()));
    if (byReturn)
        QTest::keyClick(edit, Qt::Key_Return);
    else
        elsewhere->setFocus(Qt::TabFocusReason);

    QCOMPARE(edit->text(), shown);
    QCOMPARE(*b.model, stored);
    QCOMPARE(writes.count(), 0);
    // Nothing is left over for later either: leaving the box after Return sends nothing.
    elsewhere->setFocus(Qt::TabFocusReason);
    // This adds to the Return rows, where the focus was still in the box; in the others it had
    // already moved.
    QCOMPARE(edit->text(), shown);
    QCOMPARE(writes.count(), 0);
}

QTEST_MAIN(TestUnfinishedEntries)
#include "tst_unfinishedentries.moc"
