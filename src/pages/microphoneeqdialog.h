#pragma once

#include <QDialog>

namespace Ui {
class MicrophoneEQDialog;
}

// A placeholder dialog for the microphone EQ; Ctrl+H closes it, Escape does not.
class MicrophoneEQDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MicrophoneEQDialog(QWidget *parent = nullptr);
    ~MicrophoneEQDialog() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Ui::MicrophoneEQDialog *ui;
};
