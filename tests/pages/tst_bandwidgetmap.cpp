/*
 * Checks the map that finds the label, edit boxes and gain slider of an EQ band in a Form1, and
 * the setters that show, hide or enable a range of bands. initTestCase() gives the music channel
 * 31 bands before a form is built, and init() then makes and shows a new form for each test, so
 * changes to widgets never reach the next one. Bands count from 0 while the widget names count
 * from 1; row() collects the widgets by name, independently of the map, and the tests compare the
 * two.
 */
#include "bandwidgetmap.h"

#include "communicationthread.h"
#include "dslider.h"
#include "form1.h"
#include "model.h"
#include "mylineedit.h"
#include "../threadlog.h"

#include <QLabel>
#include <QtTest>

namespace {
using Lookup = QWidget *(*)(int, const Ui_Form1 *);
}
// Lets a test table carry the function pointers in a QVariant. The macro specializes a Qt template
// and therefore has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Lookup)

class TestBandWidgetMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void lookups_data();
    void lookups();
    void lookupsReturnTheirTypes();
    void noFormNoWidget();
    void hideRange();
    void emptyRangeChangesNothing();
    void rangeOutsideTheBandsIsClipped();
    void enableRange();

private:
    // Returns the 31 widgets whose names fit the pattern, with band n at index n. A name that is
    // not found leaves a null entry.
    QList<QWidget *> row(const QString &pattern) const;

    Form1 *form = nullptr;
};

void TestBandWidgetMap::initTestCase()
{
    logOtherThreadsToStderr();
    // The model is initialized first because that resets the EQ channels and would undo the band
    // count set below.
    initDataModel();
    // The table of a channel with every band shows all 31 columns.
    g_eqChannels[MusicChannel].bandCount = 31;
}

void TestBandWidgetMap::cleanupTestCase()
{
    // By now cleanup() has deleted the last form.
    CommunicationThread::shutdown();
}

void TestBandWidgetMap::init()
{
    form = new Form1(MusicChannel);
    // The form has to be shown, because isVisible() is false for a child of a hidden window,
    // whatever the child's own state.
    form->show();
}

void TestBandWidgetMap::cleanup()
{
    delete form;
    form = nullptr;
}

QList<QWidget *> TestBandWidgetMap::row(const QString &pattern) const
{
    QList<QWidget *> widgets;
    for (int n = 1; n <= 31; ++n)
        widgets << form->findChild<QWidget *>(pattern.arg(n));
    return widgets;
}

void TestBandWidgetMap::lookups_data()
{
    QTest::addColumn<Lookup>("lookup");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("expected");
    // The map's functions return different widget types. Lambdas without captures convert to one
    // plain function pointer type, so all five kinds fit the same column.
    const Lookup label = [](int b, const Ui_Form1 *f) -> QWidget * { return g_bandWidgets.label(b, f); };
    const Lookup freq = [](int b, const Ui_Form1 *f) -> QWidget * { return g_bandWidgets.freqEdit(b, f); };
    const Lookup q = [](int b, const Ui_Form1 *f) -> QWidget * { return g_bandWidgets.qEdit(b, f); };
    const Lookup gain = [](int b, const Ui_Form1 *f) -> QWidget * { return g_bandWidgets.gainEdit(b, f); };
    const Lookup slider = [](int b, const Ui_Form1 *f) -> QWidget * { return g_bandWidgets.gainSlider(b, f); };
    QTest::newRow("first frequency box") << freq << 0 << "lineEdit_Freq_1";
    QTest::newRow("last gain slider") << slider << 30 << "Slider__Gain_31";
    QTest::newRow("first label") << label << 0 << "label1";
    QTest::newRow("tenth label") << label << 9 << "label10";
    QTest::newRow("Q box") << q << 14 << "lineEdit_QValue_15";
    QTest::newRow("gain box") << gain << 6 << "lineEdit_Gain_7";
    // An empty name means that the lookup must return null. Band 31 is the first one past the end.
    QTest::newRow("label past the end") << label << 31 << "";
    QTest::newRow("frequency before the start") << freq << -1 << "";
    QTest::newRow("slider far out") << slider << 1000 << "";
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int has no
    // literal of its own.
    QTest::newRow("slider far below") << slider << -2147483647 - 1 << "";
}

void TestBandWidgetMap::lookups()
{
    QFETCH(Lookup, lookup);
    QFETCH(int, band);
    QFETCH(QString, expected);
    QWidget *found = lookup(band, form->ui);
    if (expected.isEmpty()) {
        QVERIFY(!found);
    } else {
        QVERIFY(found);
        QCOMPARE(found->objectName(), expected);
    }
}

void TestBandWidgetMap::lookupsReturnTheirTypes()
{
    // The table above tries single bands; this loop makes sure that none of the 31 lacks a widget
    // of any kind.
    for (int band = 0; band <= 30; ++band) {
        QVERIFY(g_bandWidgets.label(band, form->ui));
        QVERIFY(g_bandWidgets.freqEdit(band, form->ui));
        QVERIFY(g_bandWidgets.qEdit(band, form->ui));
        QVERIFY(g_bandWidgets.gainEdit(band, form->ui));
        QVERIFY(g_bandWidgets.gainSlider(band, form->ui));
    }
}

// Without a form a lookup gives null, and a setter has to return without touching a widget.
void TestBandWidgetMap::noFormNoWidget()
{
    QVERIFY(!g_bandWidgets.freqEdit(0, nullptr));
    g_bandWidgets.setGainSlidersVisible(0, 30, nullptr, false);
}

void TestBandWidgetMap::hideRange()
{
    // Both ends of the range count: bands 7 to 30 are Slider__Gain_8 to Slider__Gain_31, and band
    // 6 stays visible. The labels must not follow the sliders.
    g_bandWidgets.setGainSlidersVisible(7, 30, form->ui, false);
    const QList<QWidget *> sliders = row("Slider__Gain_%1");
    for (int band = 0; band <= 30; ++band)
        QCOMPARE(sliders.at(band)->isVisible(), band < 7);
    for (QWidget *label : row("label%1"))
        QVERIFY(label->isVisible());
    g_bandWidgets.setGainSlidersVisible(7, 30, form->ui, true);
    for (QWidget *slider : sliders)
        QVERIFY(slider->isVisible());
}

void TestBandWidgetMap::emptyRangeChangesNothing()
{
    // All Q boxes are hidden first, so a setter that swapped the ends of the range 5 to 4, or took
    // one of them, would be noticed by the box it shows.
    g_bandWidgets.setQEditsVisible(0, 30, form->ui, false);
    g_bandWidgets.setQEditsVisible(5, 4, form->ui, true);
    for (QWidget *edit : row("lineEdit_QValue_%1"))
        QVERIFY(edit->isHidden());
}

void TestBandWidgetMap::rangeOutsideTheBandsIsClipped()
{
    // The part of -5 to 40 that names real bands still takes effect, so all 31 labels disappear.
    g_bandWidgets.setLabelsVisible(-5, 40, form->ui, false);
    for (QWidget *label : row("label%1"))
        QVERIFY(label->isHidden());
    // These two labels have similar names but belong to no band, so they must stay.
    QVERIFY(form->findChild<QLabel *>("label")->isVisible());
    QVERIFY(form->findChild<QLabel *>("label_2")->isVisible());
    // This range lies wholly past the end. Pulling 31 back to 30 instead of ignoring it would show
    // label31 again.
    g_bandWidgets.setLabelsVisible(31, 100, form->ui, true);
    for (QWidget *label : row("label%1"))
        QVERIFY(label->isHidden());
}

void TestBandWidgetMap::enableRange()
{
    using Setter = void (BandWidgetMap::*)(int, int, const Ui_Form1 *, bool) const;
    // Pairs each setter with the name pattern of the widgets it must reach, so one loop covers all
    // five kinds.
    const QList<QPair<Setter, QString>> rows = {
        { &BandWidgetMap::setLabelsEnabled, "label%1" },
        { &BandWidgetMap::setFreqEditsEnabled, "lineEdit_Freq_%1" },
        { &BandWidgetMap::setQEditsEnabled, "lineEdit_QValue_%1" },
        { &BandWidgetMap::setGainEditsEnabled, "lineEdit_Gain_%1" },
        { &BandWidgetMap::setGainSlidersEnabled, "Slider__Gain_%1" },
    };
    for (const auto &r : rows) {
        (g_bandWidgets.*r.first)(3, 9, form->ui, false);
        const QList<QWidget *> widgets = row(r.second);
        // Bands 3 to 9 are disabled with both ends included, which are the names ending in 4 to
        // 10. The message names the widget that is wrong.
        for (int band = 0; band <= 30; ++band)
            QVERIFY2(widgets.at(band)->isEnabled() == (band < 3 || band > 9), qPrintable(r.second.arg(band + 1)));
        (g_bandWidgets.*r.first)(0, 30, form->ui, true);
        for (QWidget *w : widgets)
            QVERIFY(w->isEnabled());
    }
}

QTEST_MAIN(TestBandWidgetMap)
#include "tst_bandwidgetmap.moc"
