#pragma once

#include <QVariant>
#include <QWidget>

class QVariantAnimation;

// A picture with a caption below it; the picture grows to its natural size while the
// pointer is over the button and shrinks back 25 px when it leaves, over 200 ms.
class AnimationButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int targetWidth READ targetWidth)
    Q_PROPERTY(int targetHeight READ targetHeight)

public:
    explicit AnimationButton(QWidget *parent = nullptr);

    QString image() const { return m_image; }
    QString text() const { return m_text; }
    int imageWidth() const { return m_imageWidth; }
    int imageHeight() const { return m_imageHeight; }
    int baseWidth() const { return m_baseWidth; }
    int baseHeight() const { return m_baseHeight; }
    int targetWidth() const { return m_targetWidth; }
    int targetHeight() const { return m_targetHeight; }

public slots:
    void setImage(QString image);
    void setText(QString text);

private slots:
    void enterImageChanged(QVariant index);
    void leaveImageChanged(QVariant index);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_baseWidth = 0;
    int m_baseHeight = 0;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    QVariantAnimation *m_enterAnimation;
    QVariantAnimation *m_leaveAnimation;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    QString m_text;
    QString m_image;
};
