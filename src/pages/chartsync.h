#pragma once

// Keep a channel's EQ curve in step with the model. The chart of channel c is g_charts[c];
// a channel outside 0..4 or a chart not built yet is left alone.

// Pushes the channel's whole EqChannel record (gains in tenths) into its chart.
void loadChart(int channel);

// Select band on the channel's chart unless it is selected already; with apply, also
// set the band's value there.
void setChartBandFrequency(int band, int hz, int channel, bool apply);
void setChartBandQ(int band, float q, int channel, bool apply);
void setChartBandGain(int band, float gainDb, int channel, bool apply);
