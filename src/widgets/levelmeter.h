#pragma once

#include <QColor>
#include <QVector>
#include <QWidget>

class QPainter;

// The common part of the vertical level meters: a gradient bar per level, red at the top and
// green at the bottom, covered from the top down to the level by a dark mask, in a rounded
// frame with a caption under each bar and a scale of 51 lines. Subclasses say which bars
// they show; everything is drawn in a 100 x 540 space stretched over the widget.
class LevelMeter : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double leftValue READ leftValue WRITE setLeftValue)
    Q_PROPERTY(double rightValue READ rightValue WRITE setRightValue)
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int valueDim READ valueDim WRITE setValueDim)
    Q_PROPERTY(QColor colorBg READ colorBg WRITE setColorBg)
    Q_PROPERTY(QColor colorValue READ colorValue WRITE setColorValue)
    Q_PROPERTY(QColor colorHigh READ colorHigh WRITE setColorHigh)
    Q_PROPERTY(QColor colorLow READ colorLow WRITE setColorLow)
    Q_PROPERTY(QColor labelColor READ labelColor)

public:
    double leftValue() const { return m_leftValue; }
    double rightValue() const { return m_rightValue; }
    double minValue() const { return m_minValue; }
    double maxValue() const { return m_maxValue; }
    int valueDim() const { return m_valueDim; }
    QColor colorBg() const { return m_colorBg; }
    QColor colorValue() const { return m_colorValue; }
    QColor colorHigh() const { return m_colorHigh; }
    QColor colorLow() const { return m_colorLow; }
    QColor labelColor() const { return m_labelColor; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void setColorBg(const QColor &colorBg);
    void setColorValue(const QColor &colorValue);
    void setColorHigh(const QColor &colorHigh);
    void setColorLow(const QColor &colorLow);
    void setValueDim(int valueDim);
    // Levels are clamped to the range; a later range change leaves them as they are.
    void setLeftValue(double leftValue);
    void setRightValue(double rightValue);
    // A bound set past the other one swaps roles with it, so the minimum never exceeds the maximum.
    void setMinValue(double minValue);
    void setMaxValue(double maxValue);

signals:
    void valueLChanged(double value);
    void valueRChanged(double value);

protected:
    // One bar of the meter, in the 100 x 540 space.
    struct Bar {
        int x;
        int width;
        double level;
        QString caption;
    };

    LevelMeter(int valueDim, QWidget *parent);
    virtual QVector<Bar> bars() const = 0;

    void paintEvent(QPaintEvent *event) override;
    // The levels as numbers in boxes above the bars, then both level signals. The paint
    // handler leaves it out; a subclass that wants the numbers calls it with a painter that
    // has the meter's window set.
    void drawValueBoxes(QPainter *painter);

private:
    void beginPainting(QPainter *painter);
    void drawFrameAndCaptions();
    void drawBarsAndScale();
    double clampedLevel(double level) const;
    double shownHeight(double level) const;

    double m_leftValue = 0.0;
    double m_rightValue = 0.0;
    double m_minValue = 0.0;
    double m_maxValue = 100.0;
    int m_valueDim;
    QColor m_colorBg{60, 60, 60};
    QColor m_colorValue{Qt::white};
    QColor m_colorHigh{Qt::red};
    QColor m_colorLow{80, 255, 0};
    QColor m_labelColor{210, 210, 210};
};
