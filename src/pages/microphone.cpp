/*
 * Runs two slider-and-box rows through the ValueRowPage base and four feedback buttons through a
 * ChoiceRow. A button press updates the model, the highlight and the device; loadFromModel
 * restores the highlight and then the rows.
 */
#include "microphone.h"
#include "ui_microphone.h"

#include "model.h"

namespace {
// The boxes show a typed value back in their own form, the low cut on the frequency
// grid: 151 becomes 150Hz.
const ValueRow::Setting kRows[] = {
    {Group::Microphone, Item::MicHCurve, &g_micHCurve, ValueRow::Decibel, 0, 3},
    // Codes 0..155: 20..200 Hz.
    {Group::Microphone, Item::MicLowCut, &g_micLowCut, ValueRow::FrequencyCode, 20, 200, MicrophoneChannel, 0},
};
}

Microphone::Microphone(QWidget *parent)
    : ValueRowPage(parent)
    , ui(new Ui_Microphone)
{
    ui->setupUi(this);

    // Pairs follow the order of kRows and of the Row enum: pair 0 is HCurveRow, pair 1 LowCutRow.
    setRows(kRows, {
        {ui->horizontalSlider_1, ui->lineEdit_1},
        {ui->horizontalSlider_2, ui->lineEdit_2},
    });
    feedback = ChoiceRow({ui->pushButton_input_1, ui->pushButton_input_2, ui->pushButton_input_3,
                          ui->pushButton_input_4});
    feedback.bind(&buttonMapper);
    connect(&buttonMapper, &QSignalMapper::mappedInt, this, &Microphone::button_input_slot);

    // Row 0 is hidden but still bound, which keeps LowCutRow at index 1.
    ui->label_2->hide();
    ui->horizontalSlider_1->hide();
    ui->lineEdit_1->hide();
}

Microphone::~Microphone()
{
    delete ui;
}

QPushButton *Microphone::feedbackButton(int index) const
{
    return feedback.button(index);
}

void Microphone::button_input_slot(int num)
{
    // A press on the button already selected sends nothing.
    if (!feedback.contains(num) || num == g_micFeedback)
        return;
    g_micFeedback = num;
    feedback.showSelected(num);
    send(settingCommand(Group::Microphone, Item::MicFeedback, num));
}

void Microphone::loadFromModel()
{
    feedback.showSelected(g_micFeedback);
    ValueRowPage::loadFromModel();
}

void Microphone::retranslate()
{
    ui->label_3->setText(QCoreApplication::translate("QLabel", "话筒低切："));
    ui->label_4->setText(QCoreApplication::translate("QLabel", "话筒反馈："));
}
