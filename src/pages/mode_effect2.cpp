/*
 * Binds ten sliders and their labels to the echo and reverb parameters, leaving their handling to
 * EffectParamPage.
 */
#include "mode_effect2.h"
#include "ui_mode_effect2.h"

#include "commands.h"
#include "model.h"

namespace {
using Display = EffectParamPage::Display;
// Reverb parameters 0..9, items 0E..17.
const QVector<EffectParamPage::Row> kReverbRows = {
    {15, Display::Plain},        // Echo Rep
    {15, Display::EchoDelay},    // Echo Dly
    {80, Display::Plain},        // Echo Vol
    {80, Display::Plain},        // REV Vol
    {60, Display::TenthSeconds}, // REV 1 Time
    {60, Display::TenthSeconds}, // REV 2 Time
    {60, Display::TenthSeconds}, // REV 3 Time
    {40, Display::Ms},           // REV Dly
    {100, Display::Plain},       // REV H_Cut1
    {100, Display::Plain},       // REV H_Cut2
};
}

// The base receives the parameter storage and the first item number. Counting in hex from 0E, row
// 9 is item 17.
mode_effect2::mode_effect2(QWidget *parent)
    : EffectParamPage(g_reverbModeParams, Item::ReverbParamFirst, parent)
    , ui(new Ui::mode_effect2)
{
    // Has to run before the scroll area, sliders and labels are touched.
    ui->setupUi(this);
    restyleScrollBars(ui->scrollArea);
    // Row, slider and label belong together by position. Swapping two entries in one list alone
    // would show a parameter in another one's format.
    bindRows(kReverbRows,
             {ui->horizontalSlider_1, ui->horizontalSlider_2, ui->horizontalSlider_3, ui->horizontalSlider_4,
              ui->horizontalSlider_5, ui->horizontalSlider_6, ui->horizontalSlider_7, ui->horizontalSlider_8,
              ui->horizontalSlider_9, ui->horizontalSlider_10},
             {ui->label_1, ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label_6, ui->label_7,
              ui->label_8, ui->label_9, ui->label_10});
}

mode_effect2::~mode_effect2()
{
    delete ui;
}
