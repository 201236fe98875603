// The EQ curve's plot geometry: pixels to frequency and gain and back, the plot's edges, and
// the grid picture's size.

#include "plotgeometry.h"

#include <QtTest>

#include <cmath>

class TestPlotGeometry : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("default") << QSize(670, 210);
        QTest::newRow("music tab") << QSize(893, 159);
        QTest::newRow("1600x500") << QSize(1600, 500);
    }

    // A frequency comes back from its x to within the 2.71828 base's hair below e: the
    // power 1 - 6.7e-7, at most 0.007 % at 20 kHz.
    void frequencyRoundTrip_data() { sizes_data(); }
    void frequencyRoundTrip()
    {
        QFETCH(QSize, size);
        const PlotGeometry g(size);
        for (float hz : {20.0f, 57.0f, 1000.0f, 6300.0f, 20000.0f}) {
            const float back = g.xToFrequency(g.frequencyToX(hz));
            QVERIFY2(std::abs(back - hz) <= hz * 1e-5f + 1e-3f, qPrintable(QString::number(back)));
            QVERIFY(back <= hz);
        }
        QCOMPARE(g.frequencyToX(20), g.left());
        QVERIFY(std::abs(g.frequencyToX(20000) - (g.left() + g.width())) < 1e-3);
    }

    // Every pixel column of the plot maps to a frequency that maps back onto it.
    void pixelRoundTrip_data() { sizes_data(); }
    void pixelRoundTrip()
    {
        QFETCH(QSize, size);
        const PlotGeometry g(size);
        for (int x = g.rightPx(); x >= int(g.left()); --x) {
            const float back = g.frequencyToX(g.xToFrequency(float(x)));
            if (std::abs(back - x) > 0.01f)
                QFAIL(qPrintable(QStringLiteral("x %1 comes back as %2").arg(x).arg(back)));
        }
        for (int y = int(g.top()); y <= g.bottomPx(); ++y)
            QVERIFY(std::abs(g.gainToY(g.yToGain(float(y))) - y) < 1e-3);
    }

    void gainRoundTrip_data() { sizes_data(); }
    void gainRoundTrip()
    {
        QFETCH(QSize, size);
        const PlotGeometry g(size);
        for (float db : {12.0f, 6.5f, 0.0f, -0.2f, -12.0f, -24.0f})
            QVERIFY(std::abs(g.yToGain(g.gainToY(db)) - db) < 1e-4);
        QCOMPARE(g.gainToY(12), g.top());
        QCOMPARE(g.gainToY(0), g.zeroDbY());
        QCOMPARE(g.bottomPx(), int(g.gainToY(-24) + 1e-3f));
        QCOMPARE(g.pointFor(1000, -6), QPointF(g.frequencyToX(1000), g.gainToY(-6)));
    }

    void wholeFrequencyAtTheEdges()
    {
        const PlotGeometry g(QSize(670, 210));
        QCOMPARE(g.wholeFrequencyAt(0), 20);
        QCOMPARE(g.wholeFrequencyAt(25), 20); // on the left edge
        QCOMPARE(g.wholeFrequencyAt(655), 20000);
        QCOMPARE(g.wholeFrequencyAt(900), 20000);
        QCOMPARE(g.wholeFrequencyAt(340), int(g.xToFrequency(340)));
        QVERIFY(std::abs(g.wholeFrequencyAt(340) - 632) <= 1); // half way: 20 Hz * 10^1.5
    }

    void gridPicture()
    {
        QCOMPARE(PlotGeometry(QSize(670, 210)).gridPixmap().size(), QSize(670, 210));
        QVERIFY(PlotGeometry(QSize(0, 210)).gridPixmap().isNull());
        const PlotGeometry none;
        QCOMPARE(none.plotRect(), QRectF());
        QCOMPARE(none.pixelsPerDb(), 0.0f);
        QVERIFY(none.gridPixmap().isNull());
    }
};

QTEST_MAIN(TestPlotGeometry)
#include "tst_plotgeometry.moc"
