#pragma once

// Helpers shared by the app tests: frames from hex, the recorded writes of a page, typing
// into a box, font sizes in pixels, and a script that answers the modal dialogs a click
// opens.

#include "communicationthread.h"
#include "promptrecorder.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>

inline QByteArray hex(const char *bytes)
{
    return QByteArray::fromHex(bytes);
}

// The pattern and frame of the i-th CommunicationWrite a spy has seen.
inline QByteArray spyPattern(const QSignalSpy &spy, int i)
{
    return spy.at(i).at(0).toByteArray();
}

inline QByteArray spyFrame(const QSignalSpy &spy, int i)
{
    return spy.at(i).at(1).toByteArray();
}

// The tests look at what a page emits; nothing needs to reach the link object.
inline void detachFromLink(QObject *page)
{
    QObject::disconnect(page, nullptr, CommunicationThread::instance(), nullptr);
}

// A font's point size as pixels at the screen's DPI.
inline int pixels(int points)
{
    return int(QGuiApplication::primaryScreen()->logicalDotsPerInch() * points / 72);
}

// Replaces the box's text by typing, then presses Return.
inline void typeValue(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Answers modal dialogs one after the other, from inside their event loops. Each step
// gets the dialog that is active when its turn comes; the next step waits until that
// dialog has finished (the program reuses one prompt dialog, so the same widget returns).
class ModalScript : public QObject
{
public:
    using Step = std::function<void(QWidget *)>;

    ModalScript()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, this, [this] { poll(); });
        timer.start();
    }

    ModalScript &then(Step step)
    {
        steps.append(std::move(step));
        return *this;
    }

    // Records the dialog's title and text, then presses its default (OK) button.
    ModalScript &acknowledge(QStringList *seen)
    {
        return then([seen](QWidget *modal) {
            seen->append(titleAndText(modal));
            pressOk(modal);
        });
    }

    bool finished() const { return steps.isEmpty(); }
    int stepsLeft() const { return steps.size(); }

    static void pressOk(QWidget *modal)
    {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            return;
        }
        auto *buttons = modal->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || steps.isEmpty() || answered.contains(modal))
            return;
        // A dialog answered once waits for its finished() before it counts as new again;
        // a dialog it opens itself (a confirmation) is new at once.
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            answered.append(dialog);
            QObject::connect(dialog, &QDialog::finished, this, [this, dialog] { answered.removeAll(dialog); });
        }
        // Run from a timer of its own: a step that opens a nested dialog blocks until that
        // dialog is answered, and Qt does not fire a timer again while its handler runs.
        QTimer::singleShot(0, this, [step = steps.takeFirst(), target = QPointer<QWidget>(modal)] {
            if (target)
                step(target);
        });
    }

    QTimer timer;
    QList<Step> steps;
    QList<QWidget *> answered;
};
