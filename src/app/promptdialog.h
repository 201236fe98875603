#pragma once

#include <QDialog>

namespace Ui {
class PromptDialog;
}

// The program's message box: an icon, a wrapped message, OK and for questions Cancel.
// Each owner keeps one and reuses it: setMessage, then exec(); a question's answer is
// Accepted for OK and Rejected for Cancel.
class PromptDialog : public QDialog
{
    Q_OBJECT

public:
    // Message types: the error icon with OK, the device icon with OK, the error icon
    // with OK and Cancel. Any other type changes only the title and the text.
    enum Type { ErrorMessage = 0, DeviceMessage = 1, Question = 2 };

    PromptDialog(const QString &title, const QString &text, int type, QWidget *parent = nullptr);
    ~PromptDialog() override;

    void setMessage(const QString &title, const QString &text, int type);
    void retranslate();

private:
    void setIcon(const QString &styleSheet);

    Ui::PromptDialog *ui;
};
