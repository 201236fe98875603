#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class QPainter;

// A picker that shows one item of a list in the middle, between two lines, with its
// neighbours smaller and dimmer beside it, top to bottom or left to right. Dragging rolls the
// list by one item at a time, the wheel steps it, and a click in the first or last third
// steps back or on by one.
class Tumbler : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QStringList listValue READ listValue WRITE setListValue)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QString currentValue READ currentValue WRITE setCurrentValue NOTIFY currentValueChanged)
    Q_PROPERTY(bool horizontal READ horizontal WRITE setHorizontal)
    Q_PROPERTY(bool clickEnable READ clickEnable WRITE setClickEnable)
    Q_PROPERTY(QColor foreground READ foreground WRITE setForeground)
    Q_PROPERTY(QColor background READ background WRITE setBackground)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)

public:
    explicit Tumbler(QWidget *parent = nullptr);

    QStringList listValue() const { return m_listValue; }
    int currentIndex() const { return m_currentIndex; }
    QString currentValue() const { return m_currentValue; }
    bool horizontal() const { return m_horizontal; }
    bool clickEnable() const { return m_clickEnable; }
    QColor foreground() const { return m_foreground; }
    QColor background() const { return m_background; }
    QColor lineColor() const { return m_lineColor; }
    QColor textColor() const { return m_textColor; }
    // Drag displacement of the items, in pixels along the running direction.
    int offset() const { return m_offset; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void setListValue(const QStringList &listValue);
    void setCurrentIndex(int currentIndex);
    void setCurrentValue(const QString &currentValue);
    void setHorizontal(bool horizontal);
    void setClickEnable(bool clickEnable);
    void setForeground(const QColor &foreground);
    void setBackground(const QColor &background);
    void setLineColor(const QColor &lineColor);
    void setTextColor(const QColor &textColor);

signals:
    void clicked();
    void currentIndexChanged(int currentIndex);
    void currentValueChanged(const QString &currentValue);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int along(const QPoint &pos) const;
    int extent() const;
    int step() const;
    int lastIndex() const;
    void report();
    void rollOver();
    QFont itemFont(int displacement) const;
    QRect itemRect(int displacement, const QString &text) const;
    int currentPos() const;
    void drawItem(QPainter *painter, int displacement, const QString &text, const QColor &color);
    void setColor(QColor &member, const QColor &color);

    QStringList m_listValue;
    int m_currentIndex = 0;
    QString m_currentValue = QStringLiteral("1");
    bool m_horizontal = false;
    bool m_clickEnable = true;
    QColor m_foreground{140, 140, 140};
    QColor m_background{40, 40, 40};
    QColor m_lineColor{46, 142, 180, 200};
    QColor m_textColor{255, 255, 255};

    int m_percent = 3;
    int m_offset = 0;
    bool m_pressed = false;
    bool m_rolledSincePress = false;
    int m_pressPos = 0;
    int m_lastReportedIndex = -1;
};
