#include "mylineedit.h"
#include "wheeldelta.h"

#include <QApplication>
#include <QKeyEvent>

MyLineEdit::MyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, [this] { m_finishedEmitted = true; });
}

void MyLineEdit::wheelEvent(QWheelEvent *event)
{
    if (m_focused) {
        const int delta = wheelDelta(event);
        if (delta > 0)
            emit IswheelTo();
        else if (delta < 0)
            emit IswheelDown();
    }
    // Left unaccepted: the parent sees the wheel as well.
    event->ignore();
}

void MyLineEdit::keyPressEvent(QKeyEvent *event)
{
    using Signal = void (MyLineEdit::*)();
    static const struct { int key; Signal signal; } navigation[] = {
        { Qt::Key_Home, &MyLineEdit::keyPressHome },
        { Qt::Key_End, &MyLineEdit::keyPressEnd },
        { Qt::Key_Left, &MyLineEdit::keyPressLeft },
        { Qt::Key_Up, &MyLineEdit::keyPressTo },
        { Qt::Key_Right, &MyLineEdit::keyPressRight },
        { Qt::Key_Down, &MyLineEdit::keyPressDown },
        { Qt::Key_PageUp, &MyLineEdit::keyPressPgUp },
        { Qt::Key_PageDown, &MyLineEdit::keyPressPgDn },
    };
    for (const auto &entry : navigation) {
        if (entry.key == event->key()) {
            emit (this->*entry.signal)();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void MyLineEdit::focusInEvent(QFocusEvent *event)
{
    m_focused = true;
    QLineEdit::focusInEvent(event);
    emit InSelected();
}

void MyLineEdit::focusOutEvent(QFocusEvent *event)
{
    m_focused = false;
    m_finishedEmitted = false;
    QLineEdit::focusOutEvent(event);
    // The pages act on every box that is left with acceptable input (the parametric table
    // sends its band then), but QLineEdit reports a focus-out only after an edit. The
    // context menu taking the focus is no leaving, as for QLineEdit itself.
    const QWidget *popup = QApplication::activePopupWidget();
    const bool ownMenu = event->reason() == Qt::PopupFocusReason && popup && popup->parentWidget() == this;
    if (!m_finishedEmitted && !ownMenu && hasAcceptableInput())
        emit editingFinished();
    emit OutSelected();
}

bool takeNewEntry(QLineEdit *box)
{
    if (!box || !box->isModified())
        return false;
    box->setModified(false);
    return true;
}
