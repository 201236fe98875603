/*
 * Holds the dial's range, value, angles, colours and hover state as plain fields, with getters
 * that only read them and slots that check a new setting before storing it. The properties use the
 * same getters and slots, so forms and style sheets pass through the same checks. Event handlers
 * feed the value and the animation, and the drawing methods read the fields at the next paint.
 */
#pragma once

#include <QColor>
#include <QWidget>

class QPainter;
class QVariantAnimation;

// A round dial: a ring coloured from the minimum up to the value, a pointer and, if wanted,
// the value as text. Press, drag or wheel set the value. On a range of exactly 20 to 20000
// the wheel steps along the device's frequency codes, which makes it a frequency knob.
// Hovering widens the ring in a short animation.
class GaugeProgressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(int precision READ precision WRITE setPrecision)
    Q_PROPERTY(int startAngle READ startAngle WRITE setStartAngle)
    Q_PROPERTY(int endAngle READ endAngle WRITE setEndAngle)
    Q_PROPERTY(QColor bgColor READ bgColor WRITE setBgColor)
    Q_PROPERTY(QColor progressColor READ progressColor WRITE setProgressColor)
    Q_PROPERTY(QColor progressBgColor READ progressBgColor WRITE setProgressBgColor)
    Q_PROPERTY(QColor circleColorStart READ circleColorStart WRITE setCircleColorStart)
    Q_PROPERTY(QColor circleColorEnd READ circleColorEnd WRITE setCircleColorEnd)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(bool showPointer READ showPointer WRITE setShowPointer)
    Q_PROPERTY(bool showValue READ showValue WRITE setShowValue)
    Q_PROPERTY(PointerStyle pointerStyle READ pointerStyle WRITE setPointerStyle)

public:
    enum PointerStyle {
        PointerStyle_Circle = 0,     // a small disc
        PointerStyle_Indicator = 1,  // a needle with a hub
        PointerStyle_IndicatorR = 2, // a needle with a rounded outline and a hub
        PointerStyle_Triangle = 3    // a small triangle at the ring
    };
    // Registers the names with the meta-object system, so the property can be set by name as well
    // as by number.
    Q_ENUM(PointerStyle)

    explicit GaugeProgressBar(QWidget *parent = nullptr);

    double minValue() const { return m_minValue; }
    double maxValue() const { return m_maxValue; }
    double value() const { return m_value; }
    int precision() const { return m_precision; }
    int startAngle() const { return m_startAngle; }
    int endAngle() const { return m_endAngle; }
    QColor bgColor() const { return m_bgColor; }
    QColor progressColor() const { return m_progressColor; }
    QColor progressBgColor() const { return m_progressBgColor; }
    QColor circleColorStart() const { return m_circleColorStart; }
    QColor circleColorEnd() const { return m_circleColorEnd; }
    QColor textColor() const { return m_textColor; }
    bool showPointer() const { return m_showPointer; }
    bool showValue() const { return m_showValue; }
    PointerStyle pointerStyle() const { return m_pointerStyle; }

    // True from the moment the mouse enters until it leaves, not just while the animation runs.
    bool hover() const { return m_hover; }
    // Radii of the cover disc and of the inner disc, in dial units (the smaller side is 200).
    int radiusCoverCircle() const { return m_radiusCoverCircle; }
    int radiusCircle() const { return m_radiusCircle; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void setRange(double minValue, double maxValue);
    // Forwards to the double version. Both limits must have the same type in a call: setRange(0,
    // 1.5) is ambiguous and does not compile.
    void setRange(int minValue, int maxValue);
    void setMinValue(double minValue);
    void setMaxValue(double maxValue);
    void setValue(double value);
    void setValue(int value);
    void setPrecision(int precision);
    void setStartAngle(int startAngle);
    void setEndAngle(int endAngle);
    void setBgColor(const QColor &bgColor);
    void setProgressColor(const QColor &progressColor);
    void setProgressBgColor(const QColor &progressBgColor);
    void setCircleColorStart(const QColor &circleColorStart);
    void setCircleColorEnd(const QColor &circleColorEnd);
    void setTextColor(const QColor &textColor);
    void setShowPointer(bool showPointer);
    void setShowValue(bool showValue);
    void setPointerStyle(PointerStyle pointerStyle);

signals:
    // Carries the value with its fraction cut off, after the new value is stored. On a range of 0
    // to 1 it reports 0 until the value reaches 1, so a listener that needs fractions reads
    // value().
    void valueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    // Connected by its signature as text, so a changed name or parameter compiles but fails to
    // connect at run time.
    void updateRadius(const QVariant &radius);
    void setEasingCurve();

private:
    double span() const;
    double valueAngle() const;
    void setValueAt(const QPoint &pos);
    void restartHoverAnimation(bool hover);
    void setColor(QColor &member, const QColor &color);

    // The drawing methods expect a painter already centred and scaled by paintEvent. They restore
    // what they change, so their order decides only what covers what.
    void drawBackground(QPainter *painter);
    void drawRing(QPainter *painter);
    void drawCoverCircle(QPainter *painter);
    void drawInnerCircle(QPainter *painter);
    void drawPointer(QPainter *painter);
    void drawValue(QPainter *painter);

    // The minimum stays below the maximum and the value between them; the setters keep this, and
    // the angle calculation and wheel steps rely on it.
    double m_minValue = 0.0;
    double m_maxValue = 100.0;
    double m_value = 0.0;
    // Decimals of the drawn text, 0 to 3; the stored value is not rounded.
    int m_precision = 0;
    // Both angles are measured from the bottom point, the start clockwise and the end
    // counter-clockwise. At 0 and 0 the range fills the whole circle.
    int m_startAngle = 0;
    int m_endAngle = 0;
    QColor m_bgColor{30, 30, 30};
    QColor m_progressColor{100, 184, 255};
    QColor m_progressBgColor{50, 50, 50};
    QColor m_circleColorStart{80, 80, 80};
    QColor m_circleColorEnd{50, 50, 50};
    QColor m_textColor{200, 200, 200};
    bool m_showPointer = true;
    bool m_showValue = false;
    PointerStyle m_pointerStyle = PointerStyle_Circle;

    bool m_hover = false;
    // These are also the radii at which the animation ends after the mouse leaves: 75 + 10 and 70
    // + 10.
    int m_radiusCoverCircle = 85;
    int m_radiusCircle = 80;
    // A child object of the widget, deleted with it.
    QVariantAnimation *m_animation = nullptr;
    bool m_pressed = false;
};
