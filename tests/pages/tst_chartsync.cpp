// The helpers that load a channel of the model into its EQ curve and push single band
// edits from the parametric table into it.

#include "chartsync.h"
#include "chartview.h"
#include "model.h"

#include <QMouseEvent>
#include <QtTest>

#include <memory>

// The tests work on a channel of the model or on a setter, then read the outcome back from
// channelData() or g_selectedBand. The tested helpers reach the charts through the global
// g_charts, which init() fills.
class TestChartSync : public QObject
{
    Q_OBJECT

private:
    QWidget *holder = nullptr;
    // Kept beside g_charts so that a test can still inspect a chart after clearing its global
    // entry. The index is the channel: music 0, microphone 1, effect 2, centre 3, subwoofer 4.
    Chartview *charts[kChannelCount] = {};

    // sendEvent delivers the press before it returns, so g_selectedBand can be read right
    // afterwards. The position is in the chart's own coordinates.
    void pressAt(Chartview *chart, const QPointF &pos)
    {
        QMouseEvent event(QEvent::MouseButtonPress, pos, chart->mapToGlobal(pos.toPoint()),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(chart, &event);
    }

private slots:
    void init()
    {
        initDataModel();
        g_selectedBand = -1;
        holder = new QWidget;
        holder->resize(670, 5 * 210);
        for (int c = 0; c < kChannelCount; ++c) {
            charts[c] = new Chartview(holder);
            charts[c]->move(0, 210 * c);
            g_charts[c] = charts[c];
        }
        holder->show();
    }

    void cleanup()
    {
        // Deleting the holder deletes the charts, its children. The global pointers are nulled
        // after that so that none is left dangling.
        delete holder;
        std::fill(std::begin(g_charts), std::end(g_charts), nullptr);
    }

    void loadsTheBandsInUse()
    {
        EqChannel &r = g_eqChannels[MusicChannel];
        // The record keeps gain in tenths of a decibel and the chart in decibels: -35 becomes
        // -3.5.
        r.gain[2] = -35;
        r.q[2] = 2.5f;
        loadChart(MusicChannel);
        const ChartData d = charts[0]->channelData();
        QCOMPARE(d.bandCount, 7);
        QCOMPARE(d.freqHz[3], 1000.0f);
        QCOMPARE(d.gainDb[2], -3.5f);
        QCOMPARE(d.q[2], 2.5f);
        QCOMPARE(d.q[0], 1.0f);
        // Bands 7..30 of the record stay out of the chart.
        QCOMPARE(r.freqHz[7], 6300.0f);
        // The record does hold a frequency for band 7, so zeros here show that loading stops at
        // the band count and does not copy the whole record.
        for (int band = 7; band < kMaxBands; ++band) {
            QCOMPARE(d.freqHz[band], 0.0f);
            QCOMPARE(d.q[band], 0.0f);
        }
        for (int band = 0; band < kMaxBands; ++band)
            QCOMPARE(d.bandShape[band], 0);
        QCOMPARE(d.lowCutHz, 50.0f);
        QCOMPARE(d.highCutHz, 20000.0f);
        QCOMPARE(d.lowCutType, 1);
        QCOMPARE(d.highCutType, 1);
        QCOMPARE(charts[0]->lowCutSections()[0], 0.707f);
        QCOMPARE(charts[2]->channelData().bandCount, -1); // other charts untouched
    }

    void bypassBanner()
    {
        g_eqChannels[EffectChannel].bypass = 255;
        loadChart(EffectChannel);
        QVERIFY(charts[2]->bypass());
        g_eqChannels[EffectChannel].bypass = 0;
        loadChart(EffectChannel);
        QVERIFY(!charts[2]->bypass());
        g_eqChannels[EffectChannel].bypass = 1; // only 255 means bypassed
        loadChart(EffectChannel);
        QVERIFY(!charts[2]->bypass());
    }

    // Loading also writes to the record: flag 0 is 1 while either cut is on, flags 2 and 3 follow
    // lowCutOn and highCutOn as 0 or 1 (5 becomes 1), and flag 1 is not touched.
    void cutFlagsAndHandles()
    {
        EqChannel &r = g_eqChannels[MicrophoneChannel];
        r.cutFlags[1] = 0;
        r.lowCutOn = 1;
        r.highCutOn = 0;
        loadChart(MicrophoneChannel);
        QCOMPARE(int(r.cutFlags[0]), 1);
        QCOMPARE(int(r.cutFlags[1]), 0); // left as it was
        QCOMPARE(int(r.cutFlags[2]), 1);
        QCOMPARE(int(r.cutFlags[3]), 0);
        Chartview *chart = charts[1];
        // The low-cut handle can be picked; the high-cut one cannot, though it is drawn.
        pressAt(chart, chart->cutHandleRect(0).center());
        // The handles share the selection variable with the bands: 100 is the low cut, 200 the
        // high cut, and a press that picks neither resets it to -1.
        QCOMPARE(g_selectedBand, 100);
        QVERIFY(chart->cutHandleRect(1).width() > 0);
        pressAt(chart, chart->cutHandleRect(1).center());
        QCOMPARE(g_selectedBand, -1);

        r.lowCutOn = 0;
        r.highCutOn = 5;
        r.cutFlags[1] = 1;
        loadChart(MicrophoneChannel);
        QCOMPARE(int(r.cutFlags[0]), 1);
        QCOMPARE(int(r.cutFlags[2]), 0);
        QCOMPARE(int(r.cutFlags[3]), 1);
        pressAt(chart, chart->cutHandleRect(1).center());
        QCOMPARE(g_selectedBand, 200);

        r.highCutOn = 0;
        loadChart(MicrophoneChannel);
        QCOMPARE(int(r.cutFlags[0]), 0);
    }

    void setterWithoutApplyOnlySelects()
    {
        loadChart(MusicChannel);
        setChartBandGain(2, 6.0f, MusicChannel, false);
        QCOMPARE(g_selectedBand, 2);
        QCOMPARE(charts[0]->channelData().gainDb[2], 0.0f);

        // Already selected: nothing is redrawn (the last band computed stays band 0).
        charts[0]->computeBandCurveIfValid(0);
        const QVector<QPointF> bandZero = charts[0]->bandCurve();
        charts[0]->computeBandCurveIfValid(0);
        setChartBandQ(2, 3.0f, MusicChannel, false);
        setChartBandFrequency(2, 300, MusicChannel, false);
        QCOMPARE(charts[0]->bandCurve(), bandZero);
        QCOMPARE(charts[0]->channelData().q[2], 1.0f);
    }

    void settersApply()
    {
        loadChart(MusicChannel);
        setChartBandGain(3, 4.5f, MusicChannel, true);
        QCOMPARE(g_selectedBand, 3);
        QCOMPARE(charts[0]->channelData().gainDb[3], 4.5f);
        setChartBandQ(3, 2.2f, MusicChannel, true);
        QCOMPARE(charts[0]->channelData().q[3], 2.2f);
        setChartBandFrequency(1, 2000, MusicChannel, true);
        QCOMPARE(g_selectedBand, 1);
        QCOMPARE(charts[0]->channelData().freqHz[1], 2000.0f);
        // In graphic mode the frequency setter leaves the chart alone, so band 1 keeps its 2000
        // Hz.
        charts[0]->graphicMode = true;
        setChartBandFrequency(1, 3000, MusicChannel, true);
        QCOMPARE(charts[0]->channelData().freqHz[1], 2000.0f);
    }

    // The selection is shared: the comparison is against whichever chart set it last.
    void selectionIsShared()
    {
        loadChart(MusicChannel);
        loadChart(MicrophoneChannel);
        setChartBandGain(4, 1.0f, MusicChannel, true);
        // Band 4 is already selected by the call on the music chart. This call therefore changes
        // no selection, yet it must still apply the gain to its own chart.
        setChartBandGain(4, 2.0f, MicrophoneChannel, true);
        QCOMPARE(charts[1]->channelData().gainDb[4], 2.0f);
        QCOMPARE(charts[0]->channelData().gainDb[4], 1.0f);
    }

    void badInputIsIgnored()
    {
        loadChart(-1);
        loadChart(kChannelCount);
        setChartBandGain(1, 3, 7, true);
        setChartBandQ(1, 3, -2, true);
        // Only the global entry is cleared. The chart itself lives on under the holder, and its
        // count of -1, that of a chart never loaded, shows that neither call reached it.
        g_charts[3] = nullptr;
        loadChart(CentreChannel);
        setChartBandFrequency(1, 300, CentreChannel, true);
        QCOMPARE(charts[3]->channelData().bandCount, -1);

        // A band past the chart's bands selects it but changes nothing.
        loadChart(EffectChannel);
        setChartBandGain(40, 3, EffectChannel, true);
        QCOMPARE(g_selectedBand, 40);
        setChartBandGain(5, 3, EffectChannel, true);
        QCOMPARE(charts[2]->channelData().gainDb[5], 0.0f);

        // A corrupt band count in the model stays inside the record.
        g_eqChannels[SubwooferChannel].bandCount = 99;
        loadChart(SubwooferChannel);
        QCOMPARE(charts[4]->channelData().bandCount, 31);
        g_eqChannels[SubwooferChannel].bandCount = -50;
        loadChart(SubwooferChannel);
        QCOMPARE(charts[4]->channelData().bandCount, -1);
    }
};

QTEST_MAIN(TestChartSync)
#include "tst_chartsync.moc"
