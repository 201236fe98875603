#pragma once

#include "choicerow.h"
#include "valuerowpage.h"

class QSignalMapper;
class QStackedLayout;
class mode_effect1;
class mode_effect2;

namespace Ui {
class Effect;
}

// The effect channel's page: the reverb and echo cut filters, and the choice of effect
// mode, which shows the echo + echo or the echo + reverb parameters beside the buttons.
class Effect : public ValueRowPage
{
    Q_OBJECT

public:
    explicit Effect(QWidget *parent = nullptr);
    ~Effect() override;

    void retranslate();

private slots:
    void button_mode_slot(int num);

private:
    // Loads the mode, its sub-page and the four cut filters.
    void loadFromModel() override;
    // Styles the mode buttons and shows the mode's sub-page; other modes select neither
    // button and keep the sub-page shown.
    void showMode(int mode);

    Ui::Effect *ui;
    QStackedLayout *stackedLayout;
    mode_effect1 *echoPage;
    mode_effect2 *reverbPage;
    QSignalMapper *modeMapper;
    ChoiceRow modeButtons;
};
