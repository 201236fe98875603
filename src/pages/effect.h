#pragma once

#include "choicerow.h"

#include <QByteArray>
#include <QWidget>

class HSlider;
class MyLineEdit;
class QSignalMapper;
class QStackedLayout;
class mode_effect1;
class mode_effect2;

namespace Ui {
class Effect;
}

// The effect channel's page: the reverb and echo cut filters, and the choice of effect
// mode, which shows the echo + echo or the echo + reverb parameters beside the buttons.
class Effect : public QWidget
{
    Q_OBJECT

public:
    explicit Effect(QWidget *parent = nullptr);
    ~Effect() override;

    // Loads the mode, its sub-page and the four cut filters from the model; sends nothing.
    void refreshFromModel();
    void retranslate();

    // The value box and the slider of cut row 0..3; null for any other row.
    MyLineEdit *lineEditAt(int index) const;
    HSlider *sliderAt(int index) const;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void button_mode_slot(int num);
    void Edit_slot(int num);
    void Slider_slot(int num);

private:
    // Styles the mode buttons and shows the mode's sub-page; other modes select neither
    // button and keep the sub-page shown.
    void showMode(int mode);
    void showCut(int row, int value);
    void sendCut(int row);

    Ui::Effect *ui;
    QStackedLayout *stackedLayout;
    mode_effect1 *echoPage;
    mode_effect2 *reverbPage;
    QSignalMapper *modeMapper;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    ChoiceRow modeButtons;
    bool editing = false;
    bool refreshing = false;
};
