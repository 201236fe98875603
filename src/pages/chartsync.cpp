/*
 * Pushes EQ values from the model into a channel's chart. loadChart() hands over the whole record
 * and also refreshes its cut flags; the other functions change one value of one band, selecting
 * the band first because the chart's setters act on its current selection.
 */
#include "chartsync.h"

#include "chartview.h"
#include "model.h"

#include <QtGlobal>

namespace {

Chartview *chartOf(int channel)
{
    return channel >= 0 && channel < kChannelCount ? g_charts[channel] : nullptr;
}

// The chart of the channel with band selected on it, or null.
Chartview *selectOn(int band, int channel)
{
    Chartview *chart = chartOf(channel);
    if (chart && chart->selectedBand() != band)
        chart->selectBand(band);
    return chart;
}

} // namespace

void loadChart(int channel)
{
    Chartview *chart = chartOf(channel);
    if (!chart)
        return;
    EqChannel &r = g_eqChannels[channel];

    ChartData d{};
    // Keeps the loop within 0 to kMaxBands whatever count the record holds.
    const int count = qBound(0, int(r.bandCount), kMaxBands);
    for (int band = 0; band < count; ++band) {
        d.freqHz[band] = r.freqHz[band];
        d.gainDb[band] = r.gain[band] / 10; // tenths of a decibel to decibels
        d.q[band] = r.q[band];
    }
    d.lowCutHz = r.lowCutHz;
    d.highCutHz = r.highCutHz;
    d.lowCutType = 1;
    d.highCutType = 1;
    d.bandCount = r.bandCount;

    // Entries 0, 2 and 3 are derived anew from the two cut switches: low cut on and high cut off
    // gives 1, 1 and 0. Entry 1 is left as the record holds it. Without a chart the function has
    // already returned, and the flags keep their old values.
    r.cutFlags[0] = r.lowCutOn != 0 || r.highCutOn != 0 ? 1 : 0;
    r.cutFlags[2] = r.lowCutOn != 0 ? 1 : 0;
    r.cutFlags[3] = r.highCutOn != 0 ? 1 : 0;

    chart->setChannelData(d);
    chart->setCutSelectable(r.cutFlags[0] != 0, r.cutFlags[1] != 0);
    chart->setLowCutVisible(r.cutFlags[2] != 0);
    chart->setHighCutVisible(true);
    chart->setBypass(r.bypass == 255);
}

void setChartBandFrequency(int band, int hz, int channel, bool apply)
{
    Chartview *chart = selectOn(band, channel);
    // Without apply, the call changes the selection at most.
    if (chart && apply)
        chart->setSelectedFrequency(float(hz));
}

void setChartBandQ(int band, float q, int channel, bool apply)
{
    Chartview *chart = selectOn(band, channel);
    if (chart && apply)
        chart->setSelectedQ(q);
}

void setChartBandGain(int band, float gainDb, int channel, bool apply)
{
    Chartview *chart = selectOn(band, channel);
    if (chart && apply)
        chart->setSelectedGain(gainDb);
}
