/*
 * Converts one setting between its three forms: the device value in the model and on the slider,
 * the text in the box, and the command to send. Typed text goes through valueFromText() to a
 * bounded device value; text() and command() lead from there to the box and the device. A row
 * holds only pointers to its widgets and its model global, so const methods can change those, and
 * they must outlive the row.
 */
#include "valuerow.h"

#include "chartview.h"
#include "mapperbinder.h"
#include "model.h"
#include "mylineedit.h"
#include "valuecodes.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

namespace {
QString unitSuffix(ValueRow::Unit unit)
{
    switch (unit) {
    case ValueRow::Decibel:
        return QStringLiteral("dB");
    case ValueRow::FrequencyCode:
        return QStringLiteral("Hz");
    case ValueRow::KiloHertz:
        return QStringLiteral("KHz");
    case ValueRow::Plain:
        break;
    }
    return QString();
}
}

ValueRow::ValueRow(const Setting &setting, QSlider *slider, QLineEdit *box, QObject *validatorParent)
    : m_setting(setting)
    , m_slider(slider)
    , m_box(box)
{
    if (m_box && setting.boxMin <= setting.boxMax)
        m_box->setValidator(new QIntValidator(setting.boxMin, setting.boxMax, validatorParent));
    // The ends of the range have the most digits, a step in from them the most decimals.
    auto *edit = qobject_cast<MyLineEdit *>(m_box);
    // The slider needs its final range before the row is built, since the sample texts come from
    // it.
    if (edit && m_slider) {
        QStringList texts;
        // On a range of 0..0 the four samples are 0, 1, -1 and 0; bounded() turns them all into 0.
        for (int value : {m_slider->minimum(), m_slider->minimum() + 1, m_slider->maximum() - 1, m_slider->maximum()})
            texts << text(bounded(value));
        edit->setWidestTexts(texts);
    }
}

// *value is written only on success.
bool ValueRow::valueFromText(int *value) const
{
    if (!m_box)
        return false;
    QString text = m_box->text();
    const QString suffix = unitSuffix(m_setting.unit);
    // The match is case-sensitive: "4.5khz" keeps its unit and then fails as a number.
    if (!suffix.isEmpty() && text.endsWith(suffix))
        text.chop(suffix.size());
    if (m_setting.unit == KiloHertz) {
        bool ok = false;
        const double kHz = text.toDouble(&ok);
        if (!ok || !std::isfinite(kHz))
            return false;
        // Rounded, so that every shown step reads back to itself (17.99 is 1398.99...).
        *value = bounded(qRound(qBound(-1.0e6, (kHz - 4) * 100, 1.0e6)));
        return true;
    }
    // A frequency becomes a code before bounded() sees it, because the slider's range is in codes,
    // not Hz.
    int number = 0;
    if (!readBoxInt(m_box, text, &number))
        return false;
    *value = bounded(m_setting.unit == FrequencyCode ? hzToFreqCode(number) : number);
    return true;
}

bool ValueRow::takeEntry() const
{
    return takeNewEntry(m_box);
}

QString ValueRow::text(int value) const
{
    // 50 gives 50 / 100 + 4, shown as "4.5KHz"; 'g' drops trailing zeros, so 100 shows "5KHz".
    if (m_setting.unit == KiloHertz)
        return QString::number(value / 100.0 + 4, 'g', 6) + unitSuffix(m_setting.unit);
    const int shown = m_setting.unit == FrequencyCode ? freqCodeToHz(value) : value;
    return QString::number(shown) + unitSuffix(m_setting.unit);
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
    // The default chart of -1 stops here, before it can index g_charts.
    if (m_setting.chart < 0 || m_setting.chart >= kChannelCount)
        return;
    Chartview *chart = g_charts[m_setting.chart];
    if (!chart)
        return;
    // The conversion ignores the unit, so a row with a chart must hold frequency codes.
    chart->setCutFrequency(m_setting.cutHandle, freqCodeToHz(value));
    if (repaint)
        chart->setPaintEnabled(true);
}

Command ValueRow::command(int value) const
{
    // The 16-bit form ignores the setting's group.
    return m_setting.twoBytes ? wordSettingCommand(m_setting.item, float(value))
                           : settingCommand(m_setting.group, m_setting.item, float(value));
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
        // Without the blocker, setValue() would run the page's slider slot in the middle of a
        // refresh.
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(value);
        // QSlider clamps: a model value of 90 on a 0..80 slider reads back as 80, which then
        // replaces it in the model.
        value = m_slider->value();
    }
    setModel(value);
    showText(value);
    showOnChart(value, false);
}
