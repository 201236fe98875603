#include "eqdialog.h"

#include <QKeyEvent>

void EqDialog::setUpWindow(const QString &title)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(title);
}

void EqDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == closeKey && event->modifiers().testFlag(Qt::ControlModifier)) {
        close();
        return;
    }
    // The plain widget handler, not QDialog's: Escape does not close the dialog.
    QWidget::keyPressEvent(event);
}
