#pragma once

#include <QString>
#include <QWidget>

// Qt parses and applies a style sheet again each time one is set, the one the widget has
// included; a refresh that sets every look again would repolish every widget it touches.
inline void setStyleSheetIfChanged(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}
