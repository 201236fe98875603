#pragma once

// Answers the modal dialogs the shell opens, from inside their nested event loops, and
// keeps what each one said as "title|text".

#include <QApplication>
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
        seen << titleAndText(modal);
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            for (QAbstractButton *button : box->buttons())
                if (button->text() == boxAnswer)
                    QTest::mouseClick(button, Qt::LeftButton);
        } else if (auto *buttons = modal->findChild<QDialogButtonBox *>()) {
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }
        answering = nullptr;
    }

    QTimer timer;
    QPointer<QWidget> answering;
    QString boxAnswer = QStringLiteral("确定");
    Step before;
};
