#include "effect.h"
#include "ui_effect.h"

#include "commands.h"
#include "communicationthread.h"
#include "hslider.h"
#include "mapperbinder.h"
#include "mode_effect1.h"
#include "mode_effect2.h"
#include "model.h"
#include "mylineedit.h"
#include "valuecodes.h"

#include <QCoreApplication>
#include <QIntValidator>
#include <QSignalMapper>
#include <QStackedLayout>

#include <cmath>

namespace {

constexpr int kEchoEcho = 0;
constexpr int kEchoReverb = 4;

// High-pass rows hold a frequency code (0 is 20 Hz, 472 is 1001 Hz); low-pass rows hold
// (kHz - 4) * 100, 10 Hz steps from 4 to 18 kHz.
enum class CutUnit { Hz, KHz };

constexpr int kHighPassMinHz = 20;
constexpr int kHighPassMaxHz = 1001;
constexpr int kHighPassMaxCode = 472;
constexpr int kLowPassMax = 1400;

struct CutRow {
    int item;
    int *value;
    CutUnit unit;
    const char *caption;
};

constexpr int kCutRowCount = 4;
const CutRow kCutRows[kCutRowCount] = {
    {Item::ReverbHighPass, &g_reverbHighPass, CutUnit::Hz, QT_TRANSLATE_NOOP("QLabel", "混响低切：")},
    {Item::ReverbLowPass, &g_reverbLowPass, CutUnit::KHz, QT_TRANSLATE_NOOP("QLabel", "混响高切：")},
    {Item::EchoHighPass, &g_echoHighPass, CutUnit::Hz, QT_TRANSLATE_NOOP("QLabel", "回声低切：")},
    {Item::EchoLowPass, &g_echoLowPass, CutUnit::KHz, QT_TRANSLATE_NOOP("QLabel", "回声高切：")},
};
const char *const kModeCaption = QT_TRANSLATE_NOOP("QLabel", "效果模式：");

const QString kHzSuffix = QStringLiteral("Hz");
const QString kKHzSuffix = QStringLiteral("KHz");

int rowMaximum(const CutRow &row)
{
    return row.unit == CutUnit::Hz ? kHighPassMaxCode : kLowPassMax;
}

QString cutText(const CutRow &row, int value)
{
    if (row.unit == CutUnit::Hz)
        return QString::number(freqCodeToHz(value)) + kHzSuffix;
    return QString::number(value / 100.0 + 4, 'g', 6) + kKHzSuffix;
}

// The box's text as the row's value, kept within the slider's range so that nothing
// outside it reaches the model or the device; false for text that is no number.
bool cutValueFromText(const CutRow &row, QString text, int *value)
{
    bool ok = false;
    if (row.unit == CutUnit::Hz) {
        if (text.endsWith(kHzSuffix))
            text.chop(kHzSuffix.size());
        const int hz = text.toInt(&ok);
        if (!ok)
            return false;
        *value = qBound(0, hzToFreqCode(qBound(kHighPassMinHz, hz, kHighPassMaxHz)), kHighPassMaxCode);
        return true;
    }
    if (text.endsWith(kKHzSuffix))
        text.chop(kKHzSuffix.size());
    const double kHz = text.toDouble(&ok);
    if (!ok || !std::isfinite(kHz))
        return false;
    // Truncated toward zero: 4.1 kHz is 9.99... and stores 9.
    *value = int(qBound(0.0, (kHz - 4) * 100, double(kLowPassMax)));
    return true;
}

} // namespace

Effect::Effect(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Effect)
{
    ui->setupUi(this);

    echoPage = new mode_effect1(ui->widget);
    reverbPage = new mode_effect2(ui->widget);
    stackedLayout = new QStackedLayout(ui->widget);
    stackedLayout->addWidget(echoPage);
    stackedLayout->addWidget(reverbPage);
    stackedLayout->setCurrentWidget(echoPage);

    modeMapper = new QSignalMapper(this);
    sliderMapper = new QSignalMapper(this);
    editMapper = new QSignalMapper(this);

    modeButtons = ChoiceRow({ui->pushButton_Echo_Echo, ui->pushButton_Echo_Rev});
    g_mapperBinder.mapClicked(ui->pushButton_Echo_Echo, modeMapper, kEchoEcho);
    g_mapperBinder.mapClicked(ui->pushButton_Echo_Rev, modeMapper, kEchoReverb);
    connect(modeMapper, SIGNAL(mapped(int)), this, SLOT(button_mode_slot(int)));

    // The kHz boxes take decimals and have no validator; their slot checks the text.
    auto *hzValidator = new QIntValidator(kHighPassMinHz, kHighPassMaxHz, this);
    for (int i = 0; i < kCutRowCount; ++i) {
        if (kCutRows[i].unit == CutUnit::Hz)
            lineEditAt(i)->setValidator(hzValidator);
        sliderAt(i)->setRange(0, rowMaximum(kCutRows[i]));
        g_mapperBinder.mapEditingFinished(lineEditAt(i), editMapper, i);
        g_mapperBinder.mapValueChanged(sliderAt(i), sliderMapper, i);
    }
    connect(editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));

    connect(this, SIGNAL(CommunicationWrite(QByteArray, QByteArray)), CommunicationThread::instance(),
            SLOT(Write(QByteArray, QByteArray)));
}

Effect::~Effect()
{
    delete ui;
}

MyLineEdit *Effect::lineEditAt(int index) const
{
    MyLineEdit *const boxes[kCutRowCount] = {ui->lineEdit_1, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4};
    return index >= 0 && index < kCutRowCount ? boxes[index] : nullptr;
}

HSlider *Effect::sliderAt(int index) const
{
    HSlider *const sliders[kCutRowCount] = {ui->horizontalSlider_1, ui->horizontalSlider_2,
                                            ui->horizontalSlider_3, ui->horizontalSlider_4};
    return index >= 0 && index < kCutRowCount ? sliders[index] : nullptr;
}

void Effect::showMode(int mode)
{
    modeButtons.showSelected(mode == kEchoEcho ? 0 : mode == kEchoReverb ? 1 : -1);
    if (mode == kEchoEcho)
        stackedLayout->setCurrentWidget(echoPage);
    else if (mode == kEchoReverb)
        stackedLayout->setCurrentWidget(reverbPage);
}

void Effect::showCut(int row, int value)
{
    lineEditAt(row)->setText(cutText(kCutRows[row], value));
}

void Effect::sendCut(int row)
{
    if (refreshing)
        return;
    const Command command = wordSettingCommand(kCutRows[row].item, float(*kCutRows[row].value));
    emit CommunicationWrite(command.pattern, command.frame);
}

void Effect::button_mode_slot(int num)
{
    if (num == g_effectMode)
        return;
    g_effectMode = num;
    // The shown sub-page is refreshed when the device answers with the mode's parameters.
    showMode(num);
    if (!refreshing) {
        const Command command = effectModeCommand(g_effectMode);
        emit CommunicationWrite(command.pattern, command.frame);
    }
}

void Effect::Edit_slot(int num)
{
    if (num < 0 || num >= kCutRowCount)
        return;
    editing = true;
    const CutRow &row = kCutRows[num];
    int value = 0;
    if (cutValueFromText(row, lineEditAt(num)->text(), &value)) {
        *row.value = value;
        sliderAt(num)->setValue(value); // Slider_slot ignores it while editing
        showCut(num, value);
        sendCut(num);
    } else {
        showCut(num, *row.value); // refused: the box shows the stored value again
    }
    editing = false;
}

void Effect::Slider_slot(int num)
{
    if (editing || num < 0 || num >= kCutRowCount)
        return;
    *kCutRows[num].value = sliderAt(num)->value();
    showCut(num, *kCutRows[num].value);
    sendCut(num);
}

void Effect::refreshFromModel()
{
    refreshing = true;
    showMode(g_effectMode);
    if (g_effectMode == kEchoEcho)
        echoPage->refreshFromModel();
    else if (g_effectMode == kEchoReverb)
        reverbPage->refreshFromModel();
    for (int i = 0; i < kCutRowCount; ++i) {
        int *value = kCutRows[i].value;
        sliderAt(i)->setValue(*value);
        // What the device sent beyond the slider's range is kept as the slider shows it.
        *value = sliderAt(i)->value();
        showCut(i, *value);
    }
    refreshing = false;
}

void Effect::retranslate()
{
    QLabel *const captions[kCutRowCount] = {ui->label_2, ui->label_3, ui->label_4, ui->label_5};
    for (int i = 0; i < kCutRowCount; ++i)
        captions[i]->setText(QCoreApplication::translate("QLabel", kCutRows[i].caption));
    ui->label->setText(QCoreApplication::translate("QLabel", kModeCaption));
}
