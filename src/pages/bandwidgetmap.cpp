#include "bandwidgetmap.h"

#include "dslider.h"
#include "mylineedit.h"

#include <QLabel>

#include <algorithm>

BandWidgetMap g_bandWidgets;

namespace {
// Object-name prefixes of the rows, followed by band + 1.
const char *const kRowNames[] = { "label", "lineEdit_Freq_", "lineEdit_QValue_", "lineEdit_Gain_", "Slider__Gain_" };
}

QWidget *BandWidgetMap::widget(Row row, int band, const QWidget *form)
{
    if (!form || band < kFirstBand || band > kLastBand)
        return nullptr;
    const QString name = QLatin1String(kRowNames[row]) + QString::number(band + 1);
    return form->findChild<QWidget *>(name);
}

void BandWidgetMap::apply(Row row, int first, int last, const QWidget *form, void (QWidget::*set)(bool), bool on)
{
    for (int band = std::max(first, int(kFirstBand)); band <= std::min(last, int(kLastBand)); ++band) {
        if (QWidget *w = widget(row, band, form))
            (w->*set)(on);
    }
}

QLabel *BandWidgetMap::label(int band, const QWidget *form) const
{
    return qobject_cast<QLabel *>(widget(LabelRow, band, form));
}

MyLineEdit *BandWidgetMap::freqEdit(int band, const QWidget *form) const
{
    return qobject_cast<MyLineEdit *>(widget(FreqRow, band, form));
}

MyLineEdit *BandWidgetMap::qEdit(int band, const QWidget *form) const
{
    return qobject_cast<MyLineEdit *>(widget(QRow, band, form));
}

MyLineEdit *BandWidgetMap::gainEdit(int band, const QWidget *form) const
{
    return qobject_cast<MyLineEdit *>(widget(GainRow, band, form));
}

DSlider *BandWidgetMap::gainSlider(int band, const QWidget *form) const
{
    return qobject_cast<DSlider *>(widget(SliderRow, band, form));
}

void BandWidgetMap::setLabelsVisible(int first, int last, const QWidget *form, bool visible) const
{
    apply(LabelRow, first, last, form, &QWidget::setVisible, visible);
}

void BandWidgetMap::setFreqEditsVisible(int first, int last, const QWidget *form, bool visible) const
{
    apply(FreqRow, first, last, form, &QWidget::setVisible, visible);
}

void BandWidgetMap::setQEditsVisible(int first, int last, const QWidget *form, bool visible) const
{
    apply(QRow, first, last, form, &QWidget::setVisible, visible);
}

void BandWidgetMap::setGainEditsVisible(int first, int last, const QWidget *form, bool visible) const
{
    apply(GainRow, first, last, form, &QWidget::setVisible, visible);
}

void BandWidgetMap::setGainSlidersVisible(int first, int last, const QWidget *form, bool visible) const
{
    apply(SliderRow, first, last, form, &QWidget::setVisible, visible);
}

void BandWidgetMap::setLabelsEnabled(int first, int last, const QWidget *form, bool enabled) const
{
    apply(LabelRow, first, last, form, &QWidget::setEnabled, enabled);
}

void BandWidgetMap::setFreqEditsEnabled(int first, int last, const QWidget *form, bool enabled) const
{
    apply(FreqRow, first, last, form, &QWidget::setEnabled, enabled);
}

void BandWidgetMap::setQEditsEnabled(int first, int last, const QWidget *form, bool enabled) const
{
    apply(QRow, first, last, form, &QWidget::setEnabled, enabled);
}

void BandWidgetMap::setGainEditsEnabled(int first, int last, const QWidget *form, bool enabled) const
{
    apply(GainRow, first, last, form, &QWidget::setEnabled, enabled);
}

void BandWidgetMap::setGainSlidersEnabled(int first, int last, const QWidget *form, bool enabled) const
{
    apply(SliderRow, first, last, form, &QWidget::setEnabled, enabled);
}
