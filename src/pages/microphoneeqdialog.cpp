/*
 * Supplies EqDialog with the generated form, key and title.
 */
#include "microphoneeqdialog.h"
#include "ui_microphoneeqdialog.h"

MicrophoneEQDialog::MicrophoneEQDialog(QWidget *parent)
    : EqDialog(new Ui::MicrophoneEQDialog, Qt::Key_H, QStringLiteral("Microphone EQ"), parent)
{
}
