#pragma once

#include <QWidget>

namespace Ui {
class TestForm;
}

// A trial layout of the music input and music mode buttons; its buttons are wired to
// nothing and it touches no setting.
class TestForm : public QWidget
{
    Q_OBJECT

public:
    explicit TestForm(QWidget *parent = nullptr);
    ~TestForm() override;

private:
    Ui::TestForm *ui;
};
