#pragma once

#include <QByteArray>
#include <QWidget>

namespace Ui {
class MainControl;
}

class MyLineEdit;
class PromptDialog;
class QLabel;
class QPushButton;
class QSignalMapper;
class QSlider;
class SaveToDevicesDialog;
class SystemControl;

// The control strip beside the channel tabs: connect, the eight stored modes, the three
// master volumes, save to and recall from the computer, system settings and language.
class MainControl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kModeCount = 8;
    static constexpr int kVolumeRows = 3; // music, microphone, effect

    explicit MainControl(QWidget *parent = nullptr);
    ~MainControl() override;

    void refreshFromModel();
    void retranslate();

    // The link status display, which the main view writes as replies and link codes come
    // in: connect button picture, status text and its colour; the button is squared after.
    void setLinkStatus(const QString &buttonStyle, const QString &text, const QString &textStyle);
    // Keeps the connect button square and centred in the place its layout gives it.
    void squareConnectButton();

    QPushButton *modeButton(int mode) const;     // 1..8, else null
    QPushButton *muteButton(int row) const;      // 0..2, else null
    QSlider *volumeSlider(int row) const;
    MyLineEdit *volumeEdit(int row) const;
    SystemControl *systemDialog() const { return systemControl; }

    // The generated form; the main view reaches pushButton_conn and label_conn through it.
    Ui::MainControl *ui;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);
    void CommunicationStart(int type);
    void refreshData();
    void ChangeLanguage(int num);
    // The connect button asked the device to end the link.
    void disconnectRequested();

public slots:
    void on_pushButton_conn_clicked();
    void on_pushButton_save_clicked();
    void on_pushButton_outDevice_clicked();
    void on_pushButton_systemSet_clicked();
    void on_pushButton_ChEn_clicked();
    void button_volume_slot(int num);
    void Slider_slot(int num);
    void Edit_slot(int num);
    void Max_VOL_Change(int num);
    void button_mode_slot(int num);
    void setFontSize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showMuteGlyph(int row, int volume);
    void highlightMode();
    void sendVolume(int row, int volume);
    void prompt(const QString &title, const QString &text, int type);

    SystemControl *systemControl;
    QSignalMapper *modeMapper;
    QSignalMapper *muteMapper;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    SaveToDevicesDialog *saveToDevicesDialog;
    bool applying = false;
    bool refreshing = false;
    bool maxChanging = false;
    int savedVolume[kVolumeRows] = {};
    int deviceSlot = 0;
    PromptDialog *promptDialog;
};
