// The EQ curve's editing rules without a widget: which item a press picks from marks that
// lie on top of each other, and where a cut handle's drag takes its corner.

#include "chartmarks.h"
#include "curveeditor.h"
#include "plotgeometry.h"

#include <QtTest>

namespace {

ChartMarks marksAt(std::initializer_list<QRectF> bands, const QRectF &lowCut = QRectF())
{
    ChartMarks marks;
    int band = 0;
    for (const QRectF &r : bands)
        marks.markers[band++] = r;
    marks.cutHandles[0] = lowCut;
    return marks;
}

} // namespace

class TestCurveEditor : public QObject
{
    Q_OBJECT

private slots:
    // A pile is offered from the top down while the presses stay inside the hit area.
    void pressesCycleThroughAPile()
    {
        CurveEditor editor;
        const ChartMarks marks = marksAt({{100, 100, 20, 20}, {100, 100, 20, 20}}, {104, 104, 20, 20});
        const CurveEditor::Pickable pickable{2, true, false};
        const int expected[] = {kLowCutItem, 1, 0, kLowCutItem, 1};
        for (int item : expected)
            QCOMPARE(editor.press(QPoint(110, 110), marks, pickable), item);
        // Items no longer pickable are passed over.
        const CurveEditor::Pickable oneBand{1, true, false};
        QCOMPARE(editor.press(QPoint(110, 110), marks, oneBand), 0);
    }

    // Each mark moves one edge of the hit area at the most: the right edge here, so the
    // lower part of marker 1 lies outside it and a press there tests afresh.
    void hitAreaGrowsOneEdgePerMark()
    {
        CurveEditor editor;
        const ChartMarks marks = marksAt({{0, 0, 20, 20}, {10, 10, 20, 20}});
        const CurveEditor::Pickable pickable{2, false, false};
        QCOMPARE(editor.press(QPoint(15, 15), marks, pickable), 1);
        QCOMPARE(editor.press(QPoint(25, 25), marks, pickable), 1);
        QCOMPARE(editor.press(QPoint(15, 15), marks, pickable), 1);
        QCOMPARE(editor.press(QPoint(25, 15), marks, pickable), 0); // inside the area
    }

    void cutTarget_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("x");
        QTest::addColumn<float>("low");
        QTest::addColumn<float>("high");
        QTest::addColumn<int>("target"); // -1 the handle stays
        const PlotGeometry g(QSize(670, 210));
        const int at200 = int(g.frequencyToX(200)) + 1;
        const int hzAt200 = g.wholeFrequencyAt(at200);
        QTest::newRow("low inside") << kLowCutItem << at200 << 50.0f << 15000.0f << hzAt200;
        QTest::newRow("low past the high cut") << kLowCutItem << at200 << 50.0f << 150.0f << 150;
        QTest::newRow("low above its maximum") << kLowCutItem << 640 << 50.0f << 15000.0f << 400;
        QTest::newRow("low left of the plot") << kLowCutItem << 3 << 50.0f << 15000.0f << 30;
        QTest::newRow("low at its minimum already") << kLowCutItem << 3 << 30.0f << 15000.0f << -1;
        QTest::newRow("equal corners, outside") << kLowCutItem << 700 << 300.0f << 300.0f << -1;
        QTest::newRow("equal corners, inside") << kLowCutItem << at200 << 300.0f << 300.0f << hzAt200;
        QTest::newRow("high below the low cut") << kHighCutItem << 40 << 300.0f << 15000.0f << 300;
        QTest::newRow("high right of the plot") << kHighCutItem << 700 << 300.0f << 15000.0f << 20000;
        QTest::newRow("high at 20 kHz already") << kHighCutItem << 700 << 300.0f << 20000.0f << -1;
    }
    void cutTarget()
    {
        QFETCH(int, item);
        QFETCH(int, x);
        QFETCH(float, low);
        QFETCH(float, high);
        QFETCH(int, target);
        ChartData d{};
        d.lowCutHz = low;
        d.highCutHz = high;
        const CurveEditor::CutLimits limits{30, 400, 20, 20000};
        const std::optional<int> hz = CurveEditor::cutTarget(item, x, d, PlotGeometry(QSize(670, 210)), limits);
        QCOMPARE(hz.value_or(-1), target);
    }

    void wheelGain_data()
    {
        QTest::addColumn<float>("gain");
        QTest::addColumn<int>("delta");
        QTest::addColumn<float>("result"); // NaN: no step
        QTest::newRow("up") << 0.0f << 120 << 0.2f;
        QTest::newRow("down, any size") << 0.0f << -1 << -0.2f;
        QTest::newRow("11.9 up stops at 12") << 11.9f << 120 << 12.0f;
        QTest::newRow("12 up") << 12.0f << 120 << std::nanf("");
        QTest::newRow("-12 down") << -12.0f << -120 << std::nanf("");
    }
    void wheelGain()
    {
        QFETCH(float, gain);
        QFETCH(int, delta);
        QFETCH(float, result);
        const std::optional<float> stepped = CurveEditor::wheelGain(gain, delta);
        QCOMPARE(stepped.has_value(), !std::isnan(result));
        if (stepped)
            QCOMPARE(*stepped, result);
    }
};

QTEST_MAIN(TestCurveEditor)
#include "tst_curveeditor.moc"
