#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// An on/off switch drawn by itself: a track, a knob that slides to its end in small
// timed steps, and a text beside the knob; or one picture per state.
class SwitchButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool checked READ checked WRITE setChecked)
    Q_PROPERTY(int startX READ startX)
    Q_PROPERTY(int endX READ endX)
    Q_PROPERTY(int step READ step)

public:
    enum ButtonStyle {
        ButtonStyle_Rect = 0,     // rounded rectangle track, knob half the width
        ButtonStyle_CircleIn = 1, // capsule track, round knob inside it
        ButtonStyle_CircleOut = 2, // inset track, round knob larger than it
        ButtonStyle_Image = 3     // one picture per state
    };
    Q_ENUM(ButtonStyle)

    explicit SwitchButton(QWidget *parent = nullptr);

    bool checked() const { return m_checked; }
    ButtonStyle buttonStyle() const { return m_buttonStyle; }
    QString textOff() const { return m_textOff; }
    QString textOn() const { return m_textOn; }
    QString imageOff() const { return m_imageOff; }
    QString imageOn() const { return m_imageOn; }
    int space() const { return m_space; }
    int rectRadius() const { return m_rectRadius; }
    int step() const { return m_step; }
    int startX() const { return m_startX; }
    int endX() const { return m_endX; }
    bool changeBug() const { return m_changeBug; }
    bool isTimerActive() const { return m_timer.isActive(); }
    // Where the track is drawn, and the text of a state.
    QRect trackRect() const;
    QRect textRect(bool on) const;

    QSize minimumSizeHint() const override;

signals:
    void checkedChanged(bool checked);

public slots:
    void setChecked(bool checked);
    void setButtonStyle(SwitchButton::ButtonStyle buttonStyle);
    void setBgColor(QColor bgColorOff, QColor bgColorOn);
    void setSliderColor(QColor sliderColorOff, QColor sliderColorOn);
    void setTextColor(QColor textColorOff, QColor textColorOn);
    void setText(QString textOff, QString textOn);
    void setImage(QString imageOff, QString imageOn);
    void setSpace(int space);
    void setRectRadius(int rectRadius);
    // Makes setChecked slide the knob too; the pages that load a switch call it first.
    void ChangeBug();
    void setFontSize(QFont font);

private slots:
    void updateValue();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int onEndX() const;
    void shapeChanged();
    void startSliding();
    void drawTrack(QPainter *painter);
    void drawKnob(QPainter *painter);
    void drawText(QPainter *painter);
    void drawImage(QPainter *painter);

    bool m_checked = false;
    ButtonStyle m_buttonStyle = ButtonStyle_Rect;
    QColor m_bgColorOff{190, 190, 190};
    QColor m_bgColorOn{209, 233, 255};
    QColor m_sliderColorOff{80, 80, 80};
    QColor m_sliderColorOn{100, 184, 255};
    QColor m_textColorOff{255, 255, 255};
    QColor m_textColorOn{10, 10, 10};
    QString m_textOff;
    QString m_textOn;
    // No such pictures are compiled in; a form that wants the image style names its own.
    QString m_imageOff = QStringLiteral(":/image/btncheckoff1.png");
    QString m_imageOn = QStringLiteral(":/image/btncheckon1.png");
    int m_space = 2;
    int m_rectRadius = 5;
    int m_step;
    int m_startX = 0;
    int m_endX = 0;
    QTimer m_timer;
    bool m_changeBug = false;
};
