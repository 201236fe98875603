/*
 * Ties two volume rows and the effect switch to the model. The rows are handed to ValueRowPage
 * through setRows(), while the switch is handled here: a change is stored in g_centreEffectIn and
 * sent, and loadFromModel() brings the stored value back to the switch.
 */
#include "centreout.h"
#include "ui_centreout.h"

#include "model.h"

#include <QLineEdit>

namespace {
// The order must match the widget pairs given to setRows() and the Row enum: music first, then
// microphone.
const ValueRow::Setting kRows[] = {
    {Group::Centre, Item::CentreMusicVolume, &g_centreMusicVolume, ValueRow::Plain, 0, 80},
    {Group::Centre, Item::CentreMicVolume, &g_centreMicVolume, ValueRow::Plain, 0, 80},
};
}

CentreOut::CentreOut(QWidget *parent)
    : ValueRowPage(parent)
    , ui(new Ui_CentreOut)
{
    ui->setupUi(this);
    ui->widget_ONOFF->setText(QStringLiteral("OFF"), QStringLiteral("ON"));
    ui->widget_ONOFF->setTextColor(QColor(55, 55, 55), QColor(0, 151, 251));
    ui->widget_ONOFF->setButtonStyle(SwitchButton::ButtonStyle_CircleIn);

    setRows(kRows, {
        {ui->horizontalSlider_1, ui->lineEdit_1},
        {ui->horizontalSlider_2, ui->lineEdit_2},
    });
    connect(ui->widget_ONOFF, &SwitchButton::checkedChanged, this, &CentreOut::OnOffCheckedChanged_slot);
}

CentreOut::~CentreOut()
{
    delete ui;
}

// The box keeps the text as typed; the value leaves the box's focus once it is sent.
void CentreOut::entrySent(const ValueRow &row)
{
    row.box()->clearFocus();
}

void CentreOut::OnOffCheckedChanged_slot(bool checked)
{
    // Stored before sending, because the command is built from the model's value.
    g_centreEffectIn = checked ? kCentreEffectInOn : kOff;
    send(settingCommand(Group::Centre, Item::CentreEffectIn, g_centreEffectIn));
}

void CentreOut::loadFromModel()
{
    ValueRowPage::loadFromModel();
    // Any nonzero value shows as on, not just kCentreEffectInOn.
    ui->widget_ONOFF->setChecked(g_centreEffectIn != 0);
    ui->widget_ONOFF->ChangeBug();
}
