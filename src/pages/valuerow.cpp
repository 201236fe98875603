#include "valuerow.h"

#include "chartview.h"
#include "mapperbinder.h"
#include "model.h"
#include "valuecodes.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

namespace {
QString unitSuffix(ValueRow::Unit unit)
{
    switch (unit) {
    case ValueRow::Decibel:
        return QStringLiteral("dB");
    case ValueRow::FrequencyCode:
        return QStringLiteral("Hz");
    case ValueRow::Plain:
        break;
    }
    return QString();
}
}

ValueRow::ValueRow(const Spec &spec, QSlider *slider, QLineEdit *box, QObject *validatorParent)
    : m_spec(spec)
    , m_slider(slider)
    , m_box(box)
{
    if (m_box && spec.boxMin <= spec.boxMax)
        m_box->setValidator(new QIntValidator(spec.boxMin, spec.boxMax, validatorParent));
}

int ValueRow::valueFromText() const
{
    if (!m_box)
        return bounded(0);
    QString text = m_box->text();
    const QString suffix = unitSuffix(m_spec.unit);
    if (!suffix.isEmpty() && text.endsWith(suffix))
        text.chop(suffix.size());
    const int number = text.toInt();
    return bounded(m_spec.unit == FrequencyCode ? hzToFreqCode(number) : number);
}

bool ValueRow::takeEntry() const
{
    if (!m_box || !m_box->isModified())
        return false;
    m_box->setModified(false);
    return true;
}

QString ValueRow::text(int value) const
{
    const int shown = m_spec.unit == FrequencyCode ? freqCodeToHz(value) : value;
    return QString::number(shown) + unitSuffix(m_spec.unit);
}

void ValueRow::showText(int value) const
{
    if (m_box)
        m_box->setText(text(value));
}

int ValueRow::bounded(int value) const
{
    return m_slider ? qBound(m_slider->minimum(), value, m_slider->maximum()) : value;
}

void ValueRow::showOnChart(int value, bool repaint) const
{
    if (m_spec.chart < 0 || m_spec.chart >= kChannelCount)
        return;
    Chartview *chart = g_charts[m_spec.chart];
    if (!chart)
        return;
    chart->setCutFrequency(m_spec.cutHandle, freqCodeToHz(value));
    if (repaint)
        chart->setPaintEnabled(true);
}

Command ValueRow::command(int value) const
{
    return m_spec.twoBytes ? wordSettingCommand(m_spec.item, float(value))
                           : settingCommand(m_spec.group, m_spec.item, float(value));
}

void ValueRow::bind(QSignalMapper *sliderMapper, QSignalMapper *editMapper, int index) const
{
    g_mapperBinder.mapValueChanged(m_slider, sliderMapper, index);
    g_mapperBinder.mapEditingFinished(m_box, editMapper, index);
}

void ValueRow::load() const
{
    int value = model();
    if (m_slider) {
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(value);
        value = m_slider->value();
    }
    setModel(value);
    showText(value);
    showOnChart(value, false);
}
