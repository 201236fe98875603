#pragma once

// Answers the modal dialogs the shell opens, from inside their nested event loops, and
// keeps what each one said as "title|text".

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

// The text a modal shows: a message box's text, or the "label" of the program's prompts.
inline QString modalText(QWidget *modal)
{
    if (auto *box = qobject_cast<QMessageBox *>(modal))
        return box->text();
    if (auto *label = modal->findChild<QLabel *>(QStringLiteral("label")))
        return label->text();
    return QString();
}

// What a modal said, as the tests write it down: "title|text".
inline QString titleAndText(QWidget *modal)
{
    return modal->windowTitle() + QLatin1Char('|') + modalText(modal);
}

// The captions of the buttons a modal offers, for a failure message.
inline QStringList buttonTexts(QWidget *modal)
{
    QStringList texts;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        for (QAbstractButton *button : box->buttons())
            texts << button->text();
        return texts;
    }
    for (QAbstractButton *button : modal->findChildren<QAbstractButton *>())
        if (button->isVisibleTo(modal) && !button->text().isEmpty())
            texts << button->text();
    return texts;
}

// A modal the test cannot answer fails the test, saying what it showed, and is closed, so
// that the code waiting in its exec() returns instead of holding the test to the watchdog.
inline void failAndClose(QWidget *modal, const QString &why)
{
    const QString message = QStringLiteral("%1: %2 \"%3\" with the buttons [%4]")
                                .arg(why, QString::fromLatin1(modal->metaObject()->className()),
                                     titleAndText(modal), buttonTexts(modal).join(QStringLiteral(", ")));
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->close();
}

class PromptRecorder : public QObject
{
public:
    // Runs on the open dialog before it is answered; a test can let more replies in there.
    using Step = std::function<void(QWidget *)>;

    PromptRecorder()
    {
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, [this] { poll(); });
        timer.start();
    }

    // Message boxes are answered with the button of this text; prompts always with OK.
    void answerBoxWith(const QString &text) { boxAnswer = text; }
    void beforeAnswer(Step step) { before = std::move(step); }

    QStringList seen;

    static QString iconOf(QWidget *modal)
    {
        auto *icon = modal->findChild<QPushButton *>(QStringLiteral("pushButton"));
        return icon ? icon->styleSheet() : QString();
    }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == answering)
            return;
        answering = modal;
        if (Step step = std::exchange(before, Step()))
            step(modal);
        if (!answering)
            return;
        seen << titleAndText(modal);
        if (!modal->isVisible()) { // the step answered it already
            answering = nullptr;
            return;
        }
        if (QAbstractButton *answer = answerOf(modal))
            QTest::mouseClick(answer, Qt::LeftButton);
        else
            failAndClose(modal, QStringLiteral("no button \"%1\" or OK to answer").arg(boxAnswer));
        answering = nullptr;
    }

    QAbstractButton *answerOf(QWidget *modal) const
    {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            for (QAbstractButton *button : box->buttons())
                if (button->text() == boxAnswer)
                    return button;
            return nullptr;
        }
        auto *buttons = modal->findChild<QDialogButtonBox *>();
        return buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    }

    QTimer timer;
    QPointer<QWidget> answering;
    QString boxAnswer = QStringLiteral("确定");
    Step before;
};
