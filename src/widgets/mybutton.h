#pragma once

#include <QPushButton>

// The logo button of the title bar: a double click on it asks to close the program.
class MyButton : public QPushButton
{
    Q_OBJECT

public:
    explicit MyButton(QWidget *parent = nullptr);

    bool flag() const { return m_flag; }
    void setFlag(bool flag) { m_flag = flag; }

signals:
    void execClose();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool m_flag = false;
};
