#pragma once

// Helpers shared by the app tests: frames from hex, the recorded writes of a page, typing
// into a box, font sizes in pixels, and a script that answers the modal dialogs a click
// opens.

#include "communicationthread.h"
#include "promptrecorder.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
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
        QAbstractButton *ok = nullptr;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            ok = box->button(QMessageBox::Ok);
        else if (auto *buttons = modal->findChild<QDialogButtonBox *>())
            ok = buttons->button(QDialogButtonBox::Ok);
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            failAndClose(modal, QStringLiteral("no OK button to press"));
    }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || answered.contains(modal) || alreadyOpen.contains(modal))
            return;
        if (steps.isEmpty()) {
            failIfLeftOpen(modal);
            return;
        }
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
            // A step that failed may have left its dialog open: close it, or the test waits.
            if (target && target->isVisible() && QTest::currentTestFailed())
                failAndClose(target, QStringLiteral("left open by a failed step"));
        });
    }

    // A dialog that opens when no step is left would hold the test until the watchdog.
    void failIfLeftOpen(QWidget *modal)
    {
        if (modal != unexpected) {
            unexpected = modal;
            unexpectedSince.start();
        } else if (unexpectedSince.elapsed() > kUnexpectedMs) {
            unexpected = nullptr;
            failAndClose(modal, QStringLiteral("opened after the last step"));
        }
    }

    static constexpr int kUnexpectedMs = 3000;
    QTimer timer;
    QList<Step> steps;
    QList<QWidget *> answered;
    // Dialogs open before the script began are the test's own business.
    const QList<QPointer<QWidget>> alreadyOpen = openModals();
    QPointer<QWidget> unexpected;
    QElapsedTimer unexpectedSince;

    static QList<QPointer<QWidget>> openModals()
    {
        QList<QPointer<QWidget>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isModal())
                open << w;
        return open;
    }
};
