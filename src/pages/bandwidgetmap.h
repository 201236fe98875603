#pragma once

class DSlider;
class MyLineEdit;
class QLabel;
class QWidget;

// Finds the widgets of one band (0 to 30) in the parametric EQ table by their object
// names (label1.., lineEdit_Freq_1.., lineEdit_QValue_1.., lineEdit_Gain_1..,
// Slider__Gain_1..; the number is band + 1), below the widget the table's form was set
// up on, and shows, hides, enables or disables ranges of them.
class BandWidgetMap
{
public:
    static constexpr int kFirstBand = 0;
    static constexpr int kLastBand = 30;

    BandWidgetMap() = default;

    // Null for a band outside 0 to 30 or a widget the form lacks.
    QLabel *label(int band, const QWidget *form) const;
    MyLineEdit *freqEdit(int band, const QWidget *form) const;
    MyLineEdit *qEdit(int band, const QWidget *form) const;
    MyLineEdit *gainEdit(int band, const QWidget *form) const;
    DSlider *gainSlider(int band, const QWidget *form) const;

    // From first to last inclusive; nothing when last is below first. Bands outside
    // 0 to 30 are skipped.
    void setLabelsVisible(int first, int last, const QWidget *form, bool visible) const;
    void setFreqEditsVisible(int first, int last, const QWidget *form, bool visible) const;
    void setQEditsVisible(int first, int last, const QWidget *form, bool visible) const;
    void setGainEditsVisible(int first, int last, const QWidget *form, bool visible) const;
    void setGainSlidersVisible(int first, int last, const QWidget *form, bool visible) const;

    void setLabelsEnabled(int first, int last, const QWidget *form, bool enabled) const;
    void setFreqEditsEnabled(int first, int last, const QWidget *form, bool enabled) const;
    void setQEditsEnabled(int first, int last, const QWidget *form, bool enabled) const;
    void setGainEditsEnabled(int first, int last, const QWidget *form, bool enabled) const;
    void setGainSlidersEnabled(int first, int last, const QWidget *form, bool enabled) const;

private:
    enum Row { LabelRow, FreqRow, QRow, GainRow, SliderRow };

    static QWidget *widget(Row row, int band, const QWidget *form);
    static void apply(Row row, int first, int last, const QWidget *form, void (QWidget::*set)(bool), bool on);
};

extern BandWidgetMap g_bandWidgets;
