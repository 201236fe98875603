// The summed response's kept factors: a step on the edited band reuses them and gives the
// same bits as a computation of every band; a change elsewhere is seen once the setter that
// made it says so.

#include "chartviewsupport.h"
#include "summedresponse.h"

#include <QtTest>

using namespace chart_test;

namespace {

ChartData fiveBands()
{
    return channel({{57, 6, 0.7f}, {400, 3, 1}, {1000, 9, 1.4f}, {2500, -8, 4}, {9000, 4.5f, 1}},
                   40, 15000, 6, 6);
}

EqResponse::CutSections sections(int type)
{
    EqResponse::CutSections s{};
    EqResponse::sectionsForType(type, &s);
    return s;
}

} // namespace

class TestSummedResponse : public QObject
{
    Q_OBJECT

private:
    const PlotGeometry geometry{QSizeF(670, 210)};
    const EqResponse::CutSections low = sections(6);
    const EqResponse::CutSections high = sections(6);

    // The curve as a computation of every band makes it.
    QVector<QPointF> everyBand(const ChartData &d) const
    {
        SummedResponse fresh;
        QVector<QPointF> points;
        fresh.compute(d, low, high, -1, geometry, &points);
        return points;
    }

    QVector<QPointF> edited(SummedResponse &response, const ChartData &d, int band) const
    {
        QVector<QPointF> points;
        response.compute(d, low, high, band, geometry, &points);
        return points;
    }

private slots:
    void stepsOnTheEditedBandReuseTheFactors()
    {
        SummedResponse response;
        ChartData d = fiveBands();
        QCOMPARE(edited(response, d, 2), everyBand(d));
        for (float db : {-12.0f, 0.0f, 7.3f}) {
            d.gainDb[2] = db;
            d.freqHz[2] = 300 + 100 * db;
            d.q[2] = 2;
            QCOMPARE(edited(response, d, 2), everyBand(d));
        }
    }

    void otherChangesNeedTheSetterToSaySo_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("a band before the edited one") << 0;
        QTest::newRow("a band after it") << 1;
        QTest::newRow("a cut corner") << 2;
    }
    void otherChangesNeedTheSetterToSaySo()
    {
        QFETCH(int, change);
        SummedResponse response;
        ChartData d = fiveBands();
        edited(response, d, 2);
        if (change == 0)
            d.gainDb[0] = -9;
        else if (change == 1)
            d.q[4] = 8;
        else
            d.lowCutHz = 300;
        // Until told, the kept factors stand: the curve is the one before the change.
        QVERIFY(edited(response, d, 2) != everyBand(d));
        if (change == 2)
            response.invalidate();
        else
            response.bandChanged(change == 0 ? 0 : 4);
        QCOMPARE(edited(response, d, 2), everyBand(d));
    }

    void theEditedBandSaysNothingAboutTheOthers()
    {
        SummedResponse response;
        ChartData d = fiveBands();
        edited(response, d, 2);
        d.gainDb[3] = 1;
        response.bandChanged(2);
        QVERIFY(edited(response, d, 2) != everyBand(d));
    }

    // Another edited band, or none, needs no word from the setters.
    void anotherEditedBand()
    {
        SummedResponse response;
        ChartData d = fiveBands();
        edited(response, d, 2);
        d.gainDb[2] = -3;
        QCOMPARE(edited(response, d, 3), everyBand(d));
        QCOMPARE(edited(response, d, 0), everyBand(d));
        QCOMPARE(edited(response, d, 4), everyBand(d));
        QCOMPARE(edited(response, d, -1), everyBand(d));
        QCOMPARE(edited(response, d, 7), everyBand(d)); // past the bands: as none
    }

    void bandPointsAreTheBandAlone()
    {
        const ChartData d = fiveBands();
        QVector<QPointF> points{QPointF(1, 1)};
        computeBandPoints(d, 2, geometry, &points);
        QCOMPARE(points.size(), 245);
        for (const QPointF &p : points) {
            const double f = std::exp((p.x() - geometry.left()) / geometry.pixelsPerLn() + std::log(20.0));
            const double db = 12.0 - (p.y() - geometry.top()) / geometry.pixelsPerDb();
            QVERIFY(std::abs(db - peakingDb(f, 1000, 9, 1.4)) < 0.01);
        }
        computeBandPoints(d, 31, geometry, &points);
        QVERIFY(points.isEmpty());
    }
};

QTEST_MAIN(TestSummedResponse)
#include "tst_summedresponse.moc"
