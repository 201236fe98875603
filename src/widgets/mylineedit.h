#pragma once

#include <QLineEdit>
#include <QStringList>

// The value box of the forms. Focus changes, wheel turns (only while focused) and the
// navigation keys are reported as signals, so the page steps the value or moves to
// another box; the box itself never changes its text for them.
// A box with a validator that is left, or given Return, with an entry the validator does
// not accept (out of range, too short, empty) shows its stored value again, as a spin box
// corrects to its previous value: the last text set by the program or finished by the user.
class MyLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool focused READ focused)

public:
    explicit MyLineEdit(QWidget *parent = nullptr);

    bool focused() const { return m_focused; }

    // The texts the box may show at their widest (a range's ends, say): however small its
    // layout makes it, the minimum size hint leaves room for the widest of them.
    void setWidestTexts(const QStringList &texts);
    QStringList widestTexts() const { return m_widestTexts; }
    QSize minimumSizeHint() const override;

signals:
    void InSelected();
    void OutSelected();
    void IswheelTo();
    void IswheelDown();
    void keyPressTo();
    void keyPressDown();
    void keyPressPgUp();
    void keyPressPgDn();
    void keyPressHome();
    void keyPressEnd();
    void keyPressLeft();
    void keyPressRight();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // On Return and on leaving: an entry the validator's fix-up makes acceptable stays the
    // user's (QLineEdit's own fix-up clears the modified flag as a text set by the program
    // would); any other unaccepted entry gives way to the stored text.
    void settleEntry();
    void noteTextChange(const QString &text);

    bool m_focused = false;
    bool m_finishedEmitted = false;
    bool m_typing = false; // between textEdited and the textChanged of the same edit
    QString m_storedText;
    QStringList m_widestTexts;
};

// A value box reports editingFinished at every focus-out, so a slot that must act once per
// typed entry asks this: true for a new entry (which it then marks as taken), else false.
bool takeNewEntry(QLineEdit *box);

// The whole number in text as the box's validator reads it (in the validator's locale, so
// with its group separators; the default locale for a box without one). False for text
// that is no whole number.
bool readBoxInt(const QLineEdit *box, const QString &text, int *value);
