#pragma once

#include <QSlider>
#include <QStyle>
#include <QTimer>

// The vertical gain slider of the parametric EQ table. A press on the groove above the
// handle walks the value up in timed page steps; the wheel steps whether focused or not;
// Left and Right are reported instead of moving the value, so the page can pick the
// neighbouring band; focus changes are reported too.
class DSlider : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(int step READ step WRITE setStep)
    Q_PROPERTY(int upperLimit READ upperLimit WRITE setUpperLimit)

public:
    explicit DSlider(QWidget *parent = nullptr);

    int step() const { return m_step; }
    void setStep(int step);

    // These hide QSlider's own (they are not virtual): through a DSlider the new
    // maximum also becomes the limit of the wheel, the drag and the groove walk.
    void setMaximum(int max);
    void setRange(int min, int max);

    int upperLimit() const { return m_upperLimit; }
    void setUpperLimit(int limit) { m_upperLimit = limit; }

    int targetValue() const { return m_targetValue; }
    int pressedPart() const { return m_pressedPart; }
    bool isRepeatTimerActive() const { return m_repeatTimer.isActive(); }

signals:
    void InSelected();
    void OutSelected();
    void keyPressLeft();
    void keyPressRight();

protected slots:
    void timerRead();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int along(const QPoint &point) const;
    int valueAtPixel(int pixel) const;
    QRect handleRect() const;
    void paintTicks();

    int m_step = 1;
    int m_upperLimit;
    int m_pressOffset = 0;
    int m_targetValue = 0;
    QTimer m_repeatTimer;
    int m_pressedPart = QStyle::SC_None;
};
