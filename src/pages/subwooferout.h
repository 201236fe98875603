#pragma once

#include "valuerowpage.h"

class Ui_SubwooferOut;

// The subwoofer output's page: its band between a low cut and a high cut (also the cut
// handles of the channel's EQ chart; the low cut never above the high cut), its volume,
// the hidden microphone volume and the phase inversion.
class SubwooferOut : public ValueRowPage
{
    Q_OBJECT

public:
    // lineEditAt and sliderAt take these.
    enum Row { LowCutRow = 0, HighCutRow = 1, VolumeRow = 2, MicVolumeRow = 3 };

    explicit SubwooferOut(QWidget *parent = nullptr);
    ~SubwooferOut() override;

    void retranslate();

private slots:
    void OnOffCheckedChanged_slot(bool checked);

private:
    void loadFromModel() override;
    bool refusesEntry(int index, int value) const override;
    bool showsEntryBack(int index) const override { return isCut(index); }
    int allowedSliderValue(int index, int value) const override;
    static bool isCut(int index) { return index == LowCutRow || index == HighCutRow; }

    Ui_SubwooferOut *ui;
};
