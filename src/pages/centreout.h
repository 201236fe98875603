#pragma once

#include "valuerow.h"

#include <QByteArray>
#include <QWidget>

#include <array>

class HSlider;
class MyLineEdit;
class QSignalMapper;
class Ui_CentreOut;

// The centre output's page: how much music and microphone go to the centre speaker, and
// whether the effect is mixed in.
class CentreOut : public QWidget
{
    Q_OBJECT

public:
    enum Row { MusicVolumeRow = 0, MicVolumeRow = 1 };

    explicit CentreOut(QWidget *parent = nullptr);
    ~CentreOut() override;

    void refreshFromModel();
    // No text of this page follows the language.
    void retranslate() {}

    // Row 0 C Music Vol, 1 C MIC Vol; null for any other index.
    MyLineEdit *lineEditAt(int index) const;
    HSlider *sliderAt(int index) const;

    bool isRefreshing() const { return refreshing; }
    bool isEditing() const { return editing; }

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void Edit_slot(int num);
    void Slider_slot(int num);
    void OnOffCheckedChanged_slot(bool checked);

private:
    void send(const Command &command);
    const ValueRow *row(int index) const;

    Ui_CentreOut *ui;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    std::array<ValueRow, 2> rows;
    bool editing = false;
    bool refreshing = false;
};
