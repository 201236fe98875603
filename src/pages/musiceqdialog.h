#pragma once

#include <QDialog>

namespace Ui {
class MusicEQDialog;
}

// A placeholder dialog for the music EQ; Ctrl+M closes it, Escape does not.
class MusicEQDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MusicEQDialog(QWidget *parent = nullptr);
    ~MusicEQDialog() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Ui::MusicEQDialog *ui;
};
