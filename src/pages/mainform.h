#pragma once

#include "chartview.h"

#include <QByteArray>
#include <QWidget>

class CentreOut;
struct Command;
class Effect;
class Form1;
class Microphone;
class Music;
class QStackedLayout;
class SubwooferOut;
class Ui_MainForm;

// Pages built so far; the n-th page built serves channel n.
extern int g_mainFormCount;

// One channel tab: the channel's EQ curve, its parametric table, its own page, the EQ mode
// and the reset and bypass buttons. Edits on the curve land in the model, on the table or
// the channel page, and on the device.
class MainForm : public QWidget
{
    Q_OBJECT

public:
    explicit MainForm(QWidget *parent = nullptr);
    ~MainForm() override;

    void refreshFromModel();
    void retranslate();

    int channelIndex() const { return channel; }
    Chartview *chart() const;
    Form1 *table() const { return form1; }
    // The channel's own page; null past the fifth page.
    QWidget *channelPage() const;

signals:
    void EQ_ViewSizeChange();
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void selectChang(int num);
    void EQ_ValueChange(GEQ_Param Param);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    bool hasChannel() const;
    void bandEdited(int band, const GEQ_Param &param);
    void cutEdited(int item, const GEQ_Param &param);
    void setModeLabel();
    void send(const Command &command);

    Ui_MainForm *ui;
    QStackedLayout *changeLayout;
    QStackedLayout *form1Layout;
    Music *music = nullptr;
    Microphone *microphone = nullptr;
    Effect *effect = nullptr;
    CentreOut *centreOut = nullptr;
    SubwooferOut *subwooferOut = nullptr;
    int channel = 0;
    Form1 *form1 = nullptr;
    int selectedItem = -1;
};
