/*
 * Checks the two level meters, Vumeter and OneVumeter, for how they store levels and range and for
 * what they paint. Tests that cover both get the meter from makeMeter and work through the common
 * LevelMeter interface. For the painting, render grabs the meter at a fixed size, and gradientTop
 * turns a column of that image into the height of a bar, which near compares with the expected
 * row.
 */
#include "onevumeter.h"
#include "vumeter.h"

#include <QtTest>

#include <limits>
#include <memory>

namespace {

// The meters draw in a 100 x 540 space; at 100 x 540 pixels one unit is one pixel.
constexpr int kWidth = 100;
constexpr int kHeight = 540;

// Any name other than "Vumeter" gives a OneVumeter, so the kind in a data row must be spelled
// exactly. The caller owns the meter.
std::unique_ptr<LevelMeter> makeMeter(const QString &kind)
{
    if (kind == QLatin1String("Vumeter"))
        return std::make_unique<Vumeter>();
    return std::make_unique<OneVumeter>();
}

QImage render(QWidget *meter)
{
    meter->resize(kWidth, kHeight);
    meter->show();
    return meter->grab().toImage();
}

// Looking down a bar at x, the first y that shows the pure red-to-green gradient, or -1.
// The mask and the scale lines are grey, so they never count.
int gradientTop(const QImage &image, int x)
{
    // Stops at 505, where the caption area begins. A gradient pixel has no blue: (128, 127, 0)
    // counts with a sum of 255, while a grey of (70, 70, 70) fails on its blue.
    for (int y = 0; y < 505; ++y) {
        const QColor c = image.pixelColor(x, y);
        if (c.blue() == 0 && c.red() + c.green() > 200)
            return y;
    }
    return -1;
}

// An expected -1 needs its own case: with the tolerance of 3 alone, a bar found at row 2 would
// pass as no bar.
bool near(int found, int expected)
{
    return expected < 0 ? found < 0 : qAbs(found - expected) <= 3;
}

} // namespace

class TestVumeter : public QObject
{
    Q_OBJECT

private slots:
    void levelsAreClamped_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("level");
        QTest::addColumn<double>("stored");
        // Values that are not finite are ignored instead of clamped. Negative infinity would
        // otherwise end up as 0, not as the 30 set before.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (const QString &kind : {QStringLiteral("Vumeter"), QStringLiteral("OneVumeter")}) {
            const QByteArray k = kind.toLatin1();
            QTest::addRow("%s above", k.constData()) << kind << 150.0 << 100.0;
            QTest::addRow("%s below", k.constData()) << kind << -5.0 << 0.0;
            QTest::addRow("%s inside", k.constData()) << kind << 42.5 << 42.5;
            QTest::addRow("%s not a number", k.constData()) << kind << nan << 30.0;
            QTest::addRow("%s infinite", k.constData()) << kind << -std::numeric_limits<double>::infinity() << 30.0;
        }
    }
    void levelsAreClamped()
    {
        QFETCH(QString, kind);
        QFETCH(double, level);
        QFETCH(double, stored);

        const auto meter = makeMeter(kind);
        // 30 is neither limit of the range, so a level that was ignored can be told from one that
        // was clamped.
        meter->setLeftValue(30);
        meter->setRightValue(30);
        meter->setLeftValue(level);
        meter->setRightValue(level);
        QCOMPARE(meter->leftValue(), stored);
        QCOMPARE(meter->rightValue(), stored);
    }

    // A bound that crosses the other one swaps places with it: a minimum of 120 against a maximum
    // of 100 gives 100 to 120. Equal bounds are allowed, and bounds that are not finite change
    // nothing.
    void rangeSwaps_data()
    {
        QTest::addColumn<bool>("setMin");
        QTest::addColumn<double>("bound");
        QTest::addColumn<double>("wantMin");
        QTest::addColumn<double>("wantMax");
        QTest::newRow("minimum above the maximum") << true << 120.0 << 100.0 << 120.0;
        QTest::newRow("maximum below the minimum") << false << -10.0 << -10.0 << 0.0;
        QTest::newRow("minimum inside") << true << 40.0 << 40.0 << 100.0;
        QTest::newRow("maximum inside") << false << 40.0 << 0.0 << 40.0;
        QTest::newRow("minimum on the maximum") << true << 100.0 << 100.0 << 100.0;
        QTest::newRow("minimum not a number") << true << std::numeric_limits<double>::quiet_NaN() << 0.0 << 100.0;
        QTest::newRow("maximum infinite") << false << std::numeric_limits<double>::infinity() << 0.0 << 100.0;
    }
    void rangeSwaps()
    {
        QFETCH(bool, setMin);
        QFETCH(double, bound);
        QFETCH(double, wantMin);
        QFETCH(double, wantMax);

        Vumeter meter;
        // With 80 and 5, a range cut to 0 to 40 leaves the left level outside, and one cut to 40
        // to 100 the right level.
        meter.setLeftValue(80);
        meter.setRightValue(5);
        if (setMin)
            meter.setMinValue(bound);
        else
            meter.setMaxValue(bound);
        QCOMPARE(meter.minValue(), wantMin);
        QCOMPARE(meter.maxValue(), wantMax);
        // The levels stay as they were, even outside the new range.
        QCOMPARE(meter.leftValue(), 80.0);
        QCOMPARE(meter.rightValue(), 5.0);
    }

    // The gradient shows from the bottom up to the level; the mask covers the rest. A level
    // left outside the range by a range change shows a full or an empty bar, and an empty
    // range a full mask.
    void barHeights_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("level");
        QTest::addColumn<int>("top"); // first gradient row, -1 for none, within 3 pixels

        for (const QString &kind : {QStringLiteral("Vumeter"), QStringLiteral("OneVumeter")}) {
            const QByteArray k = kind.toLatin1();
            // A full bar is 480 rows high and starts at row 22. Half a level gives 22 + 240 = 262,
            // a quarter 22 + 360 = 382.
            QTest::addRow("%s full", k.constData()) << kind << 0.0 << 100.0 << 100.0 << 22;
            QTest::addRow("%s half", k.constData()) << kind << 0.0 << 100.0 << 50.0 << 262;
            QTest::addRow("%s quarter", k.constData()) << kind << 0.0 << 100.0 << 25.0 << 382;
            QTest::addRow("%s empty", k.constData()) << kind << 0.0 << 100.0 << 0.0 << -1;
            QTest::addRow("%s above a lowered maximum", k.constData()) << kind << 0.0 << 50.0 << 80.0 << 22;
            QTest::addRow("%s below a raised minimum", k.constData()) << kind << 50.0 << 100.0 << 10.0 << -1;
            // With equal bounds there is no width to scale a level by, so the bar is empty
            // wherever the level lies.
            QTest::addRow("%s empty range", k.constData()) << kind << 100.0 << 100.0 << 100.0 << -1;
            QTest::addRow("%s empty range, level above it", k.constData()) << kind << 50.0 << 50.0 << 80.0 << -1;
            QTest::addRow("%s empty range, level below it", k.constData()) << kind << 50.0 << 50.0 << 10.0 << -1;
        }
    }
    void barHeights()
    {
        QFETCH(QString, kind);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, level);
        QFETCH(int, top);

        const auto meter = makeMeter(kind);
        // The levels go in while the range is still 0 to 100. Set after the range, 80 would be
        // clamped to a maximum of 50 and never lie outside it.
        meter->setLeftValue(level);
        meter->setRightValue(level);
        meter->setMaxValue(max);
        meter->setMinValue(min);
        QCOMPARE(meter->minValue(), min);
        QCOMPARE(meter->maxValue(), max);
        const QImage image = render(meter.get());
        // Column 32 crosses the left bar of the stereo meter and the wide bar of the single one.
        const int found = gradientTop(image, 32);
        QVERIFY2(near(found, top), qPrintable(QString::number(found)));
    }

    // The stereo meter draws two bars from their own levels; the single meter one wide bar
    // from the left level.
    void barsPerMeter()
    {
        Vumeter stereo;
        stereo.setLeftValue(100);
        stereo.setRightValue(0);
        QImage image = render(&stereo);
        QVERIFY(near(gradientTop(image, 32), 22));
        QVERIFY(near(gradientTop(image, 67), -1));

        OneVumeter single;
        single.setLeftValue(100);
        single.setRightValue(0);
        image = render(&single);
        // Left, middle and right of the wide bar all have to be full; a part that followed the
        // right level of 0 would show no gradient.
        for (int x : {22, 50, 78})
            QVERIFY2(near(gradientTop(image, x), 22), qPrintable(QString::number(x)));
    }

    void captionFollowsText()
    {
        OneVumeter meter;
        QCOMPARE(meter.text(), QStringLiteral("Text"));
        const QImage before = render(&meter);
        meter.setText(QStringLiteral("MIC"));
        QCOMPARE(meter.text(), QStringLiteral("MIC"));
        const QImage after = meter.grab().toImage();
        // The caption rows must change with the text, while the meter above them must stay the
        // same pixel for pixel.
        QVERIFY(before.copy(20, 505, 60, 20) != after.copy(20, 505, 60, 20));
        QCOMPARE(before.copy(0, 0, 100, 500), after.copy(0, 0, 100, 500));
    }

    void scaleHas51Lines()
    {
        Vumeter meter;
        // A full level takes the mask off the bar, so the grey lines stand against the gradient.
        meter.setLeftValue(100);
        const QImage image = render(&meter);
        int lines = 0;
        bool inLine = false;
        for (int y = 15; y < 505; ++y) {
            const QColor c = image.pixelColor(30, y);
            const bool grey = qAbs(c.red() - 70) < 20 && qAbs(c.green() - 70) < 20 && qAbs(c.blue() - 70) < 20;
            // Counts the start of a grey run, so a line that is several rows thick counts once.
            if (grey && !inLine)
                ++lines;
            inLine = grey;
        }
        QCOMPARE(lines, 51);
    }
};

QTEST_MAIN(TestVumeter)
#include "tst_vumeter.moc"
