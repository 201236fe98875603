#pragma once

#include <QCoreApplication>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <cstdio>

// Qt Test's log is not safe against a message from another thread while it moves from one
// test function to the next, and the link's worker thread traces every frame it queues.
// Call from initTestCase, after Qt Test has set up its log: messages of the GUI thread go on
// to the test log, the others straight to standard error; their warnings are kept for
// otherThreadWarned().
struct OtherThreadWarnings {
    QMutex mutex;
    QStringList texts;
};

inline OtherThreadWarnings &otherThreadWarnings()
{
    static OtherThreadWarnings warnings;
    return warnings;
}

inline void logOtherThreadsToStderr()
{
    static QtMessageHandler testLog = nullptr;
    testLog = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
            testLog(type, context, text);
            return;
        }
        OtherThreadWarnings &warnings = otherThreadWarnings();
        const QMutexLocker lock(&warnings.mutex);
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
        if (type != QtDebugMsg && type != QtInfoMsg)
            warnings.texts << text;
        if (type == QtFatalMsg)
            std::abort();
    });
}

// Whether another thread has warned with a text matching the pattern, since the last call.
inline bool otherThreadWarned(const QRegularExpression &pattern)
{
    OtherThreadWarnings &warnings = otherThreadWarnings();
    const QMutexLocker lock(&warnings.mutex);
    const bool found = !warnings.texts.filter(pattern).isEmpty();
    warnings.texts.clear();
    return found;
}
