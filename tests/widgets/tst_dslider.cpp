/*
 * Drives a DSlider on screen with synthetic mouse, wheel, key and focus events and checks the
 * resulting value, signals and painted ticks. ProbeSlider turns a slider value into the pixel
 * where the current style puts it, so the mouse tests can aim by value instead of by fixed
 * coordinates. init() builds a new slider before each test function or data row and cleanup()
 * deletes it, so no slider state passes between tests. The expected numbers of the mouse and key
 * tests depend on its start value of 60, range of 0 to 120 and steps of 1.
 */
#include "dslider.h"

#include "widgettestsupport.h"

#include <QStyleOptionSlider>

using namespace widget_test;

namespace {
// Exposes the style option so the test can find the pixel of a value as the style lays it out.
class ProbeSlider : public DSlider
{
public:
    using DSlider::DSlider;

    QStyleOptionSlider option() const
    {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        return opt;
    }

    // Asks the style with a newly filled option on each call, so the handle rectangle follows the
    // slider's current value, range and size.
    QRect part(QStyle::SubControl control) const
    {
        const QStyleOptionSlider opt = option();
        return style()->subControlRect(QStyle::CC_Slider, &opt, control, this);
    }

    // Where the pointer must be for the handle's centre to sit on value.
    QPoint pointOfValue(int value) const
    {
        const QRect groove = part(QStyle::SC_SliderGroove);
        const QRect handle = part(QStyle::SC_SliderHandle);
        // QRect::bottom() is y + height - 1, so this comes to groove height minus handle height,
        // the distance the handle's top edge can travel. A groove of 300 and a handle of 20 give
        // 280.
        const int span = groove.bottom() - handle.height() + 1 - groove.y();
        // A vertical slider normally has its maximum at the top, which Qt calls upside down.
        // Without the flag the values would be mirrored.
        const int pos = QStyle::sliderPositionFromValue(minimum(), maximum(), value, span, option().upsideDown);
        // pos is the handle's top edge within the groove, and the last two terms lead from there
        // to its centre. The handle's current position cancels out, so the result does not depend
        // on the current value.
        return QPoint(groove.center().x(), groove.y() + pos + handle.center().y() - handle.top());
    }
};
}

class TestDSlider : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void grooveWalk_data();
    void grooveWalk();
    void releaseStopsWalk();
    void pressBelowHandleIsStandard();
    void handleDragStopsAtUpperLimit();
    void moveAfterGroovePressIsIgnored();
    void setStep_data();
    void setStep();
    void rangeSettersRecordUpperLimit();
    void wheel_data();
    void wheel();
    void keys_data();
    void keys();
    void focusSignals();
    void ownTicksOnlyOnBothSides_data();
    void ownTicksOnlyOnBothSides();

private:
    // Made in init(), deleted in cleanup() and null between tests.
    ProbeSlider *slider = nullptr;
};

// The slider as the parametric table sets it up.
void TestDSlider::init()
{
    slider = new ProbeSlider;
    // setMaximum() also records the upper limit, so each test starts with a limit of 120 until it
    // sets its own.
    slider->setMaximum(120);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setValue(60);
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->resize(40, 300);
    slider->show();
    QVERIFY(QTest::qWaitForWindowExposed(slider));
}

void TestDSlider::cleanup()
{
    delete slider;
    slider = nullptr;
}

void TestDSlider::grooveWalk_data()
{
    QTest::addColumn<int>("upperLimit");
    QTest::addColumn<int>("pressedValue");
    QTest::addColumn<int>("finalValue");
    QTest::newRow("walks to the pressed value") << 120 << 70 << 70;
    QTest::newRow("stops at the upper limit") << 65 << 70 << 65;
}

void TestDSlider::grooveWalk()
{
    QFETCH(int, upperLimit);
    QFETCH(int, pressedValue);
    QFETCH(int, finalValue);
    slider->setUpperLimit(upperLimit);
    QSignalSpy changes(slider, &QSlider::valueChanged);

    sendMouse(slider, QEvent::MouseButtonPress, slider->pointOfValue(pressedValue));
    QCOMPARE(slider->pressedPart(), int(QStyle::SC_SliderGroove));
    // In the second row the press is at 70, but the target is already cut to the limit of 65 when
    // the button goes down.
    QCOMPARE(slider->targetValue(), finalValue);
    QCOMPARE(slider->value(), 61); // one page step at once
    QVERIFY(slider->isRepeatTimerActive());

    QTRY_COMPARE_WITH_TIMEOUT(slider->value(), finalValue, 10000);
    // Waiting on at the target gives the timer, which is still running, the chance to overshoot.
    QTest::qWait(250);
    QCOMPARE(slider->value(), finalValue);
    // One step of 1 per tick, nothing emitted once at the target.
    QCOMPARE(changes.count(), finalValue - 60);
    // Each step has its own signal: the first carries 61 and, when walking to 70, the tenth
    // carries 70.
    for (int i = 0; i < changes.count(); ++i)
        QCOMPARE(changes.at(i).at(0).toInt(), 61 + i);
    QVERIFY(slider->isRepeatTimerActive()); // runs on until the release

    sendMouse(slider, QEvent::MouseButtonRelease, slider->pointOfValue(pressedValue));
    QVERIFY(!slider->isRepeatTimerActive());
}

void TestDSlider::releaseStopsWalk()
{
    sendMouse(slider, QEvent::MouseButtonPress, slider->pointOfValue(100));
    // The walk has 40 steps to go, so a release after about three leaves it well short of 100. The
    // condition is "at least 63" because polling can miss the exact value.
    QTRY_VERIFY_WITH_TIMEOUT(slider->value() >= 63, 5000);
    sendMouse(slider, QEvent::MouseButtonRelease, slider->pointOfValue(100));
    const int stopped = slider->value();
    QVERIFY(stopped < 100);
    QTest::qWait(350);
    QCOMPARE(slider->value(), stopped);
}

void TestDSlider::pressBelowHandleIsStandard()
{
    sendMouse(slider, QEvent::MouseButtonPress, slider->pointOfValue(40));
    QCOMPARE(slider->pressedPart(), int(QStyle::SC_SliderGroove));
    // Checked right after the press, without waiting: DSlider's own walk stays off below the
    // handle, but QSlider's built-in auto-repeat would take further steps if the button stayed
    // down for long.
    QVERIFY(!slider->isRepeatTimerActive());
    QCOMPARE(slider->value(), 59); // the standard page step towards the point
    sendMouse(slider, QEvent::MouseButtonRelease, slider->pointOfValue(40));
}

void TestDSlider::handleDragStopsAtUpperLimit()
{
    slider->setUpperLimit(90);
    // Gripping the handle at its centre leaves no offset between pointer and handle, so
    // pointOfValue() fits the moves that follow.
    const QPoint onHandle = slider->part(QStyle::SC_SliderHandle).center();
    sendMouse(slider, QEvent::MouseButtonPress, onHandle);
    QCOMPARE(slider->pressedPart(), int(QStyle::SC_SliderHandle));

    sendMouse(slider, QEvent::MouseMove, slider->pointOfValue(80));
    QCOMPARE(slider->value(), 80);
    sendMouse(slider, QEvent::MouseMove, slider->pointOfValue(110));
    // 110 is within the maximum of 120, so it is the limit of 90 that holds the handle. The drag
    // stays alive and follows the pointer down again afterwards.
    QCOMPARE(slider->value(), 90);
    sendMouse(slider, QEvent::MouseMove, slider->pointOfValue(20));
    QCOMPARE(slider->value(), 20);
    sendMouse(slider, QEvent::MouseButtonRelease, slider->pointOfValue(20));
    QCOMPARE(slider->value(), 20);
}

void TestDSlider::moveAfterGroovePressIsIgnored()
{
    sendMouse(slider, QEvent::MouseButtonPress, slider->pointOfValue(40));
    // Read after the press, because the press itself already takes a page step down from 60.
    const int value = slider->value();
    const QPoint pos = slider->pointOfValue(100);
    // Built by hand because the accepted flag is read after sending. Events start out accepted, so
    // a cleared flag shows that the move was ignored.
    QMouseEvent move(QEvent::MouseMove, pos, slider->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &move);
    QVERIFY(!move.isAccepted());
    QCOMPARE(slider->value(), value);
    sendMouse(slider, QEvent::MouseButtonRelease, pos);
}

void TestDSlider::setStep_data()
{
    QTest::addColumn<int>("newStep");
    QTest::addColumn<int>("expected");
    QTest::newRow("zero") << 0 << 3;
    QTest::newRow("negative") << -3 << 3;
    QTest::newRow("same") << 3 << 3;
    QTest::newRow("positive") << 7 << 7;
}

void TestDSlider::setStep()
{
    QFETCH(int, newStep);
    QFETCH(int, expected);
    slider->setStep(3);
    // The step is 3 at this point, so a refused value shows as an unchanged 3.
    slider->setStep(newStep);
    QCOMPARE(slider->step(), expected);
}

void TestDSlider::rangeSettersRecordUpperLimit()
{
    DSlider fresh;
    QCOMPARE(fresh.upperLimit(), fresh.maximum());
    fresh.setRange(10, 50);
    QCOMPARE(fresh.upperLimit(), 50);
    fresh.setMaximum(80);
    QCOMPARE(fresh.upperLimit(), 80);
    // The range setters replace the limit, so a limit below the maximum has to be set after them.
    // Setting it leaves the maximum alone.
    fresh.setUpperLimit(30);
    QCOMPARE(fresh.upperLimit(), 30);
    QCOMPARE(fresh.maximum(), 80);
}

void TestDSlider::wheel_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("upperLimit");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");
    QTest::newRow("up one step") << 60 << 120 << 1 << 120 << 61;
    QTest::newRow("up a big step") << 60 << 120 << 5 << 120 << 65;
    QTest::newRow("one step whatever the delta") << 60 << 120 << 1 << 960 << 61;
    // 118 + 5 would be 123 and, in the next row, 60 + 10 would be 70; both are cut to the upper
    // limit.
    QTest::newRow("up stops at the limit") << 118 << 120 << 5 << 120 << 120;
    QTest::newRow("up stops at a lower limit") << 60 << 64 << 10 << 120 << 64;
    QTest::newRow("down one step") << 60 << 120 << 1 << -120 << 59;
    QTest::newRow("down stops at the minimum") << 3 << 120 << 5 << -120 << 0;
    QTest::newRow("touchpad end of scroll") << 60 << 120 << 1 << 0 << 60;
}

void TestDSlider::wheel()
{
    QFETCH(int, value);
    QFETCH(int, upperLimit);
    QFETCH(int, step);
    QFETCH(int, delta);
    QFETCH(int, expected);
    slider->clearFocus();
    QVERIFY(!slider->hasFocus());
    slider->setValue(value);
    slider->setUpperLimit(upperLimit);
    slider->setStep(step);
    QVERIFY2(!sendWheel(slider, delta), "the wheel must go on to the parent");
    QCOMPARE(slider->value(), expected);
}

void TestDSlider::keys_data()
{
    // Left and Right must leave the value at 60, where a plain QSlider would step. expected is the
    // value after the key, so Up and Down show the single step of 1 and Home and End the ends of
    // the range.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("lefts");
    QTest::addColumn<int>("rights");
    QTest::addColumn<int>("expected");
    QTest::newRow("Left") << int(Qt::Key_Left) << 1 << 0 << 60;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 1 << 60;
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << 0 << 61;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 0 << 59;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << 0 << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 0 << 0 << 120;
}

void TestDSlider::keys()
{
    QFETCH(int, key);
    QFETCH(int, lefts);
    QFETCH(int, rights);
    QFETCH(int, expected);
    checkKey(slider, key, lefts, rights, expected);
}

void TestDSlider::focusSignals()
{
    QStringList log; // outlives the window, whose closing moves the focus once more
    QWidget window;
    auto *first = new DSlider(&window);
    auto *second = new DSlider(&window);
    second->move(50, 0);
    first->setFocusPolicy(Qt::StrongFocus);
    second->setFocusPolicy(Qt::StrongFocus);
    QVERIFY(showActive(&window));
    giveFocus(first);

    // Connected only after first has the focus, so the log starts with the handover to second.
    connect(first, &DSlider::InSelected, this, [&] { log << "first in"; });
    connect(first, &DSlider::OutSelected, this, [&] { log << "first out"; });
    connect(second, &DSlider::InSelected, this, [&] { log << "second in"; });
    connect(second, &DSlider::OutSelected, this, [&] { log << "second out"; });

    second->setFocus(Qt::TabFocusReason);
    first->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(log, QStringList({ "first out", "second in", "second out", "first in" }));
}

void TestDSlider::ownTicksOnlyOnBothSides_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("ownLines");
    QTest::newRow("both sides") << int(QSlider::TicksBothSides) << true;
    QTest::newRow("none") << int(QSlider::NoTicks) << false;
    QTest::newRow("left") << int(QSlider::TicksLeft) << false;
    QTest::newRow("right") << int(QSlider::TicksRight) << false;
}

// The major lines start at x = 1 on y = 5 and y = h - 5, the minor ones on the
// spacings between; the standard slider draws nothing at x = 1 there.
void TestDSlider::ownTicksOnlyOnBothSides()
{
    QFETCH(int, ticks);
    QFETCH(bool, ownLines);
    slider->setTickPosition(QSlider::TickPosition(ticks));
    const QImage image = slider->grab().toImage();
    // At the test height of 300, d is 36.25. The major lines fall on even k, at y = 5, 77, 150,
    // 222 and 295, the minor ones on odd k, the first at 41.
    const double d = (slider->height() - 10) / 8.0;
    const QColor major(150, 150, 150);
    const QColor minor(100, 100, 100);
    for (int k = 0; k <= 8; ++k) {
        const int y = int((k & ~1) * d + 5 + ((k & 1) ? d : 0));
        const QColor expected = (k & 1) ? minor : major;
        const QColor seen = image.pixelColor(1, y);
        if (ownLines)
            QCOMPARE(seen, expected);
        else
            QVERIFY2(seen != major && seen != minor, qPrintable(QString("line %1").arg(k)));
    }
}

QTEST_MAIN(TestDSlider)
#include "tst_dslider.moc"
