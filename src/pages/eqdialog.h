#pragma once

#include <QDialog>

#include <memory>

// The body of the EQ placeholder dialogs: a dialog frame with only a close button, the
// dialog's form, and Control with the dialog's own key closing it; Escape does not.
class EqDialog : public QDialog
{
    Q_OBJECT

protected:
    // Sets the form up on the dialog and keeps it as long as the dialog lives; the title
    // replaces the form's own.
    template <class Form>
    EqDialog(Form *form, Qt::Key closeKey, const QString &title, QWidget *parent)
        : QDialog(parent)
        , ui(form, [](void *f) { delete static_cast<Form *>(f); })
        , closeKey(closeKey)
    {
        form->setupUi(this);
        setUpWindow(title);
    }

    void keyPressEvent(QKeyEvent *event) override;

private:
    void setUpWindow(const QString &title);

    std::unique_ptr<void, void (*)(void *)> ui;
    Qt::Key closeKey;
};
