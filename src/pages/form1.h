#pragma once

#include "mapperbinder.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class QSignalMapper;
class Ui_Form1;

// The parametric EQ table of one channel: a column per band with its number, frequency,
// Q and gain boxes and gain slider. Typing, the wheel, the keys and the slider change the
// band in the model and on the channel's curve and send the band to the device.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(int channel, QWidget *parent = nullptr);
    ~Form1() override;

    // Loads every column from the channel's record; sends nothing.
    void refreshFromModel();
    // 1 parametric (frequency and Q editable), 2 graphic (locked); other values do nothing.
    void setEqMode(int mode);
    // A band picked on the curve: the band's gain slider takes the focus.
    void focusGainSlider(int band);
    void retranslate();

    int channelIndex() const { return channel; }
    int bands() const { return bandCount; }
    int selectedColumn() const { return selectedBand; }

    // The generated form; the channel EQ page writes a band's widgets through it.
    Ui_Form1 *ui;
    // Set by the channel EQ page while it mirrors a curve edit on the table.
    bool syncingFromChart = false;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void LineEdit_Freq_slot(int num);
    void LineEdit_QValue_slot(int num);
    void LineEdit_Gain_slot(int num);
    void LineSlider_Gain_slot(int num);
    void LineButton_Pass_slot(int num);
    void IsChart_SelectedFocus_slot(int num);
    void IsChart_LeaveFocus_slot(int num);
    void LineEdit_Freq_To_slot(int num);
    void LineEdit_QValue_To_slot(int num);
    void LineEdit_Gain_To_slot(int num);
    void LineEdit_Freq_Down_slot(int num);
    void LineEdit_QValue_Down_slot(int num);
    void LineEdit_Gain_Down_slot(int num);
    void LineEdit_Freq_PressTo_slot(int num);
    void LineEdit_QValue_PressTo_slot(int num);
    void LineEdit_Gain_PressTo_slot(int num);
    void LineEdit_Freq_PressDown_slot(int num);
    void LineEdit_QValue_PressDown_slot(int num);
    void LineEdit_Gain_PressDown_slot(int num);
    void LineEdit_Freq_PressPgUp_slot(int num);
    void LineEdit_QValue_PressPgUp_slot(int num);
    void LineEdit_Gain_PressPgUp_slot(int num);
    void LineEdit_Freq_PressPgDn_slot(int num);
    void LineEdit_QValue_PressPgDn_slot(int num);
    void LineEdit_Gain_PressPgDn_slot(int num);
    void LineEdit_Freq_PressHome_slot(int num);
    void LineEdit_QValue_PressHome_slot(int num);
    void LineEdit_Gain_PressHome_slot(int num);
    void LineEdit_Freq_PressEnd_slot(int num);
    void LineEdit_QValue_PressEnd_slot(int num);
    void LineEdit_Gain_PressEnd_slot(int num);
    void LineEdit_Freq_PressLeft_slot(int num);
    void LineEdit_QValue_PressLeft_slot(int num);
    void LineEdit_Gain_PressLeft_slot(int num);
    void LineEdit_Freq_PressRight_slot(int num);
    void LineEdit_QValue_PressRight_slot(int num);
    void LineEdit_Gain_PressRight_slot(int num);
    void LineSlider_Gain_PressLeft_slot(int num);
    void LineSlider_Gain_PressRight_slot(int num);

public:
    // The widget rows of a band column; the value rows come first, in focus-chain order.
    enum Row { FreqRow, QRow, GainRow, SliderRow };
    static constexpr int kMapperCount = 44;

private:
    void wireRows();
    QWidget *widgetAt(Row row, int band) const;
    bool isBand(int band) const { return band >= 0 && band < bandCount; }

    // Value edits, shared by the rows: the typed text, a wheel or Up/Down step (+1 away from
    // the user, -1 towards), and the gain's common tail.
    void typedValue(Row row, int band);
    void stepValue(Row row, int band, int direction);
    void applyGain(int band, float tenths);
    void sendBand(int band);

    // Focus moves within a row or a column.
    void focusBand(Row row, int band);
    void pageRow(Row row, int band, int rowsDown);
    void jumpTo(Row row, int band, int target);
    void walk(Row row, int band, bool next);

    void setBandLook(int band, bool selected);
    void setUpColumns();

    QSignalMapper *mappers[kMapperCount];
    MapperBinder mapperBinder;

    QString editStyle;
    QString sliderStyle;
    QString sliderSelectedStyle;
    QString editSelectedStyle;
    QString labelStyle;
    QString labelSelectedStyle;
    QString placeholderStyle;
    QString lockedEditStyle;

    bool settingSlider = false;
    bool settingGainText = false;
    int selectedBand = -1;
    int bandCount = 0;
    int channel = 0;
    bool refreshing = false;
    bool switchingMode = false; // set while setEqMode locks or unlocks the boxes
};
