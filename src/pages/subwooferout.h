#pragma once

#include "valuerow.h"

#include <QByteArray>
#include <QWidget>

#include <array>

class HSlider;
class MyLineEdit;
class QSignalMapper;
class Ui_SubwooferOut;

// The subwoofer output's page: its band between a low cut and a high cut (also the cut
// handles of the channel's EQ chart; the low cut never above the high cut), its volume,
// the hidden microphone volume and the phase inversion.
class SubwooferOut : public QWidget
{
    Q_OBJECT

public:
    enum Row { LowCutRow = 0, HighCutRow = 1, VolumeRow = 2, MicVolumeRow = 3 };

    explicit SubwooferOut(QWidget *parent = nullptr);
    ~SubwooferOut() override;

    void refreshFromModel();
    void retranslate();

    // Rows 0..3 as in Row; null for any other index.
    MyLineEdit *lineEditAt(int index) const;
    HSlider *sliderAt(int index) const;

    bool isRefreshing() const { return refreshing; }
    bool isEditing() const { return editing; }

    // Set by the channel's EQ page while it moves a cut slider after a chart drag; the
    // slider's slot then leaves the model and the device to that page.
    bool syncingFromChart = false;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void Edit_slot(int num);
    void Slider_slot(int num);
    void OnOffCheckedChanged_slot(bool checked);

private:
    void send(const Command &command);
    const ValueRow *row(int index) const;
    static bool isCut(int index) { return index == LowCutRow || index == HighCutRow; }

    Ui_SubwooferOut *ui;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    std::array<ValueRow, 4> rows;
    bool editing = false;
    bool refreshing = false;
};
