/*
 * Passes the form, the shortcut key and the title to EqDialog.
 */
#include "musiceqdialog.h"
#include "ui_musiceqdialog.h"

MusicEQDialog::MusicEQDialog(QWidget *parent)
    : EqDialog(new Ui::MusicEQDialog, Qt::Key_M, QStringLiteral("Music EQ"), parent)
{
}
