#pragma once

#include <QByteArray>
#include <QDialog>

namespace Ui {
class SystemControl;
}

class HSlider;
class MyLineEdit;
class PromptDialog;
class QSignalMapper;

// The system settings dialog: maximum and power-on volume of the music, microphone and
// effect channels, mute, panel lock and factory reset. Every change goes to the device at
// once; a channel's power-on volume is kept at or below its maximum.
class SystemControl : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kRows = 6; // rows 0..2 maxima, 3..5 power-on volumes

    explicit SystemControl(QWidget *parent = nullptr);
    ~SystemControl() override;

    void refreshFromModel();
    void retranslate();

    MyLineEdit *valueEdit(int row) const;  // 0..5, else null
    HSlider *valueSlider(int row) const;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);
    void Max_VOL_Change(int num);
    void ChangeLanguage(int num);

public slots:
    void Edit_slot(int num);
    void Slider_slot(int num);
    void MuteOnOffCheckedChanged_slot(bool checked);
    void LockOnOffCheckedChanged_slot(bool checked);
    void on_pushButton_reset_clicked();

private:
    void setFontSize();
    void sendRow(int row);
    void sendSetting(int item, int value);

    Ui::SystemControl *ui;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    PromptDialog *promptDialog;
    bool applying = false;
    bool refreshing = false;
    bool maxDragging = false;
    bool powerOnDragging = false;
};
