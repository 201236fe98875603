#pragma once

#include "valuerowpage.h"

class Ui_CentreOut;

// The centre output's page: how much music and microphone go to the centre speaker, and
// whether the effect is mixed in.
class CentreOut : public ValueRowPage
{
    Q_OBJECT

public:
    // lineEditAt and sliderAt take these.
    enum Row { MusicVolumeRow = 0, MicVolumeRow = 1 };

    explicit CentreOut(QWidget *parent = nullptr);
    ~CentreOut() override;

    // No text of this page follows the language.
    void retranslate() {}

private slots:
    void OnOffCheckedChanged_slot(bool checked);

private:
    void loadFromModel() override;
    bool showsEntryBack(int) const override { return false; }
    void entrySent(const ValueRow &row) override;

    Ui_CentreOut *ui;
};
