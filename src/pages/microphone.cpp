#include "microphone.h"
#include "ui_microphone.h"

#include "communicationthread.h"
#include "model.h"

#include <QScopedValueRollback>
#include <QSignalMapper>

namespace {
const ValueRow::Setting kRows[] = {
    {Group::Microphone, Item::MicHCurve, &g_micHCurve, ValueRow::Decibel, 0, 3},
    // Codes 0..155: 20..200 Hz.
    {Group::Microphone, Item::MicLowCut, &g_micLowCut, ValueRow::FrequencyCode, 20, 200, MicrophoneChannel, 0},
};
}

Microphone::Microphone(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_Microphone)
    , buttonMapper(new QSignalMapper)
    , sliderMapper(new QSignalMapper)
    , editMapper(new QSignalMapper)
{
    ui->setupUi(this);

    const std::array<std::pair<HSlider *, MyLineEdit *>, 2> widgets = {{
        {ui->horizontalSlider_1, ui->lineEdit_1},
        {ui->horizontalSlider_2, ui->lineEdit_2},
    }};
    for (int i = 0; i < int(rows.size()); ++i) {
        rows[i] = ValueRow(kRows[i], widgets[i].first, widgets[i].second, this);
        rows[i].bind(sliderMapper, editMapper, i);
    }
    feedback = ChoiceRow({ui->pushButton_input_1, ui->pushButton_input_2, ui->pushButton_input_3,
                          ui->pushButton_input_4});
    feedback.bind(buttonMapper);

    connect(editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    connect(buttonMapper, SIGNAL(mapped(int)), this, SLOT(button_input_slot(int)));
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::instance(),
            SLOT(Write(QByteArray,QByteArray)));

    ui->label_2->hide();
    ui->horizontalSlider_1->hide();
    ui->lineEdit_1->hide();
}

Microphone::~Microphone()
{
    delete buttonMapper;
    delete sliderMapper;
    delete editMapper;
    delete ui;
}

const ValueRow *Microphone::row(int index) const
{
    return index >= 0 && index < int(rows.size()) ? &rows[index] : nullptr;
}

MyLineEdit *Microphone::lineEditAt(int index) const
{
    const ValueRow *r = row(index);
    return r ? static_cast<MyLineEdit *>(r->box()) : nullptr;
}

HSlider *Microphone::sliderAt(int index) const
{
    const ValueRow *r = row(index);
    return r ? static_cast<HSlider *>(r->slider()) : nullptr;
}

QPushButton *Microphone::feedbackButton(int index) const
{
    return feedback.button(index);
}

void Microphone::send(const Command &command)
{
    if (!refreshing)
        emit CommunicationWrite(command.pattern, command.frame);
}

// The typed value is shown back on the frequency grid: 151 becomes 150Hz.
void Microphone::Edit_slot(int num)
{
    const ValueRow *r = row(num);
    if (!r || !r->takeEntry())
        return;
    const QScopedValueRollback<bool> guard(editing, true);
    const int value = r->valueFromText();
    r->setModel(value);
    r->slider()->setValue(value);
    r->showOnChart(value, true);
    r->showText(value);
    send(r->command(value));
}

void Microphone::Slider_slot(int num)
{
    const ValueRow *r = row(num);
    if (!r || editing || syncingFromChart)
        return;
    const int value = r->slider()->value();
    r->setModel(value);
    r->showOnChart(value, true);
    r->showText(value);
    send(r->command(value));
}

void Microphone::button_input_slot(int num)
{
    if (!feedback.contains(num) || num == g_micFeedback)
        return;
    g_micFeedback = num;
    feedback.showSelected(num);
    send(settingCommand(Group::Microphone, Item::MicFeedback, num));
}

void Microphone::refreshFromModel()
{
    refreshing = true;
    feedback.showSelected(g_micFeedback);
    for (const ValueRow &r : rows)
        r.load();
    refreshing = false;
}

void Microphone::retranslate()
{
    ui->label_3->setText(QCoreApplication::translate("QLabel", "话筒低切："));
    ui->label_4->setText(QCoreApplication::translate("QLabel", "话筒反馈："));
}
