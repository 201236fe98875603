#include "effectparampage.h"

#include "commands.h"
#include "communicationthread.h"
#include "hslider.h"
#include "mapperbinder.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalMapper>
#include <QStyle>

#include <array>

int echoDelayMs(int step)
{
    // The device's delay steps: about 12.25 ms apart, but these values, not a formula.
    static constexpr std::array<int, 16> kDelayMs = {12, 24, 36, 49, 61, 73, 86, 98,
                                                     110, 122, 135, 147, 159, 172, 184, 196};
    return step >= 0 && step < int(kDelayMs.size()) ? kDelayMs[step] : step;
}

QString EffectParamPage::valueText(Display display, int value)
{
    switch (display) {
    case Display::EchoDelay:
        return QString::number(echoDelayMs(value)) + QStringLiteral("ms");
    case Display::TripleMs:
        return QString::number(value * 3) + QStringLiteral("ms");
    case Display::TenthSeconds:
        return QString::number(value / 10.0, 'g', 6) + QStringLiteral("s");
    case Display::Ms:
        return QString::number(value) + QStringLiteral("ms");
    case Display::Plain:
        break;
    }
    return QString::number(value);
}

EffectParamPage::EffectParamPage(int *model, int firstItem, QWidget *parent)
    : QWidget(parent)
    , model(model)
    , firstItem(firstItem)
    , sliderMapper(new QSignalMapper(this))
{
    connect(sliderMapper, &QSignalMapper::mappedInt, this, &EffectParamPage::Slider_slot);
    connect(this, &EffectParamPage::CommunicationWrite, CommunicationThread::instance(), &CommunicationThread::Write);
}

// The bars take their look while the area is built, before the form sets the area's sheet;
// built inside the styled window, the area is not polished yet, and Qt then hands a new
// sheet on to none of its children.
void EffectParamPage::restyleScrollBars(QAbstractScrollArea *area)
{
    for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
        bar->style()->polish(bar);
}

void EffectParamPage::bindRows(const QVector<Row> &rows, const QVector<HSlider *> &sliders,
                               const QVector<QLabel *> &labels)
{
    Q_ASSERT(rows.size() == sliders.size() && rows.size() == labels.size());
    this->rows = rows;
    this->sliders = sliders;
    this->labels = labels;
    for (int i = 0; i < rows.size(); ++i) {
        sliders[i]->setRange(0, rows[i].maximum);
        g_mapperBinder.mapValueChanged(sliders[i], sliderMapper, i);
    }
}

HSlider *EffectParamPage::sliderAt(int index) const
{
    return index >= 0 && index < sliders.size() ? sliders[index] : nullptr;
}

QLabel *EffectParamPage::valueLabelAt(int index) const
{
    return index >= 0 && index < labels.size() ? labels[index] : nullptr;
}

void EffectParamPage::disableSliders()
{
    for (int i = 0; i < sliders.size(); ++i) {
        sliders[i]->setEnabled(false);
        labels[i]->setStyleSheet(QStringLiteral("color: rgb(255, 140, 0);"));
    }
}

void EffectParamPage::showValue(int num)
{
    labels[num]->setText(valueText(rows[num].display, model[num]));
}

void EffectParamPage::Slider_slot(int num)
{
    if (num < 0 || num >= sliders.size())
        return;
    const int value = sliders[num]->value();
    model[num] = value;
    showValue(num);
    if (!refreshing) {
        const Command command = settingCommand(Group::Effect, firstItem + num, float(value));
        emit CommunicationWrite(command.pattern, command.frame);
    }
}

void EffectParamPage::refreshFromModel()
{
    refreshing = true;
    for (int i = 0; i < sliders.size(); ++i) {
        sliders[i]->setValue(model[i]);
        // A value beyond the slider's range is kept as the slider shows it, and the label
        // follows the model even where the slider did not move.
        model[i] = sliders[i]->value();
        showValue(i);
    }
    refreshing = false;
}
