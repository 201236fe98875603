#pragma once

// The warnings Qt's style-sheet parser prints while a widget tree is polished, which is
// when the sheets are read; other messages go on as usual.

#include <QStringList>
#include <QWidget>
#include <QtGlobal>

inline QStringList styleSheetWarnings(QWidget *root)
{
    static QStringList *seen = nullptr;
    static QtMessageHandler previous = nullptr;
    QStringList warnings;
    seen = &warnings;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (text.startsWith(QLatin1String("QCssParser")))
            seen->append(text);
        else
            previous(type, context, text);
    });
    root->ensurePolished();
    for (QWidget *child : root->findChildren<QWidget *>())
        child->ensurePolished();
    qInstallMessageHandler(previous);
    seen = nullptr;
    return warnings;
}
