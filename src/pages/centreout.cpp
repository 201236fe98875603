#include "centreout.h"
#include "ui_centreout.h"

#include "communicationthread.h"
#include "model.h"

#include <QScopedValueRollback>
#include <QSignalMapper>

namespace {
const ValueRow::Setting kRows[] = {
    {Group::Centre, Item::CentreMusicVolume, &g_centreMusicVolume, ValueRow::Plain, 0, 80},
    {Group::Centre, Item::CentreMicVolume, &g_centreMicVolume, ValueRow::Plain, 0, 80},
};
}

CentreOut::CentreOut(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_CentreOut)
    , sliderMapper(new QSignalMapper)
    , editMapper(new QSignalMapper)
{
    ui->setupUi(this);
    ui->widget_ONOFF->setText(QStringLiteral("OFF"), QStringLiteral("ON"));
    ui->widget_ONOFF->setTextColor(QColor(55, 55, 55), QColor(0, 151, 251));
    ui->widget_ONOFF->setButtonStyle(SwitchButton::ButtonStyle_CircleIn);

    const std::array<std::pair<HSlider *, MyLineEdit *>, 2> widgets = {{
        {ui->horizontalSlider_1, ui->lineEdit_1},
        {ui->horizontalSlider_2, ui->lineEdit_2},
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
}

CentreOut::~CentreOut()
{
    delete sliderMapper;
    delete editMapper;
    delete ui;
}

const ValueRow *CentreOut::row(int index) const
{
    return index >= 0 && index < int(rows.size()) ? &rows[index] : nullptr;
}

MyLineEdit *CentreOut::lineEditAt(int index) const
{
    const ValueRow *r = row(index);
    return r ? static_cast<MyLineEdit *>(r->box()) : nullptr;
}

HSlider *CentreOut::sliderAt(int index) const
{
    const ValueRow *r = row(index);
    return r ? static_cast<HSlider *>(r->slider()) : nullptr;
}

void CentreOut::send(const Command &command)
{
    if (!refreshing)
        emit CommunicationWrite(command.pattern, command.frame);
}

// The box keeps the text as typed; the value leaves the box's focus once it is sent.
void CentreOut::Edit_slot(int num)
{
    const ValueRow *r = row(num);
    if (!r || !r->takeEntry())
        return;
    const QScopedValueRollback<bool> guard(editing, true);
    const int value = r->valueFromText();
    r->setModel(value);
    r->slider()->setValue(value);
    if (!refreshing) {
        send(r->command(value));
        r->box()->clearFocus();
    }
}

void CentreOut::Slider_slot(int num)
{
    const ValueRow *r = row(num);
    if (!r || editing)
        return;
    const int value = r->slider()->value();
    r->setModel(value);
    r->showText(value);
    send(r->command(value));
}

void CentreOut::OnOffCheckedChanged_slot(bool checked)
{
    g_centreEffectIn = checked ? kCentreEffectInOn : kOff;
    send(settingCommand(Group::Centre, Item::CentreEffectIn, g_centreEffectIn));
}

void CentreOut::refreshFromModel()
{
    refreshing = true;
    for (const ValueRow &r : rows)
        r.load();
    ui->widget_ONOFF->setChecked(g_centreEffectIn != 0);
    ui->widget_ONOFF->ChangeBug();
    refreshing = false;
}
