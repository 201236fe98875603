/*
 * Checks a round gauge: which values, ranges and precisions it takes, how mouse and wheel input
 * turn into values, and what it paints. dialPoint() converts the gauge's own dial coordinates into
 * widget pixels, so the same point can serve for a press and for reading back a colour. Most tests
 * attach a signal spy only after the starting state is set, so that it records just the action
 * under test. Presses and painting are checked against the same angle rule: clockwise from the
 * bottom point, with startAngle and endAngle cut off as a gap.
 */
#include "gaugeprogressbar.h"

#include "widgettestsupport.h"

#include <cmath>
#include <limits>

using namespace widget_test;

namespace {

// A point in dial units (the smaller side is 200, origin in the middle) as a widget pixel.
QPoint dialPoint(const QWidget &widget, double x, double y)
{
    // A widget of 201 x 201 has its middle pixel at 100 and a scale of 1.005, so (-60, 0) becomes
    // -60.3, is rounded to -60 and lands on pixel (40, 100). y grows downwards, so points above
    // the centre have a negative y.
    const double scale = qMin(widget.width(), widget.height()) / 200.0;
    return QPoint(widget.width() / 2 + qRound(x * scale), widget.height() / 2 + qRound(y * scale));
}

QColor pixelAt(const QImage &image, const QPoint &pos)
{
    return image.pixelColor(pos);
}

} // namespace

class TestGauge : public QObject
{
    Q_OBJECT

private slots:
    void setValueRules_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QVariantList>("emitted");

        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // The gauge stores the full double, while the signal carries it cut to an int: 42.9 is
        // stored and 42 is emitted.
        QTest::newRow("inside") << 0.0 << 42.9 << 42.9 << QVariantList{42};
        QTest::newRow("just below") << 0.0 << -0.5 << 0.0 << QVariantList{};
        QTest::newRow("the maximum") << 0.0 << 100.0 << 100.0 << QVariantList{100};
        QTest::newRow("the minimum") << 50.0 << 0.0 << 0.0 << QVariantList{0};
        // A value outside the range is refused, not clamped, so 50 stays and nothing is emitted.
        // NaN and infinity are treated the same way.
        QTest::newRow("above") << 50.0 << 100.5 << 50.0 << QVariantList{};
        QTest::newRow("below") << 50.0 << -1.0 << 50.0 << QVariantList{};
        QTest::newRow("unchanged") << 50.0 << 50.0 << 50.0 << QVariantList{};
        QTest::newRow("not a number") << 50.0 << nan << 50.0 << QVariantList{};
        QTest::newRow("infinite") << 50.0 << inf << 50.0 << QVariantList{};
    }
    void setValueRules()
    {
        QFETCH(double, start);
        QFETCH(double, value);
        QFETCH(double, stored);
        QFETCH(QVariantList, emitted);

        GaugeProgressBar gauge;
        gauge.setValue(start);
        // Attached after the starting value, so only the second setValue() is recorded.
        QSignalSpy spy(&gauge, SIGNAL(valueChanged(int)));
        gauge.setValue(value);
        QCOMPARE(gauge.value(), stored);
        QVariantList got;
        for (const QList<QVariant> &args : qAsConst(spy))
            got << args.first();
        QCOMPARE(got, emitted);
    }

    void negativeValueTruncatesTowardsZero()
    {
        GaugeProgressBar gauge;
        gauge.setRange(-100, 100);
        QSignalSpy spy(&gauge, SIGNAL(valueChanged(int)));
        gauge.setValue(-42.9);
        QCOMPARE(spy.count(), 1);
        // Rounding down would give -43 here.
        QCOMPARE(spy.first().first().toInt(), -42);
    }

    void hugeValueEmitsClampedInt()
    {
        GaugeProgressBar gauge;
        gauge.setRange(0.0, 1e300);
        QSignalSpy spy(&gauge, SIGNAL(valueChanged(int)));
        gauge.setValue(1e200);
        QCOMPARE(spy.count(), 1);
        // 1e200 does not fit an int, and a plain cast would be undefined behaviour in C++. The
        // signal has to carry the largest int instead.
        QCOMPARE(spy.first().first().toInt(), std::numeric_limits<int>::max());
    }

    void setRangeRules_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("wantMin");
        QTest::addColumn<double>("wantMax");
        QTest::addColumn<double>("wantValue");
        QTest::addColumn<int>("signalCount");

        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // The gauge starts at 0..100 with the value 80.
        QTest::newRow("equal ends") << 10.0 << 10.0 << 0.0 << 100.0 << 80.0 << 0;
        // A range is taken or refused as a whole. Minimum and maximum must be finite and in rising
        // order, otherwise both old ends stay, even if one of the new ones was usable.
        QTest::newRow("swapped ends") << 50.0 << 20.0 << 0.0 << 100.0 << 80.0 << 0;
        // Unlike setValue(), a range change pulls the value to the nearest end, here from 80 to
        // 50, and reports it once.
        QTest::newRow("value above the new maximum") << 0.0 << 50.0 << 0.0 << 50.0 << 50.0 << 1;
        QTest::newRow("value below the new minimum") << 90.0 << 200.0 << 90.0 << 200.0 << 90.0 << 1;
        // The ends belong to the range: 80 equals the new maximum, so it stays and no signal
        // follows.
        QTest::newRow("value inside") << -10.0 << 80.0 << -10.0 << 80.0 << 80.0 << 0;
        QTest::newRow("not a number") << nan << 50.0 << 0.0 << 100.0 << 80.0 << 0;
        QTest::newRow("infinite") << 0.0 << inf << 0.0 << 100.0 << 80.0 << 0;
    }
    void setRangeRules()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, wantMin);
        QFETCH(double, wantMax);
        QFETCH(double, wantValue);
        QFETCH(int, signalCount);

        GaugeProgressBar gauge;
        gauge.setValue(80);
        QSignalSpy spy(&gauge, SIGNAL(valueChanged(int)));
        gauge.setRange(min, max);
        QCOMPARE(gauge.minValue(), wantMin);
        QCOMPARE(gauge.maxValue(), wantMax);
        QCOMPARE(gauge.value(), wantValue);
        QCOMPARE(spy.count(), signalCount);
        // The guard keeps first() from being called on an empty spy.
        if (signalCount)
            QCOMPARE(spy.first().first().toInt(), int(wantValue));
    }

    void singleEndsKeepTheOtherEnd()
    {
        GaugeProgressBar gauge;
        gauge.setMaxValue(-5); // below the minimum: ignored
        QCOMPARE(gauge.maxValue(), 100.0);
        gauge.setMinValue(30);
        QCOMPARE(gauge.minValue(), 30.0);
        // The value was still 0, so raising the minimum to 30 carries it along.
        QCOMPARE(gauge.value(), 30.0);
        gauge.setMaxValue(40);
        QCOMPARE(gauge.maxValue(), 40.0);
    }

    void precisionRules()
    {
        GaugeProgressBar gauge;
        gauge.setPrecision(4);
        QCOMPARE(gauge.precision(), 0);
        gauge.setPrecision(-1);
        QCOMPARE(gauge.precision(), 0);
        // 3 is taken while 4 and -1 leave the default of 0, so the refused calls above change
        // nothing rather than clamp to the nearest allowed number.
        gauge.setPrecision(3);
        QCOMPARE(gauge.precision(), 3);
    }

    // The value text follows the precision: 12.5 with one decimal differs from "12" or "13",
    // while an ignored precision draws as before.
    void valueTextFollowsPrecision()
    {
        GaugeProgressBar gauge;
        gauge.resize(200, 200);
        gauge.setShowValue(true);
        // With the pointer off, the value text is what the precision can change between the
        // images.
        gauge.setShowPointer(false);
        gauge.setValue(12.5);
        gauge.show();
        const QImage wholeNumber = gauge.grab().toImage();
        gauge.setPrecision(4);
        QCOMPARE(gauge.grab().toImage(), wholeNumber);
        gauge.setPrecision(1);
        const QImage oneDecimal = gauge.grab().toImage();
        QVERIFY(oneDecimal != wholeNumber);

        // The text is drawn in the text colour, somewhere in the middle.
        const QRect middle(60, 60, 80, 80);
        // Glyph edges are blended with the background, so the search needs just one fully covered
        // pixel that has the exact text colour.
        bool found = false;
        for (int y = middle.top(); y <= middle.bottom() && !found; ++y)
            for (int x = middle.left(); x <= middle.right() && !found; ++x)
                found = oneDecimal.pixelColor(x, y) == gauge.textColor();
        QVERIFY(found);
    }

    void pressPositions_data()
    {
        QTest::addColumn<int>("startAngle");
        QTest::addColumn<int>("endAngle");
        QTest::addColumn<QPointF>("dial");
        QTest::addColumn<double>("expected"); // negative: nothing changes

        // The value is the clockwise angle from the bottom point, less startAngle, over the span
        // of 360 - startAngle - endAngle. The top is at 180 degrees, so 180 / 360 of the range
        // gives 50.
        QTest::newRow("above the centre") << 0 << 0 << QPointF(0, -60) << 50.0;
        QTest::newRow("left of the centre") << 0 << 0 << QPointF(-60, 0) << 25.0;
        QTest::newRow("right of the centre") << 0 << 0 << QPointF(60, 0) << 75.0;
        QTest::newRow("upper left") << 0 << 0 << QPointF(-60, -60) << 37.5;
        QTest::newRow("gap at the bottom") << 45 << 45 << QPointF(0, 60) << -1.0;
        // The left side is at 90 degrees. With a gap of 45 on each side this gives (90 - 45) / 270
        // of the range, about 16.7.
        QTest::newRow("left with a gap") << 45 << 45 << QPointF(-60, 0) << 100.0 * 45 / 270;
        // The mapping follows the drawing: the minimum sits startAngle past the bottom point.
        QTest::newRow("uneven gap, top") << 90 << 0 << QPointF(0, -60) << 100.0 / 3;
        QTest::newRow("uneven gap, right") << 90 << 0 << QPointF(60, 0) << 200.0 / 3;
        // This point is at 45 degrees from the bottom, before the start at 90, so it lies in the
        // gap.
        QTest::newRow("uneven gap, lower left") << 90 << 0 << QPointF(-60, 60) << -1.0;
    }
    void pressPositions()
    {
        QFETCH(int, startAngle);
        QFETCH(int, endAngle);
        QFETCH(QPointF, dial);
        QFETCH(double, expected);

        GaugeProgressBar gauge;
        // An odd size has a true middle pixel, so the points lie at exact angles and the result
        // can be compared to within 1e-9.
        gauge.resize(201, 201);
        gauge.setStartAngle(startAngle);
        gauge.setEndAngle(endAngle);
        // Starting at 1 tells an ignored press apart from one that jumps to the minimum of 0.
        gauge.setValue(1.0);
        QSignalSpy spy(&gauge, SIGNAL(valueChanged(int)));
        const QPoint pos = dialPoint(gauge, dial.x(), dial.y());
        sendMouse(&gauge, QEvent::MouseButtonPress, pos, Qt::LeftButton);
        sendMouse(&gauge, QEvent::MouseButtonRelease, pos, Qt::NoButton);
        if (expected < 0) {
            QCOMPARE(spy.count(), 0);
            QCOMPARE(gauge.value(), 1.0);
        } else {
            QVERIFY2(qAbs(gauge.value() - expected) < 1e-9, qPrintable(QString::number(gauge.value())));
            // One signal for press and release together: the release must not report the value
            // again.
            QCOMPARE(spy.count(), 1);
        }
    }

    void dragFollowsOnlyWhilePressed()
    {
        GaugeProgressBar gauge;
        gauge.resize(201, 201);
        const QPoint left = dialPoint(gauge, -60, 0);
        const QPoint top = dialPoint(gauge, 0, -60);
        const QPoint right = dialPoint(gauge, 60, 0);

        // A move without a press before it must not change the value, although the point itself
        // would map to 50.
        sendMouse(&gauge, QEvent::MouseMove, top, Qt::NoButton);
        QCOMPARE(gauge.value(), 0.0);
        sendMouse(&gauge, QEvent::MouseButtonPress, left, Qt::LeftButton);
        QCOMPARE(gauge.value(), 25.0);
        sendMouse(&gauge, QEvent::MouseMove, top, Qt::LeftButton);
        QCOMPARE(gauge.value(), 50.0);
        sendMouse(&gauge, QEvent::MouseButtonRelease, top, Qt::NoButton);
        // Following this move would give 75, so an unchanged 50 shows that the release ended the
        // drag.
        sendMouse(&gauge, QEvent::MouseMove, right, Qt::NoButton);
        QCOMPARE(gauge.value(), 50.0);
    }

    // A dial without a span maps nothing and draws nothing, and never divides by zero.
    void emptySpanIsInert_data()
    {
        QTest::addColumn<int>("startAngle");
        QTest::addColumn<int>("endAngle");
        QTest::newRow("span 0") << 180 << 180;
        QTest::newRow("negative span") << 300 << 100;
        // The sum of these two angles does not fit an int, so the span cannot be worked out in
        // plain int arithmetic.
        QTest::newRow("extreme angles") << std::numeric_limits<int>::max() << std::numeric_limits<int>::max();
    }
    void emptySpanIsInert()
    {
        QFETCH(int, startAngle);
        QFETCH(int, endAngle);

        QWidget parent;
        QPalette palette;
        // The gauge covers the whole parent, so finding this colour in the grabbed image shows
        // that the gauge painted nothing there.
        palette.setColor(QPalette::Window, QColor(1, 2, 3));
        parent.setPalette(palette);
        parent.setAutoFillBackground(true);
        parent.resize(200, 200);
        auto *gauge = new GaugeProgressBar(&parent);
        gauge->resize(200, 200);
        gauge->setStartAngle(startAngle);
        gauge->setEndAngle(endAngle);
        gauge->setValue(30);
        parent.show();
        QSignalSpy spy(gauge, SIGNAL(valueChanged(int)));
        for (const QPoint &pos : {dialPoint(*gauge, 0, -60), dialPoint(*gauge, -60, 0), dialPoint(*gauge, 0, 60)}) {
            sendMouse(gauge, QEvent::MouseButtonPress, pos, Qt::LeftButton);
            sendMouse(gauge, QEvent::MouseButtonRelease, pos, Qt::NoButton);
        }
        QCOMPARE(spy.count(), 0);
        const QImage image = parent.grab().toImage();
        QCOMPARE(image.pixelColor(100, 100), QColor(1, 2, 3));
        // 90 dial units above the centre, where a gauge with a span draws its ring.
        QCOMPARE(image.pixelColor(100, 10), QColor(1, 2, 3));
    }

    void wheelSteps_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("delta");
        QTest::addColumn<double>("expected");

        // 20..20000 walks the frequency codes: 1 Hz to 150, 2 to 500, 3 to 1400, 4 to 4000, then 10.
        QTest::newRow("150 Hz up") << 20.0 << 20000.0 << 150.0 << 120 << 152.0;
        // 150 is where the step size changes: going up takes the 2 Hz step above it, going down
        // the 1 Hz step below it.
        QTest::newRow("150 Hz down") << 20.0 << 20000.0 << 150.0 << -120 << 149.0;
        QTest::newRow("1000 Hz up") << 20.0 << 20000.0 << 1000.0 << 120 << 1001.0;
        // The 3 Hz steps count from 500, so 1000 lies between 998 and 1001. Both directions start
        // from 998, which gives 1001 upwards and 995 downwards.
        QTest::newRow("1000 Hz down") << 20.0 << 20000.0 << 1000.0 << -120 << 995.0;
        QTest::newRow("4000 Hz up") << 20.0 << 20000.0 << 4000.0 << 120 << 4010.0;
        QTest::newRow("4000 Hz down") << 20.0 << 20000.0 << 4000.0 << -120 << 3996.0;
        QTest::newRow("20 Hz down") << 20.0 << 20000.0 << 20.0 << -120 << 20.0;
        QTest::newRow("20 Hz up") << 20.0 << 20000.0 << 20.0 << 120 << 21.0;
        QTest::newRow("20000 Hz up") << 20.0 << 20000.0 << 20000.0 << 120 << 20000.0;
        // 19995 lies between the steps 19990 and 20000, so one step up from 19990 reaches the
        // maximum.
        QTest::newRow("19995 Hz up") << 20.0 << 20000.0 << 19995.0 << 120 << 20000.0;
        QTest::newRow("20000 Hz down") << 20.0 << 20000.0 << 20000.0 << -120 << 19990.0;
        QTest::newRow("a small delta is one step") << 20.0 << 20000.0 << 150.0 << 15 << 152.0;
        QTest::newRow("delta 0 steps nothing") << 20.0 << 20000.0 << 150.0 << 0 << 150.0;
        // Any range other than 20..20000 moves by 1 per event whatever the size of the delta,
        // keeps the fraction and stops at the ends.
        QTest::newRow("other range up") << 0.0 << 100.0 << 50.5 << 120 << 51.5;
        QTest::newRow("other range down") << 0.0 << 100.0 << 50.0 << -240 << 49.0;
        QTest::newRow("other range at the top") << 0.0 << 100.0 << 100.0 << 120 << 100.0;
        QTest::newRow("other range near the top") << 0.0 << 100.0 << 99.5 << 120 << 100.0;
        QTest::newRow("other range at the bottom") << 0.0 << 100.0 << 0.0 << -120 << 0.0;
        QTest::newRow("other range, delta 0") << 0.0 << 100.0 << 50.0 << 0 << 50.0;
        // One more at the top is enough to leave the frequency steps: 150 goes to 151 here, not to
        // 152.
        QTest::newRow("almost the frequency range") << 20.0 << 20001.0 << 150.0 << 120 << 151.0;
    }
    void wheelSteps()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, start);
        QFETCH(int, delta);
        QFETCH(double, expected);

        GaugeProgressBar gauge;
        gauge.resize(200, 200);
        // The range has to come before the value, since setValue() refuses 20000 while the default
        // maximum of 100 applies.
        gauge.setRange(min, max);
        gauge.setValue(start);
        QCOMPARE(gauge.value(), start);
        QSignalSpy spy(&gauge, SIGNAL(valueChanged(int)));
        const bool accepted = sendWheel(&gauge, delta);
        QCOMPARE(gauge.value(), expected);
        // No signal is expected when the value cannot move, at an end of the range or with delta
        // 0.
        QCOMPARE(spy.count(), expected == start ? 0 : 1);
        QVERIFY(!accepted); // the wheel goes on to the parent
    }

    void hoverAnimatesTheRadii()
    {
        GaugeProgressBar gauge;
        QCOMPARE(gauge.radiusCoverCircle(), 85);
        QCOMPARE(gauge.radiusCircle(), 80);

        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&gauge, &enter);
        QVERIFY(gauge.hover());
        // The hover flag changes at once, but the radii move over time and need the event loop,
        // hence the polling.
        QTRY_COMPARE_WITH_TIMEOUT(gauge.radiusCoverCircle(), 75, 2000);
        // Read without further waiting, so both radii have to arrive together; they stay 5 units
        // apart at either end.
        QCOMPARE(gauge.radiusCircle(), 70);

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&gauge, &leave);
        QVERIFY(!gauge.hover());
        QTRY_COMPARE_WITH_TIMEOUT(gauge.radiusCoverCircle(), 85, 2000);
        QCOMPARE(gauge.radiusCircle(), 80);
    }

    // The ring shows the progress colour from the minimum to the value, clockwise from
    // startAngle past the bottom point, and the background colour beyond.
    void ringLayers()
    {
        GaugeProgressBar gauge;
        gauge.resize(200, 200);
        gauge.setShowPointer(false);
        gauge.setStartAngle(90); // minimum at 9 o'clock, maximum at the bottom
        gauge.setValue(50);      // 135 degrees: half way between 12 and 3 o'clock
        gauge.show();
        const QImage image = gauge.grab().toImage();
        const auto ring = [&](double degreesFromTop) {
            // The angle runs clockwise from the top, so x takes the sine and y the negative
            // cosine. Radius 90 lies outside the cover circle of 85 and so on the ring.
            const double rad = degreesFromTop * M_PI / 180.0;
            return pixelAt(image, dialPoint(gauge, 90 * std::sin(rad), -90 * std::cos(rad)));
        };
        QCOMPARE(ring(-80), gauge.progressColor());
        QCOMPARE(ring(0), gauge.progressColor());
        // The value ends at 45 degrees from the top, so 40 and 50 lie just on either side of the
        // change of colour.
        QCOMPARE(ring(40), gauge.progressColor());
        QCOMPARE(ring(50), gauge.progressBgColor());
        QCOMPARE(ring(170), gauge.progressBgColor());
        QCOMPARE(ring(-100), gauge.bgColor()); // the free gap
        const QColor middle = pixelAt(image, dialPoint(gauge, 0, 0)); // half way down the gradient
        QVERIFY2(qAbs(middle.red() - 65) <= 2 && middle.red() == middle.blue(), qPrintable(middle.name()));

        // A press where the ring turns from one colour to the other lands on the value.
        gauge.setValue(0);
        const QPoint edge = dialPoint(gauge, 60 * std::sin(M_PI / 4), -60 * std::cos(M_PI / 4));
        // The size of 200 is even and has no exact middle pixel, so the press may be slightly off.
        // A tolerance of 1.5 on a span of 270 degrees is about 4 degrees.
        sendMouse(&gauge, QEvent::MouseButtonPress, edge, Qt::LeftButton);
        QVERIFY2(qAbs(gauge.value() - 50) < 1.5, qPrintable(QString::number(gauge.value())));
    }

    // Every pointer style draws in the progress colour inside the inner disc.
    void pointerStyles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QPointF>("dial"); // a point of the pointer, pointing straight up
        // These points stay within 65 units of the centre, well inside the ring, so the progress
        // colour found there comes from the pointer.
        QTest::newRow("circle") << int(GaugeProgressBar::PointerStyle_Circle) << QPointF(0, -50);
        QTest::newRow("indicator") << int(GaugeProgressBar::PointerStyle_Indicator) << QPointF(0, -40);
        QTest::newRow("indicator with outline") << int(GaugeProgressBar::PointerStyle_IndicatorR) << QPointF(0, -60);
        QTest::newRow("triangle") << int(GaugeProgressBar::PointerStyle_Triangle) << QPointF(0, -65);
    }
    void pointerStyles()
    {
        QFETCH(int, style);
        QFETCH(QPointF, dial);

        GaugeProgressBar gauge;
        gauge.resize(200, 200);
        gauge.setPointerStyle(GaugeProgressBar::PointerStyle(style));
        gauge.setValue(50); // straight up
        gauge.show();
        const QPoint pos = dialPoint(gauge, dial.x(), dial.y());
        QCOMPARE(pixelAt(gauge.grab().toImage(), pos), gauge.progressColor());
        // The mirrored point below the centre must be free of the pointer, which shows that the
        // pointer has a direction and is not a symmetrical shape.
        QVERIFY(pixelAt(gauge.grab().toImage(), dialPoint(gauge, dial.x(), -dial.y())) != gauge.progressColor());
        gauge.setShowPointer(false);
        QVERIFY(pixelAt(gauge.grab().toImage(), pos) != gauge.progressColor());
    }
};

QTEST_MAIN(TestGauge)
#include "tst_gauge.moc"
