/*
 * Drives an HSlider with wheel, key and focus events and checks its value and signals. Before each
 * test, init() builds a new window with two sliders, both running from 0 to 80 and set to 40, and
 * leaves the focus on the second. A test therefore starts with the slider under test unfocused and
 * has to focus it itself. cleanup() deletes the window, and the sliders go with it as its
 * children.
 */
#include "hslider.h"

#include "widgettestsupport.h"

using namespace widget_test;

class TestHSlider : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wheelNeedsFocus();
    void wheelWithFocus_data();
    void wheelWithFocus();
    void keys_data();
    void keys();
    void focusSignals();
    void stepIsOnlyStored();

private:
    QStringList log; // outlives the window, whose closing moves the focus once more
    QWidget *window = nullptr;
    HSlider *slider = nullptr;
    HSlider *other = nullptr;
};

void TestHSlider::init()
{
    log.clear();
    window = new QWidget;
    slider = new HSlider(window);
    other = new HSlider(window);
    for (HSlider *s : { slider, other }) {
        s->setOrientation(Qt::Horizontal);
        s->setRange(0, 80);
        s->setValue(40);
        // Strong focus covers Tab and clicks but not the wheel, so wheeling is no way to gain the
        // focus.
        s->setFocusPolicy(Qt::StrongFocus);
    }
    other->move(0, 40);
    connect(slider, &HSlider::InSelected, this, [this] { log << "in"; });
    connect(slider, &HSlider::OutSelected, this, [this] { log << "out"; });
    QVERIFY(showActive(window));
    giveFocus(other);
    // Showing the window and moving the focus may already have logged entries; focusSignals()
    // compares the whole list, so it has to start empty.
    log.clear();
}

void TestHSlider::cleanup()
{
    delete window;
    window = nullptr;
}

void TestHSlider::wheelNeedsFocus()
{
    QVERIFY(!slider->focused());
    QVERIFY2(!sendWheel(slider, 120), "the wheel must go on to the parent");
    QVERIFY(!sendWheel(slider, -120));
    QCOMPARE(slider->value(), 40);
}

void TestHSlider::wheelWithFocus_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");
    QTest::newRow("up by one") << 40 << 120 << 41;
    // 720 is six wheel notches of 120, yet the value goes from 40 to 41 and not to 46.
    QTest::newRow("one whatever the delta") << 40 << 720 << 41;
    QTest::newRow("up stops at the maximum") << 80 << 120 << 80;
    QTest::newRow("down by one") << 40 << -120 << 39;
    QTest::newRow("down stops at the minimum") << 0 << -120 << 0;
    QTest::newRow("touchpad end of scroll") << 40 << 0 << 40;
}

void TestHSlider::wheelWithFocus()
{
    QFETCH(int, value);
    QFETCH(int, delta);
    QFETCH(int, expected);
    giveFocus(slider);
    slider->setValue(value);
    QVERIFY2(!sendWheel(slider, delta), "the wheel must go on to the parent");
    QCOMPARE(slider->value(), expected);
}

void TestHSlider::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("lefts");
    QTest::addColumn<int>("rights");
    QTest::addColumn<int>("expected");
    // Up and Down leave the value at 40 and show only in the lefts and rights counts.
    QTest::newRow("Up reports left") << int(Qt::Key_Up) << 1 << 0 << 40;
    QTest::newRow("Down reports right") << int(Qt::Key_Down) << 0 << 1 << 40;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << 0 << 39;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 0 << 41;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << 0 << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 0 << 0 << 80;
}

void TestHSlider::keys()
{
    QFETCH(int, key);
    QFETCH(int, lefts);
    QFETCH(int, rights);
    QFETCH(int, expected);
    giveFocus(slider);
    checkKey(slider, key, lefts, rights, expected);
}

void TestHSlider::focusSignals()
{
    giveFocus(slider);
    QVERIFY(slider->focused());
    giveFocus(other);
    QVERIFY(!slider->focused());
    QCOMPARE(log, QStringList({ "in", "out" }));
    // Having had the focus once is not enough: after losing it the slider ignores the wheel again
    // and stays at 40.
    QVERIFY(!sendWheel(slider, 120));
    QCOMPARE(slider->value(), 40);
}

void TestHSlider::stepIsOnlyStored()
{
    slider->setStep(10);
    QCOMPARE(slider->step(), 10);
    giveFocus(slider);
    // With a step of 10 the wheel still gives 41, not 50.
    sendWheel(slider, 120);
    QCOMPARE(slider->value(), 41);
}

QTEST_MAIN(TestHSlider)
#include "tst_hslider.moc"
