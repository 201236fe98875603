#include "subwooferout.h"
#include "ui_subwooferout.h"

#include "model.h"

#include <QSlider>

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
    : ValueRowPage(parent)
    , ui(new Ui_SubwooferOut)
{
    ui->setupUi(this);
    // Both states look alike; the knob's side and the text tell them apart.
    ui->widget_ONOFF->setBgColor(QColor(198, 223, 245), QColor(198, 223, 245));
    ui->widget_ONOFF->setSliderColor(QColor(100, 184, 255), QColor(100, 184, 255));
    ui->widget_ONOFF->setTextColor(QColor(0, 151, 251), QColor(0, 151, 251));
    ui->widget_ONOFF->setText(QStringLiteral("0"), QStringLiteral("180"));

    setRows(kRows, {
        {ui->horizontalSlider_1, ui->lineEdit_1},
        {ui->horizontalSlider_2, ui->lineEdit_2},
        {ui->horizontalSlider_3, ui->lineEdit_3},
        {ui->horizontalSlider_4, ui->lineEdit_4},
    });
    connect(ui->widget_ONOFF, &SwitchButton::checkedChanged, this, &SubwooferOut::OnOffCheckedChanged_slot);

    ui->label_5->hide();
    ui->horizontalSlider_4->hide();
    ui->lineEdit_4->hide();
}

SubwooferOut::~SubwooferOut()
{
    delete ui;
}

// A cut that would put the low cut above the high cut is refused: the box shows the
// unchanged cut again and nothing moves. The volume boxes keep the text as typed.
bool SubwooferOut::refusesEntry(int index, int value) const
{
    if (index == LowCutRow)
        return value > g_subHighCut;
    if (index == HighCutRow)
        return g_subLowCut > value;
    return false;
}

// Neither cut slider passes the other; they may stand on the same code.
int SubwooferOut::allowedSliderValue(int index, int value) const
{
    if (!isCut(index))
        return value;
    const int other = row(index == LowCutRow ? HighCutRow : LowCutRow)->slider()->value();
    return index == LowCutRow ? qMin(value, other) : qMax(value, other);
}

void SubwooferOut::OnOffCheckedChanged_slot(bool checked)
{
    g_subInvert = checked ? kOn : kOff;
    send(settingCommand(Group::Subwoofer, Item::SubInvert, g_subInvert));
}

// A loaded pair stays in the model as the device reported it, even with the low cut above
// the high cut: the sliders show it, and the interlock acts on the user's moves only.
void SubwooferOut::loadFromModel()
{
    ValueRowPage::loadFromModel();
    ui->widget_ONOFF->setChecked(g_subInvert != 0);
    ui->widget_ONOFF->ChangeBug();
}

void SubwooferOut::retranslate()
{
    ui->label_2->setText(QCoreApplication::translate("QLabel", "超低低切："));
    ui->label_3->setText(QCoreApplication::translate("QLabel", "超低高切："));
}
