#pragma once

#include "choicerow.h"
#include "valuerowpage.h"

#include <QSignalMapper>

class QPushButton;
class Ui_Microphone;

// The microphone channel's page: the low cut (also the low-cut handle of the channel's EQ
// chart), the feedback suppression and the hidden H_Curve value.
class Microphone : public ValueRowPage
{
    Q_OBJECT

public:
    // lineEditAt and sliderAt take these.
    enum Row { HCurveRow = 0, LowCutRow = 1 };

    explicit Microphone(QWidget *parent = nullptr);
    ~Microphone() override;

    void retranslate();

    // pushButton_input_1 .. pushButton_input_4 for 0..3; null otherwise.
    QPushButton *feedbackButton(int index) const;

private slots:
    void button_input_slot(int num);

private:
    void loadFromModel() override;

    Ui_Microphone *ui;
    QSignalMapper buttonMapper; // no parent: it goes with the page
    ChoiceRow feedback;
};
