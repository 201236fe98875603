#pragma once

#include <QSlider>

// The horizontal value slider of the pages. Its wheel works only while it has focus, so
// turning the wheel over a page moves no slider by accident; Up and Down are reported
// instead of moving the value.
class HSlider : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(int step READ step WRITE setStep)
    Q_PROPERTY(bool focused READ focused)

public:
    explicit HSlider(QWidget *parent = nullptr);

    // Kept for the forms; the wheel always moves by 1.
    int step() const { return m_step; }
    void setStep(int step) { m_step = step; }

    bool focused() const { return m_focused; }

signals:
    void InSelected();
    void OutSelected();
    void keyPressLeft();
    void keyPressRight();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_step = 0;
    bool m_focused = false;
};
