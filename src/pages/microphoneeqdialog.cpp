#include "microphoneeqdialog.h"
#include "ui_microphoneeqdialog.h"

#include <QKeyEvent>

MicrophoneEQDialog::MicrophoneEQDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::MicrophoneEQDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Microphone EQ"));
}

MicrophoneEQDialog::~MicrophoneEQDialog()
{
    delete ui;
}

void MicrophoneEQDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_H && event->modifiers().testFlag(Qt::ControlModifier)) {
        close();
        return;
    }
    // The plain widget handler, not QDialog's: Escape does not close the dialog.
    QWidget::keyPressEvent(event);
}
