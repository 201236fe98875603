#pragma once

#include <QDialog>

namespace Ui {
class SaveToDevicesDialog;
}

// Asks for one of the device's eight memory positions and writes the typed number into
// the integer its creator hands in.
class SaveToDevicesDialog : public QDialog
{
    Q_OBJECT

public:
    SaveToDevicesDialog(int *slotTarget, QWidget *parent = nullptr);
    ~SaveToDevicesDialog() override;

    void retranslate();

private slots:
    void on_lineEdit_editingFinished();

private:
    Ui::SaveToDevicesDialog *ui;
    int *slotTarget;
};
