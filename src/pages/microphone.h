#pragma once

#include "choicerow.h"
#include "valuerow.h"

#include <QByteArray>
#include <QWidget>

#include <array>

class HSlider;
class MyLineEdit;
class QPushButton;
class QSignalMapper;
class Ui_Microphone;

// The microphone channel's page: the low cut (also the low-cut handle of the channel's EQ
// chart), the feedback suppression and the hidden H_Curve value.
class Microphone : public QWidget
{
    Q_OBJECT

public:
    enum Row { HCurveRow = 0, LowCutRow = 1 };

    explicit Microphone(QWidget *parent = nullptr);
    ~Microphone() override;

    void refreshFromModel();
    void retranslate();

    // Row 0 H_Curve, 1 low cut; null for any other index.
    MyLineEdit *lineEditAt(int index) const;
    HSlider *sliderAt(int index) const;
    // pushButton_input_1 .. pushButton_input_4 for 0..3; null otherwise.
    QPushButton *feedbackButton(int index) const;

    bool isRefreshing() const { return refreshing; }
    bool isEditing() const { return editing; }

    // Set by the channel's EQ page while it moves the low-cut slider after a chart drag;
    // the slider's slot then leaves the model and the device to that page.
    bool syncingFromChart = false;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void button_input_slot(int num);
    void Edit_slot(int num);
    void Slider_slot(int num);

private:
    void send(const Command &command);
    const ValueRow *row(int index) const;

    Ui_Microphone *ui;
    QSignalMapper *buttonMapper;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    std::array<ValueRow, 2> rows;
    ChoiceRow feedback;
    bool editing = false;
    bool refreshing = false;
};
