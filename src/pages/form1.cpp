#include "form1.h"
#include "ui_form1.h"

#include "bandwidgetmap.h"
#include "chartsync.h"
#include "chartview.h"
#include "commands.h"
#include "communicationthread.h"
#include "dslider.h"
#include "model.h"
#include "mylineedit.h"
#include "stylesheets.h"
#include "trace.h"
#include "valuecodes.h"

#include <QScopedValueRollback>
#include <QSignalMapper>

#include <cmath>

namespace {

// ---- the three value rows ------------------------------------------------------------

using BandField = float (EqChannel::*)[kMaxBands];

// What a frequency, Q or gain column differs by: where the value lives, its limits, how it
// is typed, stepped and shown. Values are in the model's units (Hz, plain Q, tenths of dB).
struct BandValueRow {
    BandField field;
    float min;
    float max;
    const char *unit;          // dropped from typed text in any case, shown after the value
    float perShown;            // model units per shown unit (tenths per dB)
    bool wholeNumber;          // typed text must be an integer (else it reads as 0)
    char editFormat;           // format of a stepped value, and of every gain the page writes
    int editPrecision;
    char storedFormat;         // format of a value loaded from the model, or typed (as stored)
    int storedPrecision;
    float (*stepped)(float value, int direction); // a wheel notch or Up/Down key
    int stepDecimals;          // a stepped value is rounded to this many decimals; -1 not
    void (*toChart)(int band, float value, int channel);
};

// One step along the device's frequency grid.
float nextGridHz(float hz, int direction)
{
    return float(freqCodeToHz(hzToFreqCode(int(hz)) + direction));
}

float nextQ(float q, int direction)
{
    return q + 0.1f * float(direction);
}

// The wheel over a gain box does not step: it applies the stored gain again.
float sameGain(float tenths, int)
{
    return tenths;
}

void frequencyToChart(int band, float hz, int channel)
{
    setChartBandFrequency(band, int(hz), channel, true);
}

void qToChart(int band, float q, int channel)
{
    setChartBandQ(band, q, channel, true);
}

void gainToChart(int band, float tenths, int channel)
{
    setChartBandGain(band, tenths / 10.0f, channel, true);
}

const BandValueRow kValueRows[] = {
    {&EqChannel::freqHz, 20.0f, 20000.0f, "Hz", 1.0f, true, 'g', 6, 'g', 6, nextGridHz, -1, frequencyToChart},
    {&EqChannel::q, 0.3f, 15.0f, "", 1.0f, false, 'f', 1, 'g', 6, nextQ, 1, qToChart},
    {&EqChannel::gain, -120.0f, 120.0f, "dB", 10.0f, false, 'f', 1, 'f', 1, sameGain, -1, gainToChart},
};

const BandValueRow &valueRow(Form1::Row row)
{
    Q_ASSERT(row >= Form1::FreqRow && row <= Form1::GainRow);
    return kValueRows[row];
}

// NaN comes out as the minimum, so every clamped value is finite.
float clamped(const BandValueRow &desc, float value)
{
    return qBound(desc.min, value, desc.max);
}

QString shown(const BandValueRow &desc, float value, char format, int precision)
{
    return QString::number(double(value / desc.perShown), format, precision) + QLatin1String(desc.unit);
}

// A row's boxes at their widest: its limits, stepped or loaded.
QStringList limitTexts(const BandValueRow &desc)
{
    QStringList texts;
    for (float value : {desc.min, desc.max})
        texts << shown(desc, value, desc.editFormat, desc.editPrecision)
              << shown(desc, value, desc.storedFormat, desc.storedPrecision);
    return texts;
}

float roundedTo(float value, int decimals)
{
    return decimals < 0 ? value : QString::number(double(value), 'f', decimals).toFloat();
}

// The typed text in model units; what does not read as a finite number ("nan", "inf")
// reads as 0.
float readTyped(const BandValueRow &desc, QString text)
{
    const QString unit = QLatin1String(desc.unit);
    if (!unit.isEmpty() && text.endsWith(unit, Qt::CaseInsensitive))
        text.chop(unit.size());
    bool ok = false;
    if (desc.wholeNumber) {
        const qlonglong whole = text.toLongLong(&ok);
        return ok ? float(qBound<qlonglong>(-1000000, whole, 1000000)) : 0.0f;
    }
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return 0.0f;
    const double value = number * double(desc.perShown);
    // Tenths of a decibel are whole: one decimal of dB, rounded half away from zero.
    return desc.perShown != 1.0f ? float(std::round(qBound(-1e6, value, 1e6))) : float(qBound(-1e6, value, 1e6));
}

int sliderValueOf(float tenths)
{
    return int((qBound(-120.0f, tenths, 120.0f) + 120.0f) * 0.5f);
}

// ---- the signal mappers ---------------------------------------------------------------

enum class Signal {
    EditingFinished, ValueChanged, InSelected, OutSelected, WheelTo, WheelDown,
    KeyTo, KeyDown, PgUp, PgDn, Home, End, Left, Right,
};

void bind(MapperBinder &binder, Signal signal, QWidget *widget, QSignalMapper *mapper, int band)
{
    auto *box = qobject_cast<MyLineEdit *>(widget);
    auto *slider = qobject_cast<DSlider *>(widget);
    switch (signal) {
    case Signal::EditingFinished: binder.mapEditingFinished(box, mapper, band); break;
    case Signal::ValueChanged: binder.mapValueChanged(slider, mapper, band); break;
    case Signal::InSelected:
        if (box)
            binder.mapInSelected(box, mapper, band);
        else
            binder.mapInSelected(slider, mapper, band);
        break;
    case Signal::OutSelected:
        if (box)
            binder.mapOutSelected(box, mapper, band);
        else
            binder.mapOutSelected(slider, mapper, band);
        break;
    case Signal::WheelTo: binder.mapIswheelTo(box, mapper, band); break;
    case Signal::WheelDown: binder.mapIswheelDown(box, mapper, band); break;
    case Signal::KeyTo: binder.mapKeyPressTo(box, mapper, band); break;
    case Signal::KeyDown: binder.mapKeyPressDown(box, mapper, band); break;
    case Signal::PgUp: binder.mapKeyPressPgUp(box, mapper, band); break;
    case Signal::PgDn: binder.mapKeyPressPgDn(box, mapper, band); break;
    case Signal::Home: binder.mapKeyPressHome(box, mapper, band); break;
    case Signal::End: binder.mapKeyPressEnd(box, mapper, band); break;
    case Signal::Left:
        if (box)
            binder.mapKeyPressLeft(box, mapper, band);
        else
            binder.mapKeyPressLeft(slider, mapper, band);
        break;
    case Signal::Right:
        if (box)
            binder.mapKeyPressRight(box, mapper, band);
        else
            binder.mapKeyPressRight(slider, mapper, band);
        break;
    }
}

// ---- the looks --------------------------------------------------------------------------

const char kDisabledEditRule[] =
    "QLineEdit:!enabled{background-color: rgb(235,235,235);border:2px solid rgb(190,190,190);border-radius:4px;color: rgb(80, 80, 80);}";

QString sliderRules(const char *handleImage)
{
    return QStringLiteral(
               "QSlider{border-color: #cbcbcb;}"
               "QSlider::groove:vertical{background: #cbcbcb;width: 12px;border-radius: 1px;padding-left:-4px;padding-right:-4px;padding-top:1px;padding-bottom:1px;}"
               "QSlider::sub-page:vertical{background: #cbcbcb;border-radius: 2px;}"
               "QSlider::add-page:vertical{background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #439cf4, stop:1 #439cf4);"
               "background: qlineargradient(x1:0, y1:0.2, x2:1, y2:1, stop:0 #439cf4, stop:1 #439cf4);width: 10px;border-radius: 2px;}"
               "QSlider::handle:vertical{border-image: url(%1);margin: -2px -7px -2px -7px;height: 11px;}"
               "QSlider::handle:vertical:hover{border-image: url(:/Image/img/true.png);margin: -2px -7px -2px -7px;height: 12px;}"
               "QSlider::handle:vertical:pressed{border-image: url(:/Image/img/true.png);margin: -2px -7px -2px -7px;height: 12px;}"
               "QSlider::handle:vertical:focus{border-image: url(:/Image/img/true.png);margin: -2px -7px -2px -7px;height: 12px;}")
        .arg(QLatin1String(handleImage));
}

} // namespace

Form1::Form1(int channel, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_Form1)
{
    ui->setupUi(this);

    this->channel = channel;
    settingSlider = false;
    settingGainText = false;
    syncingFromChart = false;
    selectedBand = -1;
    if (channel >= 0 && channel < kChannelCount)
        bandCount = qBound(0, int(g_eqChannels[channel].bandCount), kMaxBands);

    for (QSignalMapper *&mapper : mappers)
        mapper = new QSignalMapper(this);
    editStyle = QStringLiteral(
                    "QLineEdit{background-color: rgb(235,235,235);border:2px solid rgb(100,149,237);border-radius:4px;color: rgb(50, 50, 50);} "
                    "QLineEdit:hover{background-color: rgb(245,245,245);border:2px solid rgb(100,149,237);border-radius:4px;} ")
                + QLatin1String(kDisabledEditRule);
    editSelectedStyle = QStringLiteral(
                            "QLineEdit{background-color: rgb(189,224,255);border:2px solid rgb(100,149,237);border-radius:4px;color: rgb(50, 50, 50);} ")
                        + QLatin1String(kDisabledEditRule);
    lockedEditStyle = QStringLiteral(
        "QLineEdit{background-color: rgb(235,235,235);border:2px solid rgb(190,190,190);border-radius:4px;color: rgb(80, 80, 80);}");
    placeholderStyle = QStringLiteral(
        "QLineEdit{background-color: rgb(70,70,70);border:2px solid rgb(70,70,70);border-radius:4px;color: rgb(70,70,70);}");
    labelStyle = QStringLiteral("color: rgb(255,255,255);");
    labelSelectedStyle = QStringLiteral("color: rgb(236,36,36);");
    sliderStyle = sliderRules(":/Image/img/false.png");
    sliderSelectedStyle = sliderRules(":/Image/img/true.png");

    // The columns past the band count stay hidden while the table lives, so they take no
    // look: a style sheet of its own makes each of their widgets cost a parse and a polish
    // when the window is shown, most of the table's widgets in a table of 3 or 7 bands.
    for (int band = 0; band < kMaxBands; ++band) {
        DSlider *slider = g_bandWidgets.gainSlider(band, ui);
        if (band < bandCount) {
            for (int row = FreqRow; row <= GainRow; ++row) {
                auto *box = static_cast<MyLineEdit *>(widgetAt(Row(row), band));
                box->setStyleSheet(editStyle);
                box->setWidestTexts(limitTexts(valueRow(Row(row))));
            }
            slider->setStyleSheet(sliderStyle);
        }
        slider->setStep(1);
    }
    wireRows();

    connect(this, &Form1::CommunicationWrite, CommunicationThread::instance(), &CommunicationThread::Write);

    setUpColumns();
    refreshing = false;
}

Form1::~Form1()
{
    // The children go after this object's own part: a box that loses its focus then must
    // not reach a slot of it.
    for (QSignalMapper *mapper : mappers)
        mapper->disconnect(this);
    delete ui;
}

// One mapper for each row that sends a signal, all 31 bands in it, reaching the row's slot.
void Form1::wireRows()
{
    using Slot = void (Form1::*)(int);
    struct Wiring {
        Signal signal;
        Slot rowSlots[SliderRow + 1]; // by row; none where the row does not send the signal
    };
    static const Wiring kWirings[] = {
        {Signal::EditingFinished, {&Form1::LineEdit_Freq_slot, &Form1::LineEdit_QValue_slot, &Form1::LineEdit_Gain_slot, nullptr}},
        {Signal::ValueChanged, {nullptr, nullptr, nullptr, &Form1::LineSlider_Gain_slot}},
        {Signal::InSelected, {&Form1::IsChart_SelectedFocus_slot, &Form1::IsChart_SelectedFocus_slot,
                              &Form1::IsChart_SelectedFocus_slot, &Form1::IsChart_SelectedFocus_slot}},
        {Signal::OutSelected, {&Form1::IsChart_LeaveFocus_slot, &Form1::IsChart_LeaveFocus_slot,
                               &Form1::IsChart_LeaveFocus_slot, &Form1::IsChart_LeaveFocus_slot}},
        {Signal::WheelTo, {&Form1::LineEdit_Freq_To_slot, &Form1::LineEdit_QValue_To_slot, &Form1::LineEdit_Gain_To_slot, nullptr}},
        {Signal::WheelDown, {&Form1::LineEdit_Freq_Down_slot, &Form1::LineEdit_QValue_Down_slot,
                             &Form1::LineEdit_Gain_Down_slot, nullptr}},
        {Signal::KeyTo, {&Form1::LineEdit_Freq_PressTo_slot, &Form1::LineEdit_QValue_PressTo_slot,
                         &Form1::LineEdit_Gain_PressTo_slot, nullptr}},
        {Signal::KeyDown, {&Form1::LineEdit_Freq_PressDown_slot, &Form1::LineEdit_QValue_PressDown_slot,
                           &Form1::LineEdit_Gain_PressDown_slot, nullptr}},
        {Signal::PgUp, {&Form1::LineEdit_Freq_PressPgUp_slot, &Form1::LineEdit_QValue_PressPgUp_slot,
                        &Form1::LineEdit_Gain_PressPgUp_slot, nullptr}},
        {Signal::PgDn, {&Form1::LineEdit_Freq_PressPgDn_slot, &Form1::LineEdit_QValue_PressPgDn_slot,
                        &Form1::LineEdit_Gain_PressPgDn_slot, nullptr}},
        {Signal::Home, {&Form1::LineEdit_Freq_PressHome_slot, &Form1::LineEdit_QValue_PressHome_slot,
                        &Form1::LineEdit_Gain_PressHome_slot, nullptr}},
        {Signal::End, {&Form1::LineEdit_Freq_PressEnd_slot, &Form1::LineEdit_QValue_PressEnd_slot,
                       &Form1::LineEdit_Gain_PressEnd_slot, nullptr}},
        {Signal::Left, {&Form1::LineEdit_Freq_PressLeft_slot, &Form1::LineEdit_QValue_PressLeft_slot,
                        &Form1::LineEdit_Gain_PressLeft_slot, &Form1::LineSlider_Gain_PressLeft_slot}},
        {Signal::Right, {&Form1::LineEdit_Freq_PressRight_slot, &Form1::LineEdit_QValue_PressRight_slot,
                         &Form1::LineEdit_Gain_PressRight_slot, &Form1::LineSlider_Gain_PressRight_slot}},
    };

    int mapper = 0;
    for (const Wiring &wiring : kWirings) {
        for (int row = FreqRow; row <= SliderRow; ++row) {
            if (!wiring.rowSlots[row])
                continue;
            for (int band = 0; band < kMaxBands; ++band)
                bind(mapperBinder, wiring.signal, widgetAt(Row(row), band), mappers[mapper], band);
            connect(mappers[mapper++], &QSignalMapper::mappedInt, this, wiring.rowSlots[row]);
        }
    }
    Q_ASSERT(mapper == kMapperCount);
}

QWidget *Form1::widgetAt(Row row, int band) const
{
    switch (row) {
    case FreqRow: return g_bandWidgets.freqEdit(band, ui);
    case QRow: return g_bandWidgets.qEdit(band, ui);
    case GainRow: return g_bandWidgets.gainEdit(band, ui);
    case SliderRow: return g_bandWidgets.gainSlider(band, ui);
    }
    return nullptr;
}

// Columns past the band count go; frequency boxes up to the tenth column stay as dark,
// disabled placeholders so that short tables keep the width of a ten-band one.
void Form1::setUpColumns()
{
    constexpr int kPlaceholderColumns = 10;
    const int last = kMaxBands - 1;
    g_bandWidgets.setLabelsVisible(bandCount, last, ui, false);
    g_bandWidgets.setFreqEditsVisible(qMax(bandCount, kPlaceholderColumns), last, ui, false);
    g_bandWidgets.setQEditsVisible(bandCount, last, ui, false);
    g_bandWidgets.setGainEditsVisible(bandCount, last, ui, false);
    g_bandWidgets.setGainSlidersVisible(bandCount, last, ui, false);
    for (int band = bandCount; band < kPlaceholderColumns; ++band) {
        if (MyLineEdit *box = g_bandWidgets.freqEdit(band, ui)) {
            box->setEnabled(false);
            box->setStyleSheet(placeholderStyle);
            box->setWidestTexts(limitTexts(valueRow(FreqRow))); // as wide as a band's, at any size
        }
    }
}

void Form1::setEqMode(int mode)
{
    if (mode != 1 && mode != 2)
        return;
    const bool parametric = mode == 1;
    // Locking a focused box moves the focus along the chain, and every box it leaves
    // reports its edit finished; that is no user's edit, so nothing is stored or sent.
    const QScopedValueRollback<bool> guard(switchingMode, true);
    for (int band = 0; band < bandCount; ++band) {
        for (Row row : {FreqRow, QRow}) {
            if (QWidget *box = widgetAt(row, band)) {
                box->setEnabled(parametric);
                setStyleSheetIfChanged(box, parametric ? editStyle : lockedEditStyle);
            }
        }
    }
}

void Form1::refreshFromModel()
{
    const float effectGain = g_eqChannels[EffectChannel].gain[0];
    AMP_TRACE() << "Eq更新值：" << effectGain << QString::number(double(effectGain), 'f', 1)
                << (effectGain + 12) * 10 * 0.5;
    if (channel < 0 || channel >= kChannelCount)
        return;
    refreshing = true;
    const EqChannel &record = g_eqChannels[channel];
    for (int band = 0; band < kMaxBands; ++band) {
        for (Row row : {FreqRow, QRow, GainRow}) {
            const BandValueRow &desc = valueRow(row);
            if (auto *box = qobject_cast<MyLineEdit *>(widgetAt(row, band)))
                box->setText(shown(desc, (record.*desc.field)[band], desc.storedFormat, desc.storedPrecision));
        }
        if (DSlider *slider = g_bandWidgets.gainSlider(band, ui))
            slider->setValue(sliderValueOf(record.gain[band]));
    }
    refreshing = false;
}

void Form1::retranslate()
{
    ui->label->setText(QCoreApplication::translate("QLabel", "标号"));
    ui->label_2->setText(QCoreApplication::translate("QLabel", "频率："));
    ui->label_3->setText(QCoreApplication::translate("QLabel", "Q值："));
    ui->label_4->setText(QCoreApplication::translate("QLabel", "增益："));
}

void Form1::focusGainSlider(int band)
{
    if (DSlider *slider = g_bandWidgets.gainSlider(band, ui))
        slider->setFocus(Qt::OtherFocusReason);
}

// ---- value edits ------------------------------------------------------------------------

// Every change of a band ends here: the band as the record holds it goes to the device,
// kept inside the ranges the device takes whatever the record was loaded with.
void Form1::sendBand(int band)
{
    if (refreshing || syncingFromChart || !isBand(band))
        return;
    const EqChannel &record = g_eqChannels[channel];
    const float q = clamped(valueRow(QRow), record.q[band]);
    const float tenths = clamped(valueRow(GainRow), record.gain[band]);
    const int hz = int(clamped(valueRow(FreqRow), record.freqHz[band]));
    const Command command = eqBandCommand(channel, band, q, tenths, hz);
    if (!command.frame.isEmpty())
        emit CommunicationWrite(command.pattern, command.frame);
}

void Form1::typedValue(Row row, int band)
{
    auto *box = qobject_cast<MyLineEdit *>(widgetAt(row, band));
    if (switchingMode || !isBand(band) || !box)
        return;
    const BandValueRow &desc = valueRow(row);
    if (row == GainRow)
        AMP_TRACE() << "Eq键入1：" << box->text();
    const float value = clamped(desc, readTyped(desc, box->text()));
    if (row == GainRow) {
        AMP_TRACE() << "Eq键入2：" << value;
        applyGain(band, value);
        return;
    }
    desc.toChart(band, value, channel);
    (g_eqChannels[channel].*desc.field)[band] = value;
    // The box shows what was stored, a clamped Q as well.
    box->setText(shown(desc, value, desc.storedFormat, desc.storedPrecision));
    sendBand(band);
}

void Form1::stepValue(Row row, int band, int direction)
{
    auto *box = qobject_cast<MyLineEdit *>(widgetAt(row, band));
    if (!isBand(band) || !box || !box->hasFocus())
        return;
    const BandValueRow &desc = valueRow(row);
    float &stored = (g_eqChannels[channel].*desc.field)[band];
    const float value = roundedTo(clamped(desc, desc.stepped(clamped(desc, stored), direction)), desc.stepDecimals);
    if (row == GainRow) {
        applyGain(band, value);
        return;
    }
    desc.toChart(band, value, channel);
    box->setText(shown(desc, value, desc.editFormat, desc.editPrecision));
    stored = value;
    sendBand(band);
}

// A gain from the box (typed or applied again): the slider follows without acting on its
// move as a user's, then the curve, the model and the box.
void Form1::applyGain(int band, float tenths)
{
    if (settingGainText || syncingFromChart)
        return;
    const BandValueRow &desc = valueRow(GainRow);
    if (DSlider *slider = g_bandWidgets.gainSlider(band, ui)) {
        settingSlider = true;
        slider->setValue(sliderValueOf(tenths));
        settingSlider = false;
    }
    desc.toChart(band, tenths, channel);
    g_eqChannels[channel].gain[band] = tenths;
    if (auto *box = qobject_cast<MyLineEdit *>(widgetAt(GainRow, band)))
        box->setText(shown(desc, tenths, desc.editFormat, desc.editPrecision));
    sendBand(band);
}

void Form1::LineEdit_Freq_slot(int num) { typedValue(FreqRow, num); }
void Form1::LineEdit_QValue_slot(int num) { typedValue(QRow, num); }
void Form1::LineEdit_Gain_slot(int num) { typedValue(GainRow, num); }

void Form1::LineSlider_Gain_slot(int num)
{
    DSlider *slider = g_bandWidgets.gainSlider(num, ui);
    if (refreshing || !isBand(num) || !slider)
        return;
    const int tenths = slider->value() * 2 - 120;
    g_eqChannels[channel].gain[num] = float(tenths);
    if (settingSlider || syncingFromChart)
        return;
    AMP_TRACE() << "Eq增益1：" << slider->value() << tenths << g_eqChannels[channel].gain[num] << channel << num;
    const BandValueRow &desc = valueRow(GainRow);
    if (auto *box = qobject_cast<MyLineEdit *>(widgetAt(GainRow, num))) {
        settingGainText = true;
        box->setText(shown(desc, float(tenths), desc.editFormat, desc.editPrecision));
        settingGainText = false;
    }
    desc.toChart(num, float(tenths), channel);
    sendBand(num);
}

void Form1::LineButton_Pass_slot(int) {}

void Form1::LineEdit_Freq_To_slot(int num) { stepValue(FreqRow, num, +1); }
void Form1::LineEdit_QValue_To_slot(int num) { stepValue(QRow, num, +1); }
void Form1::LineEdit_Gain_To_slot(int num) { stepValue(GainRow, num, +1); }
void Form1::LineEdit_Freq_Down_slot(int num) { stepValue(FreqRow, num, -1); }
void Form1::LineEdit_QValue_Down_slot(int num) { stepValue(QRow, num, -1); }
void Form1::LineEdit_Gain_Down_slot(int num) { stepValue(GainRow, num, -1); }
void Form1::LineEdit_Freq_PressTo_slot(int num) { LineEdit_Freq_To_slot(num); }
void Form1::LineEdit_QValue_PressTo_slot(int num) { LineEdit_QValue_To_slot(num); }
void Form1::LineEdit_Gain_PressTo_slot(int num) { LineEdit_Gain_To_slot(num); }
void Form1::LineEdit_Freq_PressDown_slot(int num) { LineEdit_Freq_Down_slot(num); }
void Form1::LineEdit_QValue_PressDown_slot(int num) { LineEdit_QValue_Down_slot(num); }
void Form1::LineEdit_Gain_PressDown_slot(int num) { LineEdit_Gain_Down_slot(num); }

// ---- navigation -------------------------------------------------------------------------

// A direct move; a disabled target (a locked frequency or Q box) leaves the focus alone.
void Form1::focusBand(Row row, int band)
{
    QWidget *target = widgetAt(row, band);
    if (isBand(band) && target && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

// Page Up and Page Down go round the band's three boxes.
void Form1::pageRow(Row row, int band, int rowsDown)
{
    constexpr int kBoxRows = GainRow + 1;
    focusBand(Row((row + rowsDown + kBoxRows) % kBoxRows), band);
}

void Form1::jumpTo(Row row, int band, int target)
{
    if (isBand(band) && band != target)
        focusBand(row, target);
}

// Left and Right follow the focus chain inside the shown bands and wrap at both ends.
void Form1::walk(Row row, int band, bool next)
{
    if (!isBand(band))
        return;
    const int end = next ? bandCount - 1 : 0;
    if (band == end)
        focusBand(row, next ? 0 : bandCount - 1);
    else
        focusNextPrevChild(next);
}

void Form1::LineEdit_Freq_PressPgUp_slot(int num) { pageRow(FreqRow, num, -1); }
void Form1::LineEdit_QValue_PressPgUp_slot(int num) { pageRow(QRow, num, -1); }
void Form1::LineEdit_Gain_PressPgUp_slot(int num) { pageRow(GainRow, num, -1); }
void Form1::LineEdit_Freq_PressPgDn_slot(int num) { pageRow(FreqRow, num, +1); }
void Form1::LineEdit_QValue_PressPgDn_slot(int num) { pageRow(QRow, num, +1); }
void Form1::LineEdit_Gain_PressPgDn_slot(int num) { pageRow(GainRow, num, +1); }
void Form1::LineEdit_Freq_PressHome_slot(int num) { jumpTo(FreqRow, num, 0); }
void Form1::LineEdit_QValue_PressHome_slot(int num) { jumpTo(QRow, num, 0); }
void Form1::LineEdit_Gain_PressHome_slot(int num) { jumpTo(GainRow, num, 0); }
void Form1::LineEdit_Freq_PressEnd_slot(int num) { jumpTo(FreqRow, num, bandCount - 1); }
void Form1::LineEdit_QValue_PressEnd_slot(int num) { jumpTo(QRow, num, bandCount - 1); }
void Form1::LineEdit_Gain_PressEnd_slot(int num) { jumpTo(GainRow, num, bandCount - 1); }
void Form1::LineEdit_Freq_PressLeft_slot(int num) { walk(FreqRow, num, false); }
void Form1::LineEdit_QValue_PressLeft_slot(int num) { walk(QRow, num, false); }
void Form1::LineEdit_Gain_PressLeft_slot(int num) { walk(GainRow, num, false); }
void Form1::LineEdit_Freq_PressRight_slot(int num) { walk(FreqRow, num, true); }
void Form1::LineEdit_QValue_PressRight_slot(int num) { walk(QRow, num, true); }
void Form1::LineEdit_Gain_PressRight_slot(int num) { walk(GainRow, num, true); }
void Form1::LineSlider_Gain_PressLeft_slot(int num) { walk(SliderRow, num, false); }
void Form1::LineSlider_Gain_PressRight_slot(int num) { walk(SliderRow, num, true); }

// ---- focus and selection ----------------------------------------------------------------

void Form1::setBandLook(int band, bool selected)
{
    for (Row row : {FreqRow, QRow, GainRow}) {
        if (QWidget *box = widgetAt(row, band))
            box->setStyleSheet(selected ? editSelectedStyle : editStyle);
    }
    if (QLabel *label = g_bandWidgets.label(band, ui))
        label->setStyleSheet(selected ? labelSelectedStyle : labelStyle);
    if (QWidget *slider = widgetAt(SliderRow, band))
        slider->setStyleSheet(selected ? sliderSelectedStyle : sliderStyle);
}

void Form1::IsChart_SelectedFocus_slot(int num)
{
    if (!isBand(num))
        return;
    if (selectedBand != -1)
        setBandLook(selectedBand, false);
    if (Chartview *chart = channel >= 0 && channel < kChannelCount ? g_charts[channel] : nullptr)
        chart->selectBand(num);
    setBandLook(num, true);
    selectedBand = num;
}

void Form1::IsChart_LeaveFocus_slot(int num)
{
    if (!isBand(num))
        return;
    if (Chartview *chart = channel >= 0 && channel < kChannelCount ? g_charts[channel] : nullptr)
        chart->selectBand(num);
    setBandLook(num, false);
}
