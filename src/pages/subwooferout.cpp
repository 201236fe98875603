#include "subwooferout.h"
#include "ui_subwooferout.h"

#include "communicationthread.h"
#include "model.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSignalMapper>

namespace {
// The cuts are codes 0..255: 20..400 Hz.
const ValueRow::Setting kRows[] = {
    {Group::Subwoofer, Item::SubLowCut, &g_subLowCut, ValueRow::FrequencyCode, 20, 400, SubwooferChannel, 0},
    {Group::Subwoofer, Item::SubHighCut, &g_subHighCut, ValueRow::FrequencyCode, 20, 400, SubwooferChannel, 1},
    {Group::Subwoofer, Item::SubVolume, &g_subVolume, ValueRow::Plain, 0, 80},
    {Group::Subwoofer, Item::SubMicVolume, &g_subMicVolume, ValueRow::Plain, 0, 80},
};
}

SubwooferOut::SubwooferOut(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_SubwooferOut)
    , sliderMapper(new QSignalMapper)
    , editMapper(new QSignalMapper)
{
    ui->setupUi(this);
    // Both states look alike; the knob's side and the text tell them apart.
    ui->widget_ONOFF->setBgColor(QColor(198, 223, 245), QColor(198, 223, 245));
    ui->widget_ONOFF->setSliderColor(QColor(100, 184, 255), QColor(100, 184, 255));
    ui->widget_ONOFF->setTextColor(QColor(0, 151, 251), QColor(0, 151, 251));
    ui->widget_ONOFF->setText(QStringLiteral("0"), QStringLiteral("180"));

    const std::array<std::pair<HSlider *, MyLineEdit *>, 4> widgets = {{
        {ui->horizontalSlider_1, ui->lineEdit_1},
        {ui->horizontalSlider_2, ui->lineEdit_2},
        {ui->horizontalSlider_3, ui->lineEdit_3},
        {ui->horizontalSlider_4, ui->lineEdit_4},
    }};
    for (int i = 0; i < int(rows.size()); ++i) {
        rows[i] = ValueRow(kRows[i], widgets[i].first, widgets[i].second, this);
        rows[i].bind(sliderMapper, editMapper, i);
    }

    connect(editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::instance(),
            SLOT(Write(QByteArray,QByteArray)));
    connect(ui->widget_ONOFF, SIGNAL(checkedChanged(bool)), this, SLOT(OnOffCheckedChanged_slot(bool)));

    ui->label_5->hide();
    ui->horizontalSlider_4->hide();
    ui->lineEdit_4->hide();
}

SubwooferOut::~SubwooferOut()
{
    delete sliderMapper;
    delete editMapper;
    delete ui;
}

const ValueRow *SubwooferOut::row(int index) const
{
    return index >= 0 && index < int(rows.size()) ? &rows[index] : nullptr;
}

MyLineEdit *SubwooferOut::lineEditAt(int index) const
{
    const ValueRow *r = row(index);
    return r ? static_cast<MyLineEdit *>(r->box()) : nullptr;
}

HSlider *SubwooferOut::sliderAt(int index) const
{
    const ValueRow *r = row(index);
    return r ? static_cast<HSlider *>(r->slider()) : nullptr;
}

void SubwooferOut::send(const Command &command)
{
    if (!refreshing)
        emit CommunicationWrite(command.pattern, command.frame);
}

// A cut that would put the low cut above the high cut is refused: the box shows the
// unchanged cut again and nothing moves. The volume boxes keep the text as typed.
void SubwooferOut::Edit_slot(int num)
{
    const ValueRow *r = row(num);
    if (!r || !r->takeEntry())
        return;
    const QScopedValueRollback<bool> guard(editing, true);
    const int value = r->valueFromText();
    if (isCut(num)) {
        const bool crossed = num == LowCutRow ? value > g_subHighCut : g_subLowCut > value;
        if (crossed) {
            r->showText(r->model());
            return;
        }
    }
    r->setModel(value);
    r->slider()->setValue(value);
    if (isCut(num)) {
        r->showText(value);
        r->showOnChart(value, true);
    }
    send(r->command(value));
}

void SubwooferOut::Slider_slot(int num)
{
    const ValueRow *r = row(num);
    if (!r || editing || syncingFromChart)
        return;
    int value = r->slider()->value();
    // Neither cut slider passes the other; they may stand on the same code.
    if (isCut(num)) {
        const int other = rows[num == LowCutRow ? HighCutRow : LowCutRow].slider()->value();
        if (num == LowCutRow ? value > other : value < other) {
            value = other;
            const QSignalBlocker blocker(r->slider());
            r->slider()->setValue(value);
        }
    }
    r->setModel(value);
    r->showOnChart(value, true);
    r->showText(value);
    send(r->command(value));
}

void SubwooferOut::OnOffCheckedChanged_slot(bool checked)
{
    g_subInvert = checked ? kOn : kOff;
    send(settingCommand(Group::Subwoofer, Item::SubInvert, g_subInvert));
}

void SubwooferOut::refreshFromModel()
{
    refreshing = true;
    // A loaded pair with the low cut above the high cut is shown, and kept, with the low
    // cut on the high cut, where the sliders would put it.
    rows[HighCutRow].load();
    g_subLowCut = qMin(g_subLowCut, g_subHighCut);
    rows[LowCutRow].load();
    rows[VolumeRow].load();
    rows[MicVolumeRow].load();
    ui->widget_ONOFF->setChecked(g_subInvert != 0);
    ui->widget_ONOFF->ChangeBug();
    refreshing = false;
}

void SubwooferOut::retranslate()
{
    ui->label_2->setText(QCoreApplication::translate("QLabel", "超低低切："));
    ui->label_3->setText(QCoreApplication::translate("QLabel", "超低高切："));
}
