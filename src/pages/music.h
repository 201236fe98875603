#pragma once

#include "choicerow.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QSignalMapper;
struct Command;
class Ui_Music;

// The music channel's page: the music input, the key shift, the exciter and the output
// limit. Every change goes to the model and, unless the page is refreshing, to the device.
class Music : public QWidget
{
    Q_OBJECT

public:
    explicit Music(QWidget *parent = nullptr);
    ~Music() override;

    void refreshFromModel();
    void retranslate();

    // Index 0..8 gives pushButton_input_1 .. pushButton_input_9; any other index null.
    QPushButton *inputButton(int index) const;

    bool isRefreshing() const { return refreshing; }

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void button_input_slot(int num);
    void on_horizontalSlider_valueChanged(int value);
    void on_lineEdit_editingFinished();
    void OnOffCheckedChanged_slot(bool checked);
    void on_pushButton_Failing_Tone_clicked();
    void on_pushButton_Normal_Tone_clicked();
    void on_pushButton_Raising_Tone_clicked();

private:
    void send(const Command &command);
    void showLimit(int limit);
    QString keyLabel(int key) const;
    void selectKey(QPushButton *button, int key);

    Ui_Music *ui;
    QSignalMapper *inputMapper;
    ChoiceRow inputs;
    bool refreshing = false;
    int savedFallingKey = -1; // flat key to return to at the next flat press; -1 none
    int savedRaisingKey = -1; // sharp key to return to at the next sharp press; -1 none
    QStringList keyLabels;
};
