/*
 * Binds eight sliders and their labels to the echo parameters, leaving their handling to
 * EffectParamPage.
 */
#include "mode_effect1.h"
#include "ui_mode_effect1.h"

#include "commands.h"
#include "model.h"

namespace {
using Display = EffectParamPage::Display;
// Echo parameters 0..7, items 06..0D.
const QVector<EffectParamPage::Row> kEchoRows = {
    {15, Display::Plain},     // Echo-A Rep
    {15, Display::EchoDelay}, // Echo-A Dly
    {80, Display::Plain},     // Echo-A Vol
    {80, Display::Plain},     // Echo-B Vol
    {100, Display::Plain},    // Echo-B H_Cut
    {127, Display::Plain},    // Echo-B L/R
    {100, Display::Plain},    // Echo-B Rep
    {127, Display::TripleMs}, // Echo-B Dly
};
}

// The base receives the parameter storage and the first item number. Counting in hex from 06, row
// 7 is item 0D.
mode_effect1::mode_effect1(QWidget *parent)
    : EffectParamPage(g_echoModeParams, Item::EchoParamFirst, parent)
    , ui(new Ui::mode_effect1)
{
    // Creates the widgets that the next two calls use.
    ui->setupUi(this);
    restyleScrollBars(ui->scrollArea);
    // The three lists are matched by position, so a new parameter needs an entry at the same place
    // in each.
    bindRows(kEchoRows,
             {ui->horizontalSlider_1, ui->horizontalSlider_2, ui->horizontalSlider_3, ui->horizontalSlider_4,
              ui->horizontalSlider_5, ui->horizontalSlider_6, ui->horizontalSlider_7, ui->horizontalSlider_8},
             {ui->label_1, ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label_6, ui->label_7,
              ui->label_8});
}

mode_effect1::~mode_effect1()
{
    delete ui;
}
