// The EQ curve's maths: band and cut responses against references computed from the
// transfer functions in double precision, the frequency grids, and the point lists.

#include "chartviewsupport.h"

#include <QtTest>

using namespace chart_test;
namespace R = EqResponse;

// Two levels are tested: the free functions of EqResponse called with plain numbers, and the point
// lists a shown Chartview builds from its channel data, turned back into Hz and dB by
// frequencyAt() and dbAt().
class TestChartviewResponse : public QObject
{
    Q_OBJECT

private:
    // Every point of the summed curve against a reference response at its frequency.
    template <typename Reference>
    void compareCurve(const Chartview &v, Reference reference, double toleranceDb)
    {
        // The size comes first because an empty list would pass the loop below without one
        // comparison. A failure here returns from this helper only, so the calling test runs on to
        // its next line.
        QCOMPARE(v.responseCurve().size(), 717);
        for (const QPointF &p : v.responseCurve()) {
            const double f = frequencyAt(v, p.x());
            const double expected = reference(f);
            if (std::abs(dbAt(v, p.y()) - expected) > toleranceDb)
                QFAIL(qPrintable(QStringLiteral("%1 Hz: %2 dB, expected %3 dB")
                                     .arg(f)
                                     .arg(dbAt(v, p.y()))
                                     .arg(expected)));
        }
    }

private slots:
    // Runs before each test function and each data row. The selected band is a global that
    // outlives a Chartview, so a value left by one test would otherwise reach the next.
    void init() { g_selectedBand = -1; }

    void grids()
    {
        const auto &band = R::bandGrid();
        QCOMPARE(band.size(), 245);
        // The first point lies 8/20 of an octave above 15.625 Hz: 2^0.4 is 1.3195, which gives
        // 20.617 Hz.
        QVERIFY(std::abs(band.first().hz - 15.625 * std::pow(2.0, 8 / 20.0)) < 1e-3);
        QVERIFY(std::abs(band.first().hz - 20.62) < 0.01);
        // The top block runs past 20 kHz and is capped there.
        QCOMPARE(band.last().hz, 20000.0f);
        // The cap makes at least the last two points equal, so this grid does not rise strictly at
        // its end. Only the curve grid, which stops short of 20 kHz, is held to that below.
        QCOMPARE(band[band.size() - 2].hz, 20000.0f);
        const auto &curve = R::curveGrid();
        QCOMPARE(curve.size(), 717);
        QVERIFY(std::abs(curve.first().hz - 20.26) < 0.01);
        QVERIFY(std::abs(curve.last().hz - 19965.6) < 0.1);
        for (int i = 1; i < curve.size(); ++i)
            QVERIFY(curve[i].hz > curve[i - 1].hz);
        // lnHz has to stay the natural logarithm of hz in the same point; the tolerance leaves
        // room for float rounding.
        QVERIFY(std::abs(curve[100].lnHz - std::log(curve[100].hz)) < 1e-5);
    }

    void peaking_data()
    {
        QTest::addColumn<float>("f0");
        QTest::addColumn<float>("gain");
        QTest::addColumn<float>("q");
        // The f suffixes are needed: QTest matches each value's type against its column, and a
        // plain 1000.0 is a double.
        QTest::newRow("+6 dB at 1 kHz, Q 1") << 1000.0f << 6.0f << 1.0f;
        QTest::newRow("-6 dB at 1 kHz, Q 1") << 1000.0f << -6.0f << 1.0f;
        QTest::newRow("+12 dB at 57 Hz, Q 0.3") << 57.0f << 12.0f << 0.3f;
        QTest::newRow("-9.5 dB at 6.3 kHz, Q 15") << 6300.0f << -9.5f << 15.0f;
    }
    void peaking()
    {
        QFETCH(float, f0);
        QFETCH(float, gain);
        QFETCH(float, q);
        const float a = R::amplitude(gain);
        // At its centre a peaking band gives its full gain whatever the Q, so this holds for Q 0.3
        // as well as Q 15.
        QVERIFY(std::abs(R::peakingDb(f0, f0, a, q) - gain) < 1e-3);
        for (float f : {20.0f, 100.0f, 500.0f, 999.0f, 2000.0f, 15000.0f}) {
            const float got = R::peakingDb(f, f0, a, q);
            // R::peakingDb takes the converted amplitude, while the unqualified reference takes
            // the gain in dB.
            QVERIFY2(std::abs(got - peakingDb(f, f0, gain, q)) < 2e-3, qPrintable(QString::number(f)));
            // The cut of the same size is the mirror image.
            QVERIFY(std::abs(got + R::peakingDb(f, f0, R::amplitude(-gain), q)) < 2e-3);
        }
    }

    void peakingFarAwayIsFlat()
    {
        const float a = R::amplitude(6);
        // 10 Hz and 100 kHz lie two decades to either side of the centre, beyond both ends of the
        // drawn grids.
        QVERIFY(std::abs(R::peakingDb(10, 1000, a, 1)) < 0.05);
        QVERIFY(std::abs(R::peakingDb(100000, 1000, a, 1)) < 0.05);
    }

    void shelves()
    {
        const float a = R::amplitude(6);
        // Half the gain at the corner, the whole gain far on the boosted side.
        QVERIFY(std::abs(R::lowShelfDb(400, 400, a, 0.707f) - 3) < 1e-3);
        QVERIFY(std::abs(R::highShelfDb(400, 400, a, 0.707f) - 3) < 1e-3);
        // 4 Hz and 40 kHz are a factor of 100 from the 400 Hz corner. The low shelf must reach 6
        // dB below it and 0 dB above it, and the high shelf the reverse.
        QVERIFY(std::abs(R::lowShelfDb(4, 400, a, 0.707f) - 6) < 0.01);
        QVERIFY(std::abs(R::lowShelfDb(40000, 400, a, 0.707f)) < 0.01);
        QVERIFY(std::abs(R::highShelfDb(40000, 400, a, 0.707f) - 6) < 0.01);
        QVERIFY(std::abs(R::highShelfDb(4, 400, a, 0.707f)) < 0.01);
        for (float f : {30.0f, 250.0f, 400.0f, 900.0f, 5000.0f}) {
            QVERIFY(std::abs(R::lowShelfDb(f, 400, a, 1.4f) - lowShelfDb(f, 400, 6, 1.4)) < 2e-3);
            QVERIFY(std::abs(R::highShelfDb(f, 400, a, 1.4f) - highShelfDb(f, 400, 6, 1.4)) < 2e-3);
        }
    }

    void shapeCodes()
    {
        // Code 127 means a shelf on bands 0 and 3 only, and the band index decides which kind.
        // Band 1 with 127 and band 0 with 126 both come out as peaking.
        QCOMPARE(R::shapeOf(0, 127), R::Shape::LowShelf);
        QCOMPARE(R::shapeOf(3, 127), R::Shape::HighShelf);
        QCOMPARE(R::shapeOf(1, 127), R::Shape::Peaking);
        QCOMPARE(R::shapeOf(0, 126), R::Shape::Peaking);
    }

    void zeroGainIsExactlyFlat()
    {
        const float a = R::amplitude(0);
        QCOMPARE(a, 1.0f);
        for (const R::GridPoint &g : R::bandGrid()) {
            // QCOMPARE on floats allows a relative error, which shrinks to nothing against 0, so
            // these three need an exact zero and not a small remainder.
            QCOMPARE(R::peakingDb(g.hz, 1000, a, 1), 0.0f);
            QCOMPARE(R::lowShelfDb(g.hz, 57, a, 0.7f), 0.0f);
            QCOMPARE(R::highShelfDb(g.hz, 6300, a, 2), 0.0f);
        }
    }

    void qAtOrBelowZeroStaysFinite()
    {
        const float a = R::amplitude(6);
        const float atMin = R::peakingDb(700, 1000, a, R::kMinQ);
        // 0.1 is a positive Q below the minimum and must be raised like the others. NaN is listed
        // because every ordering comparison with it is false, so a bare "q < minimum" check would
        // let it through.
        for (float q : {0.0f, -2.0f, 0.1f, std::nanf("")}) {
            QCOMPARE(R::peakingDb(700, 1000, a, q), atMin);
            QVERIFY(std::isfinite(R::lowShelfDb(700, 1000, a, q)));
        }
        QCOMPARE(R::usableQ(1.5f), 1.5f);
    }

    void sectionTableAtCorner_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<double>>("qs");
        QTest::newRow("0") << 0 << QVector<double>{};
        QTest::newRow("1") << 1 << QVector<double>{0.707};
        QTest::newRow("2") << 2 << QVector<double>{0.577};
        QTest::newRow("3") << 3 << QVector<double>{0.5};
        // The product of the Qs sets the level at the corner: 1.306 * 0.5412 is 0.707, or -3.01
        // dB.
        QTest::newRow("4") << 4 << QVector<double>{1.306, 0.5412};
        QTest::newRow("5") << 5 << QVector<double>{0.577, 0.577};
        QTest::newRow("6") << 6 << QVector<double>{0.707, 0.707};
        QTest::newRow("7") << 7 << QVector<double>{2.536, 0.9, 0.601, 0.51};
        QTest::newRow("8") << 8 << QVector<double>{0.577, 0.577, 0.577, 0.577};
        // The pair of type 4 twice over, so the corner lies at about -6.02 dB.
        QTest::newRow("9") << 9 << QVector<double>{0.5412, 1.306, 0.5412, 1.306};
    }
    void sectionTableAtCorner()
    {
        QFETCH(int, type);
        QFETCH(QVector<double>, qs);
        // Filled with 9 so that a slot sectionsForType() fails to write shows up; the loop at the
        // end expects the unused ones to be 0.
        R::CutSections sections{9, 9, 9, 9};
        QVERIFY(R::sectionsForType(type, &sections));
        double atCorner = 0; // each section gives exactly its Q at its corner
        double halfCorner = 0;
        double twiceCorner = 0;
        for (double q : qs) {
            // Sections in series multiply, so their dB values add up. Type 0 has no sections and
            // leaves all three sums at 0.
            atCorner += 20 * std::log10(q);
            halfCorner += highPassDb(50, 100, q);
            twiceCorner += lowPassDb(2000, 1000, q);
        }
        // A section of 0 counts as absent, so passing this for one side leaves the response of the
        // other side alone.
        const R::CutSections none{};
        QVERIFY(std::abs(R::cutResponseDb(100, 100, sections, 20000, none) - atCorner) < 2e-3);
        // The same table serves as a low-pass here, and must give the same level at its corner as
        // the high-pass above.
        QVERIFY(std::abs(R::cutResponseDb(1000, 20, none, 1000, sections) - atCorner) < 2e-3);
        QVERIFY(std::abs(R::cutResponseDb(50, 100, sections, 20000, none) - halfCorner) < 2e-3);
        QVERIFY(std::abs(R::cutResponseDb(2000, 20, none, 1000, sections) - twiceCorner) < 2e-3);
        for (int k = qs.size(); k < R::kMaxSections; ++k)
            QCOMPARE(sections[k], 0.0f);
    }

    void cutFigures()
    {
        R::CutSections one{};
        R::CutSections two{};
        R::sectionsForType(1, &one);
        R::sectionsForType(6, &two);
        const R::CutSections none{};
        QVERIFY(std::abs(R::cutResponseDb(100, 100, one, 20000, none) + 3.01) < 0.01);
        // One octave below the corner a single 0.707 section gives -10 * log10(1 + 2^4), which is
        // -12.3 dB.
        QVERIFY(std::abs(R::cutResponseDb(50, 100, one, 20000, none) + 12.3) < 0.1);
        QVERIFY(std::abs(R::cutResponseDb(100, 100, two, 20000, none) + 6.02) < 0.01);
        QCOMPARE(R::cutResponseDb(100, 100, none, 20000, none), 0.0f);
    }

    void unknownTypeLeavesSections()
    {
        R::CutSections sections{};
        R::sectionsForType(6, &sections);
        // A type outside the table returns false and must not touch the array, so the two sections
        // of type 6 are still there afterwards.
        QVERIFY(!R::sectionsForType(10, &sections));
        QVERIFY(!R::sectionsForType(-1, &sections));
        QCOMPARE(sections[0], 0.707f);
        QCOMPARE(sections[1], 0.707f);

        Chartview v;
        v.show();
        v.setLowCutType(6);
        v.setLowCutType(12);
        QCOMPARE(v.lowCutSections()[1], 0.707f);
        // The view stores the type it was given even when the table rejects it, so the stored type
        // and the sections in use can disagree.
        QCOMPARE(v.channelData().lowCutType, 12);
    }

    // ---- the point lists of a laid-out view ----

    void bandPointsFollowTheBand()
    {
        Chartview v;
        v.show();
        // The second band is there to be left out: the band curve of band 0 must not contain the
        // -4 dB at 100 Hz.
        v.setChannelData(channel({{1000, 6, 1}, {100, -4, 2}}));
        v.computeBandCurveIfValid(0);
        QCOMPARE(v.bandCurve().size(), 245);
        for (const QPointF &p : v.bandCurve()) {
            const double f = frequencyAt(v, p.x());
            QVERIFY(std::abs(dbAt(v, p.y()) - peakingDb(f, 1000, 6, 1)) < 0.01);
        }
        v.computeBandCurveIfValid(5); // no such band: the list keeps the last one
        QCOMPARE(v.bandCurve().size(), 245);
    }

    void summedCurve()
    {
        Chartview v;
        v.show();
        // Each band is frequency, gain and Q; after the bands come the two cut corners and the two
        // cut types. Type 6 is two sections of 0.707, hence the factor 2 in the reference.
        v.setChannelData(channel({{1000, 6, 1}, {100, -4, 2}, {8000, 9, 0.7f}}, 40, 15000, 6, 6));
        compareCurve(v, [](double f) {
            return peakingDb(f, 1000, 6, 1) + peakingDb(f, 100, -4, 2) + peakingDb(f, 8000, 9, 0.7)
                   + 2 * highPassDb(f, 40, 0.707) + 2 * lowPassDb(f, 15000, 0.707);
        }, 0.01);
    }

    void cancellingBandsSumToZero()
    {
        Chartview v;
        v.show();
        // Each pair shares its frequency and Q and differs only in the sign of the gain, so it
        // cancels at every frequency.
        v.setChannelData(channel({{1000, 6, 1.4f}, {1000, -6, 1.4f}, {250, 9, 3}, {250, -9, 3}}));
        compareCurve(v, [](double) { return 0.0; }, 1e-3);
    }

    void shelvesInTheView()
    {
        Chartview v;
        v.show();
        // Four bands are needed because the high shelf belongs to index 3. The two in the middle
        // have 0 dB and add nothing to the sum.
        ChartData d = channel({{200, 6, 0.7f}, {1000, 0, 1}, {2000, 0, 1}, {5000, -6, 0.7f}});
        d.bandShape[0] = 127;
        d.bandShape[3] = 127;
        v.setChannelData(d);
        compareCurve(v, [](double f) {
            return lowShelfDb(f, 200, 6, 0.7) + highShelfDb(f, 5000, -6, 0.7);
        }, 0.01);
        // The same code on another band changes nothing.
        d.bandShape[0] = 0;
        d.bandShape[3] = 0;
        d.bandShape[1] = 127;
        // The gain must not be 0 here, since a flat band would look the same as a shelf or a peak.
        d.gainDb[1] = 6;
        v.setChannelData(d);
        compareCurve(v, [](double f) {
            return peakingDb(f, 200, 6, 0.7) + peakingDb(f, 1000, 6, 1) + peakingDb(f, 5000, -6, 0.7);
        }, 0.01);
    }

    void noBandsLeavesTheCuts()
    {
        Chartview v;
        v.show();
        v.setChannelData(channel({}, 100, 20000, 1, 0));
        compareCurve(v, [](double f) { return highPassDb(f, 100, 0.707); }, 0.01);
        // With no bands and both cuts of type 0 nothing is left to sum, so every point must lie on
        // the 0 dB line itself.
        v.setChannelData(channel({}, 100, 20000, 0, 0));
        for (const QPointF &p : v.responseCurve())
            QCOMPARE(p.y(), double(v.zeroDbLevel()));
    }

    void badValuesGiveFinitePoints()
    {
        Chartview v;
        v.show();
        // The first three bands carry a bad Q, the last three a bad gain. Both cuts are active
        // with a corner of 0 Hz, so a ratio of frequency to corner would divide by zero.
        ChartData d = channel({{1000, 6, 0}, {200, 3, -1}, {5000, 4, std::nanf("")},
                               {300, std::nanf(""), 1}, {700, 1e30f, 1}, {50, -1e30f, 1}},
                              0, 0, 6, 6);
        v.setChannelData(d);
        for (int band = 0; band < 6; ++band) {
            v.computeBandCurveIfValid(band);
            for (const QPointF &p : v.bandCurve())
                QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
        }
        for (const QPointF &p : v.responseCurve())
            QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
        // A Q of 0 is drawn as the smallest Q the table allows.
        v.setChannelData(channel({{1000, 6, 0}}));
        // Kept as a separate list, because the next setChannelData() replaces the curve in the
        // view.
        const QVector<QPointF> atZero = v.responseCurve();
        v.setChannelData(channel({{1000, 6, 0.3f}}));
        QCOMPARE(v.responseCurve(), atZero);
        v.grab(); // and painting it is safe
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestChartviewResponse)
#include "tst_chartview_response.moc"
