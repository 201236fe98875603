/*
 * Runs the effect page: four cut-filter rows handled by ValueRowPage, and a mode choice that swaps
 * two stacked sub-pages. A click on a mode button goes through modeMapper to button_mode_slot(),
 * which stores the mode, updates the view and sends the command. loadFromModel() takes the other
 * direction and shows the stored mode, its sub-page values and the filter rows.
 */
#include "effect.h"
#include "ui_effect.h"

#include "commands.h"
#include "mapperbinder.h"
#include "mode_effect1.h"
#include "mode_effect2.h"
#include "model.h"

#include <QCoreApplication>
#include <QSignalMapper>
#include <QStackedLayout>

#include <iterator>

namespace {

// These are the values held in g_effectMode and sent to the device, not button positions; the
// reverb button is position 1 but mode 4.
constexpr int kEchoEcho = 0;
constexpr int kEchoReverb = 4;

// The high-pass rows hold a frequency code (0 is 20 Hz, 472 is 1001 Hz), the low-pass rows
// (kHz - 4) x 100, 10 Hz steps from 4 to 18 kHz; both go out as 16-bit values. The kHz
// boxes take decimals and have no validator.
const ValueRow::Setting kCutRows[] = {
    {Group::Effect, Item::ReverbHighPass, &g_reverbHighPass, ValueRow::FrequencyCode, 20, 1001, -1, -1, true},
    {Group::Effect, Item::ReverbLowPass, &g_reverbLowPass, ValueRow::KiloHertz, 1, 0, -1, -1, true},
    {Group::Effect, Item::EchoHighPass, &g_echoHighPass, ValueRow::FrequencyCode, 20, 1001, -1, -1, true},
    {Group::Effect, Item::EchoLowPass, &g_echoLowPass, ValueRow::KiloHertz, 1, 0, -1, -1, true},
};
// Only marked for translation here and looked up in retranslate(), so the captions can follow a
// language change at run time. The order is that of the captions array there.
const char *const kCutCaptions[] = {
    QT_TRANSLATE_NOOP("QLabel", "混响低切："),
    QT_TRANSLATE_NOOP("QLabel", "混响高切："),
    QT_TRANSLATE_NOOP("QLabel", "回声低切："),
    QT_TRANSLATE_NOOP("QLabel", "回声高切："),
};
const char *const kModeCaption = QT_TRANSLATE_NOOP("QLabel", "效果模式：");

} // namespace

Effect::Effect(QWidget *parent)
    : ValueRowPage(parent)
    , ui(new Ui::Effect)
{
    ui->setupUi(this);

    // The sub-pages are children of ui->widget, so Qt deletes them with the page and the
    // destructor frees just the form object.
    echoPage = new mode_effect1(ui->widget);
    reverbPage = new mode_effect2(ui->widget);
    stackedLayout = new QStackedLayout(ui->widget);
    stackedLayout->addWidget(echoPage);
    stackedLayout->addWidget(reverbPage);
    stackedLayout->setCurrentWidget(echoPage);

    modeMapper = new QSignalMapper(this);
    modeButtons = ChoiceRow({ui->pushButton_Echo_Echo, ui->pushButton_Echo_Rev});
    // Mapped by hand because ChoiceRow::bind() would send the position, 1 instead of 4, for the
    // reverb button.
    g_mapperBinder.mapClicked(ui->pushButton_Echo_Echo, modeMapper, kEchoEcho);
    g_mapperBinder.mapClicked(ui->pushButton_Echo_Rev, modeMapper, kEchoReverb);
    connect(modeMapper, &QSignalMapper::mappedInt, this, &Effect::button_mode_slot);

    // Pairs widgets with kCutRows by position: reverb high-pass, reverb low-pass, echo high-pass,
    // echo low-pass.
    setRows(kCutRows, {
        {ui->horizontalSlider_1, ui->lineEdit_1},
        {ui->horizontalSlider_2, ui->lineEdit_2},
        {ui->horizontalSlider_3, ui->lineEdit_3},
        {ui->horizontalSlider_4, ui->lineEdit_4},
    });
}

Effect::~Effect()
{
    delete ui;
}

void Effect::showMode(int mode)
{
    // Translates the mode to a button position: 0 to 0, 4 to 1, and other modes to -1, which
    // selects neither.
    modeButtons.showSelected(mode == kEchoEcho ? 0 : mode == kEchoReverb ? 1 : -1);
    if (mode == kEchoEcho)
        stackedLayout->setCurrentWidget(echoPage);
    else if (mode == kEchoReverb)
        stackedLayout->setCurrentWidget(reverbPage);
}

void Effect::button_mode_slot(int num)
{
    // A click on the mode already active sends nothing. If the model holds some other mode, either
    // button goes through.
    if (num == g_effectMode)
        return;
    g_effectMode = num;
    // The shown sub-page is refreshed when the device answers with the mode's parameters.
    showMode(num);
    send(effectModeCommand(g_effectMode));
}

void Effect::loadFromModel()
{
    showMode(g_effectMode);
    // Only the sub-page of the current mode is refreshed; the hidden one keeps its older values
    // until its mode is loaded.
    if (g_effectMode == kEchoEcho)
        echoPage->refreshFromModel();
    else if (g_effectMode == kEchoReverb)
        reverbPage->refreshFromModel();
    ValueRowPage::loadFromModel();
}

void Effect::retranslate()
{
    QLabel *const captions[] = {ui->label_2, ui->label_3, ui->label_4, ui->label_5};
    // Both arrays are read with the same index, so a caption added to one needs its partner in the
    // other.
    for (std::size_t i = 0; i < std::size(captions); ++i)
        captions[i]->setText(QCoreApplication::translate("QLabel", kCutCaptions[i]));
    ui->label->setText(QCoreApplication::translate("QLabel", kModeCaption));
}
