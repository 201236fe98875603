#include "musiceqdialog.h"
#include "ui_musiceqdialog.h"

#include <QKeyEvent>

MusicEQDialog::MusicEQDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::MusicEQDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Music EQ"));
}

MusicEQDialog::~MusicEQDialog()
{
    delete ui;
}

void MusicEQDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_M && event->modifiers().testFlag(Qt::ControlModifier)) {
        close();
        return;
    }
    // The plain widget handler, not QDialog's: Escape does not close the dialog.
    QWidget::keyPressEvent(event);
}
