/*
 * Finds the form widget for a band and a kind of row through a constant table of pointers to
 * members, and shows, hides, enables or disables ranges of them. The typed getters call widget()
 * directly and the range setters reach it through apply(), so the band and null checks sit in one
 * place. No widget is stored: the caller passes the form on each call, and the one shared map can
 * serve several forms.
 */
#include "bandwidgetmap.h"
#include "ui_form1.h"

#include <algorithm>
#include <iterator>

BandWidgetMap g_bandWidgets;

namespace {

// The form's members of one band column: the table is read on every edit, and asking the
// form for its widgets by name costs more than the edit itself.
struct BandMembers {
    QLabel *Ui_Form1::*label;
    MyLineEdit *Ui_Form1::*freq;
    MyLineEdit *Ui_Form1::*q;
    MyLineEdit *Ui_Form1::*gain;
    DSlider *Ui_Form1::*slider;
};

// Pastes the number into five member names, so a widget renamed in the form stops the build here.
// n is the form's number, one above the band.
#define BAND(n)                                                                                    \
    {&Ui_Form1::label##n, &Ui_Form1::lineEdit_Freq_##n, &Ui_Form1::lineEdit_QValue_##n,            \
     &Ui_Form1::lineEdit_Gain_##n, &Ui_Form1::Slider__Gain_##n}
// Indexed by band, so the order matters: BAND(1) is entry 0 and BAND(31) is entry 30.
const BandMembers kBands[] = {
    BAND(1), BAND(2), BAND(3), BAND(4), BAND(5), BAND(6), BAND(7), BAND(8),
    BAND(9), BAND(10), BAND(11), BAND(12), BAND(13), BAND(14), BAND(15), BAND(16),
    BAND(17), BAND(18), BAND(19), BAND(20), BAND(21), BAND(22), BAND(23), BAND(24),
    BAND(25), BAND(26), BAND(27), BAND(28), BAND(29), BAND(30), BAND(31),
};
#undef BAND
// This checks the number of entries, not their order; two swapped entries would still build and
// address the wrong columns.
static_assert(std::size(kBands) == BandWidgetMap::kLastBand + 1, "one entry a band");

} // namespace

// The table gives the member and ui the object, so band 4 in FreqRow yields that form's
// lineEdit_Freq_5. The result is a plain QWidget pointer, which lets apply() treat the rows alike.
QWidget *BandWidgetMap::widget(Row row, int band, const Ui_Form1 *ui)
{
    if (!ui || band < kFirstBand || band > kLastBand)
        return nullptr;
    const BandMembers &members = kBands[band];
    switch (row) {
    case LabelRow: return ui->*members.label;
    case FreqRow: return ui->*members.freq;
    case QRow: return ui->*members.q;
    case GainRow: return ui->*members.gain;
    case SliderRow: return ui->*members.slider;
    }
    return nullptr;
}

// The range is cut to the valid bands before the loop: 28 to 40 handles bands 28, 29 and 30. set
// is the QWidget member function to call with on.
void BandWidgetMap::apply(Row row, int first, int last, const Ui_Form1 *ui, void (QWidget::*set)(bool), bool on)
{
    for (int band = std::max(first, int(kFirstBand)); band <= std::min(last, int(kLastBand)); ++band) {
        // The band is already in range here, so the test matters for a null form.
        if (QWidget *w = widget(row, band, ui))
            (w->*set)(on);
    }
}

// The downcast holds because LabelRow picks a QLabel member. In this getter and those below, the
// row and the cast type must change together.
QLabel *BandWidgetMap::label(int band, const Ui_Form1 *ui) const
{
    return static_cast<QLabel *>(widget(LabelRow, band, ui));
}

MyLineEdit *BandWidgetMap::freqEdit(int band, const Ui_Form1 *ui) const
{
    return static_cast<MyLineEdit *>(widget(FreqRow, band, ui));
}

MyLineEdit *BandWidgetMap::qEdit(int band, const Ui_Form1 *ui) const
{
    return static_cast<MyLineEdit *>(widget(QRow, band, ui));
}

MyLineEdit *BandWidgetMap::gainEdit(int band, const Ui_Form1 *ui) const
{
    return static_cast<MyLineEdit *>(widget(GainRow, band, ui));
}

DSlider *BandWidgetMap::gainSlider(int band, const Ui_Form1 *ui) const
{
    return static_cast<DSlider *>(widget(SliderRow, band, ui));
}

// Qt shows a child widget on screen only while its ancestors are visible too, so true here does
// not reveal a band on a hidden page.
void BandWidgetMap::setLabelsVisible(int first, int last, const Ui_Form1 *ui, bool visible) const
{
    apply(LabelRow, first, last, ui, &QWidget::setVisible, visible);
}

void BandWidgetMap::setFreqEditsVisible(int first, int last, const Ui_Form1 *ui, bool visible) const
{
    apply(FreqRow, first, last, ui, &QWidget::setVisible, visible);
}

void BandWidgetMap::setQEditsVisible(int first, int last, const Ui_Form1 *ui, bool visible) const
{
    apply(QRow, first, last, ui, &QWidget::setVisible, visible);
}

void BandWidgetMap::setGainEditsVisible(int first, int last, const Ui_Form1 *ui, bool visible) const
{
    apply(GainRow, first, last, ui, &QWidget::setVisible, visible);
}

void BandWidgetMap::setGainSlidersVisible(int first, int last, const Ui_Form1 *ui, bool visible) const
{
    apply(SliderRow, first, last, ui, &QWidget::setVisible, visible);
}

// Qt keeps the children of a disabled widget disabled, so true takes effect only while the parents
// are enabled.
void BandWidgetMap::setLabelsEnabled(int first, int last, const Ui_Form1 *ui, bool enabled) const
{
    apply(LabelRow, first, last, ui, &QWidget::setEnabled, enabled);
}

void BandWidgetMap::setFreqEditsEnabled(int first, int last, const Ui_Form1 *ui, bool enabled) const
{
    apply(FreqRow, first, last, ui, &QWidget::setEnabled, enabled);
}

void BandWidgetMap::setQEditsEnabled(int first, int last, const Ui_Form1 *ui, bool enabled) const
{
    apply(QRow, first, last, ui, &QWidget::setEnabled, enabled);
}

void BandWidgetMap::setGainEditsEnabled(int first, int last, const Ui_Form1 *ui, bool enabled) const
{
    apply(GainRow, first, last, ui, &QWidget::setEnabled, enabled);
}

void BandWidgetMap::setGainSlidersEnabled(int first, int last, const Ui_Form1 *ui, bool enabled) const
{
    apply(SliderRow, first, last, ui, &QWidget::setEnabled, enabled);
}
