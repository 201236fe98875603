/*
 * Ties one channel's EQ curve to its model record, its band table, its own page and the device. A
 * selection report from the curve sets selectedItem, and later value reports are routed by it to a
 * band or to a cut handle. Either route clamps the values, copies them to the widgets under a
 * syncing flag, stores them in the model and sends a command. refreshFromModel runs the opposite
 * way, from the model to the widgets. The channel is the number of pages already counted, so the
 * order of construction decides which page serves which channel.
 */
#include "mainform.h"
#include "ui_mainform.h"

#include "centreout.h"
#include "chartsync.h"
#include "commands.h"
#include "communicationthread.h"
#include "dslider.h"
#include "effect.h"
#include "form1.h"
#include "hslider.h"
#include "microphone.h"
#include "model.h"
#include "music.h"
#include "mylineedit.h"
#include "bandwidgetmap.h"
#include "subwooferout.h"
#include "valuecodes.h"

#include <QStackedLayout>

#include <cmath>

// Read as the new page's channel, then raised. Destroying a page does not lower it, so a page
// built later does not get the old channel back.
int g_mainFormCount = 0;

namespace {

// The device takes EQ bands 0..9.
constexpr int kDeviceBands = 10;

// A cut handle of a curve and the setting it drags.
struct CutHandle {
    int channel;
    int item;        // kLowCutItem or kHighCutItem
    // Points at the model's global, so writing through the table changes the model directly.
    int *code;       // the model's frequency code
    int pageRow;     // row of the channel page's slider and box
    int group;
    int commandItem;
    int maxCode;     // the top of the handle's drag range
};

// The microphone has one handle and the subwoofer two. A channel without an entry here matches
// nothing in cutEdited. Each channel and item pair occurs once.
const CutHandle kCutHandles[] = {
    {MicrophoneChannel, kLowCutItem, &g_micLowCut, Microphone::LowCutRow, Group::Microphone, Item::MicLowCut, 155},
    {SubwooferChannel, kLowCutItem, &g_subLowCut, SubwooferOut::LowCutRow, Group::Subwoofer, Item::SubLowCut, 255},
    {SubwooferChannel, kHighCutItem, &g_subHighCut, SubwooferOut::HighCutRow, Group::Subwoofer, Item::SubHighCut, 255},
};

// Formatted with one decimal and read back, as the table shows it.
float oneDecimal(float value)
{
    // 3.27 becomes the text 3.3 and then the float nearest to 3.3. Both conversions use the C
    // locale, so a decimal comma in the system settings does not matter.
    return QString::number(double(value), 'f', 1).toFloat();
}

// The page's slot leaves the model and the device alone while its flag is set.
template <class Page>
void mirrorCut(Page *page, int row, int code)
{
    // cutEdited passes both candidate pages; the one this channel lacks is null and is skipped.
    if (!page)
        return;
    // Raised before setValue, because the slider emits valueChanged from inside that call.
    page->syncingFromChart = true;
    if (HSlider *slider = page->sliderAt(row))
        slider->setValue(code);
    page->syncingFromChart = false;
    if (MyLineEdit *box = page->lineEditAt(row))
        box->setText(QString::number(freqCodeToHz(code)) + QLatin1String("Hz"));
}

} // namespace

MainForm::MainForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_MainForm)
{
    // Must come first: the containers and the curve used below exist only afterwards. It also
    // connects the on_..._clicked slots by object name, so renaming a button or a slot breaks the
    // link.
    ui->setupUi(this);
    changeLayout = new QStackedLayout(ui->widget_change);
    changeLayout->setContentsMargins(0, 0, 0, 0);
    form1Layout = new QStackedLayout(ui->widget_form1);
    form1Layout->setContentsMargins(0, 0, 0, 0);

    channel = g_mainFormCount;
    Chartview *curve = ui->widget_chart;
    // At most one page pointer is set here; the others stay null, and the null checks elsewhere
    // rely on that.
    switch (channel) {
    case MusicChannel:
        changeLayout->addWidget(music = new Music(ui->widget_change));
        break;
    case MicrophoneChannel:
        changeLayout->addWidget(microphone = new Microphone(ui->widget_change));
        // The same 20..200 Hz as the low-cut row of the microphone page, so the handle and the
        // slider cover one range.
        curve->lowCutMinHz = 20;
        curve->lowCutMaxHz = 200;
        break;
    case EffectChannel:
        changeLayout->addWidget(effect = new Effect(ui->widget_change));
        break;
    case CentreChannel:
        changeLayout->addWidget(centreOut = new CentreOut(ui->widget_change));
        break;
    case SubwooferChannel:
        changeLayout->addWidget(subwooferOut = new SubwooferOut(ui->widget_change));
        curve->lowCutMinHz = 20;
        curve->highCutMinHz = 20;
        curve->lowCutMaxHz = 400;
        curve->highCutMaxHz = 400;
        break;
    default:
        break;
    }
    // A page built beyond the fifth has no channel: no table, no page, no count.
    if (hasChannel()) {
        form1 = new Form1(channel, ui->widget_form1);
        form1Layout->addWidget(form1);
        // Registered by channel. The count rises only here, so it stops at kChannelCount, and a
        // further page reads that value and fails hasChannel.
        g_charts[channel] = curve;
        ++g_mainFormCount;
    }

    connect(curve, &Chartview::valueChange, this, &MainForm::EQ_ValueChange);
    connect(curve, &Chartview::selectChang, this, &MainForm::selectChang);
    connect(this, &MainForm::EQ_ViewSizeChange, curve, &Chartview::sizeChange);
    connect(this, &MainForm::CommunicationWrite, CommunicationThread::instance(), &CommunicationThread::Write);

    // Needs the channel chosen above, as the text depends on that channel's record.
    setModeLabel();
}

MainForm::~MainForm()
{
    // The entry is cleared only while it still points at this curve, so another curve registered
    // there is kept. This has to precede delete ui, which frees the struct the pointer is read
    // from. The widgets themselves are children of the page and go with it.
    if (hasChannel() && g_charts[channel] == ui->widget_chart)
        g_charts[channel] = nullptr;
    delete ui;
}

bool MainForm::hasChannel() const
{
    return channel >= 0 && channel < kChannelCount;
}

Chartview *MainForm::chart() const
{
    return ui->widget_chart;
}

QWidget *MainForm::channelPage() const
{
    // At most one pointer is non-null, so the order of the list does not affect the result.
    for (QWidget *page : {static_cast<QWidget *>(music), static_cast<QWidget *>(microphone),
                          static_cast<QWidget *>(effect), static_cast<QWidget *>(centreOut),
                          static_cast<QWidget *>(subwooferOut)}) {
        if (page)
            return page;
    }
    return nullptr;
}

void MainForm::send(const Command &command)
{
    // A command with an empty frame has nothing to transmit and is dropped.
    if (!command.frame.isEmpty())
        emit CommunicationWrite(command.pattern, command.frame);
}

// ---- curve edits --------------------------------------------------------------------------

void MainForm::selectChang(int num)
{
    selectedItem = num;
    // Cut handles have no gain slider in the table, and -1 means nothing is selected, so these
    // only update selectedItem.
    if (form1 && num != -1 && num != kLowCutItem && num != kHighCutItem)
        form1->focusGainSlider(num);
}

// The item is the one the last press picked, not the band field of the report.
void MainForm::EQ_ValueChange(GEQ_Param Param)
{
    if (!hasChannel())
        return;
    // A report that arrives while nothing is selected matches neither branch and is ignored.
    if (selectedItem >= 0 && selectedItem < kDeviceBands)
        bandEdited(selectedItem, Param);
    else if (selectedItem == kLowCutItem || selectedItem == kHighCutItem)
        cutEdited(selectedItem, Param);
}

void MainForm::bandEdited(int band, const GEQ_Param &param)
{
    // Only the channel's own bands exist on the device.
    if (!form1 || band >= form1->bands())
        return;
    // The curve's wheel may overshoot +-12 dB a little; the device takes no more.
    const int hz = qBound(20, int(param.freqHz), 20000);
    // The gain is kept in whole tenths of a dB: 3.27 dB becomes 3.3 and then 33. The outer round
    // removes the float error of the multiplication.
    const float tenths = std::round(oneDecimal(qBound(-12.0f, param.gainDb, 12.0f)) * 10.0f);
    const float q = oneDecimal(qBound(0.3f, param.q, 15.0f));

    // Covers the box and slider updates below, so the table can tell them from the user's own
    // edits.
    form1->syncingFromChart = true;
    if (MyLineEdit *box = g_bandWidgets.freqEdit(band, form1->ui))
        box->setText(QString::number(double(hz), 'g', 6) + QLatin1String("Hz"));
    if (MyLineEdit *box = g_bandWidgets.qEdit(band, form1->ui))
        box->setText(QString::number(double(q), 'g', 6));
    if (MyLineEdit *box = g_bandWidgets.gainEdit(band, form1->ui))
        box->setText(QString::number(double(tenths / 10.0f), 'f', 1) + QLatin1String("dB"));
    // The slider has steps of 0.2 dB: -120 tenths is position 0, 0 is 60 and 120 is 120. Odd
    // tenths fall between steps, so 33 gives 76.5 and is cut to 76, which stands for 32.
    if (DSlider *slider = g_bandWidgets.gainSlider(band, form1->ui))
        slider->setValue(int((tenths + 120.0f) / 2.0f));
    form1->syncingFromChart = false;

    // Stored after the mirror: the moving slider stores its own, even tenths.
    EqChannel &record = g_eqChannels[channel];
    // The record holds the clamped and rounded values, the same ones that go to the device, with
    // the gain in tenths and not in dB.
    record.freqHz[band] = float(hz);
    record.gain[band] = tenths;
    record.q[band] = q;
    send(eqBandCommand(channel, band, q, tenths, hz));
}

void MainForm::cutEdited(int item, const GEQ_Param &param)
{
    for (const CutHandle &handle : kCutHandles) {
        if (handle.channel != channel || handle.item != item)
            continue;
        // The curve reports Hz, while the model, the slider and the device work with codes. The
        // clamp keeps the code inside the handle's own range.
        const int code = qBound(0, hzToFreqCode(param.freqHz), handle.maxCode);
        *handle.code = code;
        mirrorCut(microphone, handle.pageRow, code);
        mirrorCut(subwooferOut, handle.pageRow, code);
        send(settingCommand(handle.group, handle.commandItem, float(code)));
    }
}

// ---- buttons ------------------------------------------------------------------------------

// EQ reset: the device resets the channel itself; the page follows with the defaults.
void MainForm::on_pushButton_clicked()
{
    if (!hasChannel())
        return;
    send(eqResetCommand(channel));
    // The model must be reset before the refresh, which reads the new values from it.
    resetEqChannel(channel);
    refreshFromModel();
}

// EQ bypass toggles.
void MainForm::on_pushButton_2_clicked()
{
    if (!hasChannel())
        return;
    EqChannel &record = g_eqChannels[channel];
    // Any stored value other than kOn counts as off, so the first press then turns bypass on.
    record.bypass = record.bypass == kOn ? kOff : kOn;
    chart()->setBypass(record.bypass == kOn);
    send(eqBypassCommand(channel, record.bypass));
}

// ---- refresh and texts --------------------------------------------------------------------

void MainForm::refreshFromModel()
{
    if (!hasChannel() || !form1)
        return;
    Chartview *curve = chart();
    form1->refreshFromModel();
    loadChart(channel);

    // A zero parametric field means graphic mode, which the table knows as mode 2; parametric is
    // mode 1. Curve and table are switched together.
    const bool graphic = g_eqChannels[channel].parametric == 0;
    curve->graphicMode = graphic;
    form1->setEqMode(graphic ? 2 : 1);

    // The first three channels share one branch because they have no cut handles; the null checks
    // pick the page that exists.
    switch (channel) {
    case MusicChannel:
    case EffectChannel:
    case CentreChannel:
        if (music)
            music->refreshFromModel();
        if (effect)
            effect->refreshFromModel();
        if (centreOut)
            centreOut->refreshFromModel();
        curve->setHighCutType(0);
        curve->setLowCutType(0);
        curve->setCutSelectable(false, false);
        curve->setLowCutVisible(false);
        curve->setHighCutVisible(false);
        break;
    case MicrophoneChannel:
        // No null check is needed: the constructor builds this page whenever the channel is
        // MicrophoneChannel. The same holds for the subwoofer below.
        microphone->refreshFromModel();
        curve->setHighCutType(0);
        curve->setLowCutType(6);
        curve->setCutSelectable(true, false);
        curve->setLowCutVisible(true);
        curve->setHighCutVisible(false);
        break;
    case SubwooferChannel:
        curve->setHighCutType(6);
        curve->setLowCutType(6);
        // Set ahead of the page refresh, so whatever cut frequencies that refresh puts on the
        // curve replace these.
        curve->setCutFrequency(0, 30);
        curve->setCutFrequency(1, 400);
        subwooferOut->refreshFromModel();
        break;
    }
    setModeLabel();
    // Comes last, when the curve has its data, mode and cut settings.
    curve->setPaintEnabled(true);
}

void MainForm::setModeLabel()
{
    // hasChannel is tested first so that a page without a channel does not index past the records;
    // it shows the graphic text.
    const bool parametric = hasChannel() && g_eqChannels[channel].parametric != 0;
    ui->label->setText(QCoreApplication::translate("QLabel", parametric ? "参量" : "图示"));
}

void MainForm::retranslate()
{
    // The source texts are lookup keys in the context "QLabel". Changing a text or the context
    // here loses its translation.
    ui->pushButton->setText(QCoreApplication::translate("QLabel", "EQ-复位"));
    ui->pushButton_2->setText(QCoreApplication::translate("QLabel", "EQ-直通"));
    if (form1)
        form1->retranslate();
    setModeLabel();
    if (music)
        music->retranslate();
    if (microphone)
        microphone->retranslate();
    if (effect)
        effect->retranslate();
    if (centreOut)
        centreOut->retranslate();
    if (subwooferOut)
        subwooferOut->retranslate();
}
