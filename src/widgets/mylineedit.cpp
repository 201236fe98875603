#include "mylineedit.h"
#include "wheeldelta.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>

MyLineEdit::MyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, [this] {
        m_finishedEmitted = true;
        m_storedText = text();
    });
    // QLineEdit reports an edit of the user's with textEdited just before its textChanged.
    connect(this, &QLineEdit::textEdited, this, [this] { m_typing = true; });
    connect(this, &QLineEdit::textChanged, this, &MyLineEdit::noteTextChange);
}

void MyLineEdit::setWidestTexts(const QStringList &texts)
{
    m_widestTexts = texts;
    updateGeometry();
}

// QLineEdit draws its text 2 px in from the sides of its contents, within the text margins
// and the frame its style draws; a wider text is scrolled and loses its first characters.
QSize MyLineEdit::minimumSizeHint() const
{
    QSize size = QLineEdit::minimumSizeHint();
    if (m_widestTexts.isEmpty())
        return size;
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (const QString &text : m_widestTexts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    constexpr int kBesideText = 2;
    const QMargins text = textMargins();
    const QMargins contents = contentsMargins();
    const int width = widest + 2 * kBesideText + text.left() + text.right() + contents.left() + contents.right();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize framed = style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, size.height()), this);
    size.setWidth(std::max(size.width(), framed.width()));
    return size;
}

void MyLineEdit::noteTextChange(const QString &text)
{
    if (m_typing)
        m_typing = false;
    else
        m_storedText = text;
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
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        settleEntry();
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
    // The pages act on every box that is left with acceptable input (the parametric table
    // sends its band then), but QLineEdit reports a focus-out only after an edit. The
    // context menu taking the focus is no leaving, as for QLineEdit itself.
    const QWidget *popup = QApplication::activePopupWidget();
    const bool ownMenu = event->reason() == Qt::PopupFocusReason && popup && popup->parentWidget() == this;
    if (!ownMenu)
        settleEntry();
    QLineEdit::focusOutEvent(event);
    if (!m_finishedEmitted && !ownMenu && hasAcceptableInput())
        emit editingFinished();
    emit OutSelected();
}

void MyLineEdit::settleEntry()
{
    const QValidator *v = validator();
    if (!v || hasAcceptableInput())
        return;
    QString fixed = text();
    v->fixup(fixed);
    int position = fixed.size();
    if (v->validate(fixed, position) == QValidator::Acceptable) {
        const bool typed = isModified();
        setText(fixed);
        setModified(typed);
        return;
    }
    // Set as the program sets it: not modified, so the pages see no new entry.
    setText(m_storedText);
}

bool takeNewEntry(QLineEdit *box)
{
    if (!box || !box->isModified())
        return false;
    box->setModified(false);
    return true;
}

bool readBoxInt(const QLineEdit *box, const QString &text, int *value)
{
    const QValidator *v = box ? box->validator() : nullptr;
    bool ok = false;
    const int number = (v ? v->locale() : QLocale()).toInt(text, &ok);
    if (ok)
        *value = number;
    return ok;
}
