#pragma once

#include <QString>
#include <QWidget>

// Qt parses and applies a style sheet each time one is set, even the one the widget already
// has; a refresh that set every look again would repolish every widget it touches.
inline void setStyleSheetIfChanged(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}
