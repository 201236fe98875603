#pragma once

class DSlider;
class MyLineEdit;
class QLabel;
class QWidget;
class Ui_Form1;

// The widgets of one band (0 to 30) in the parametric EQ table's form (label1..,
// lineEdit_Freq_1.., lineEdit_QValue_1.., lineEdit_Gain_1.., Slider__Gain_1..; the number
// is band + 1), and ranges of them shown, hidden, enabled or disabled.
class BandWidgetMap
{
public:
    static constexpr int kFirstBand = 0;
    static constexpr int kLastBand = 30;

    BandWidgetMap() = default;

    // Null for a band outside 0 to 30 or no form.
    QLabel *label(int band, const Ui_Form1 *ui) const;
    MyLineEdit *freqEdit(int band, const Ui_Form1 *ui) const;
    MyLineEdit *qEdit(int band, const Ui_Form1 *ui) const;
    MyLineEdit *gainEdit(int band, const Ui_Form1 *ui) const;
    DSlider *gainSlider(int band, const Ui_Form1 *ui) const;

    // From first to last inclusive; nothing when last is below first. Bands outside
    // 0 to 30 are skipped.
    void setLabelsVisible(int first, int last, const Ui_Form1 *ui, bool visible) const;
    void setFreqEditsVisible(int first, int last, const Ui_Form1 *ui, bool visible) const;
    void setQEditsVisible(int first, int last, const Ui_Form1 *ui, bool visible) const;
    void setGainEditsVisible(int first, int last, const Ui_Form1 *ui, bool visible) const;
    void setGainSlidersVisible(int first, int last, const Ui_Form1 *ui, bool visible) const;

    void setLabelsEnabled(int first, int last, const Ui_Form1 *ui, bool enabled) const;
    void setFreqEditsEnabled(int first, int last, const Ui_Form1 *ui, bool enabled) const;
    void setQEditsEnabled(int first, int last, const Ui_Form1 *ui, bool enabled) const;
    void setGainEditsEnabled(int first, int last, const Ui_Form1 *ui, bool enabled) const;
    void setGainSlidersEnabled(int first, int last, const Ui_Form1 *ui, bool enabled) const;

private:
    enum Row { LabelRow, FreqRow, QRow, GainRow, SliderRow };

    static QWidget *widget(Row row, int band, const Ui_Form1 *ui);
    static void apply(Row row, int first, int last, const Ui_Form1 *ui, void (QWidget::*set)(bool), bool on);
};

extern BandWidgetMap g_bandWidgets;
