/*
 * Paints a captioned picture whose size follows two hover animations. Entering or leaving stops
 * the opposite animation, sets the base size and starts its own; each step derives the target size
 * from that base and asks for a repaint, and paintEvent() scales the picture to the target. Since
 * a step never builds on the previous target, interrupted animations leave no drift.
 */
#include "animationbutton.h"

#include <QImageReader>
#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr int kShrink = 25;         // the resting picture box is this much below natural size
constexpr int kGrowthPerStep = 5;   // each of the animation's 5 steps
constexpr int kDurationMs = 200;
constexpr int kCaptionHeight = 20;

QVariantAnimation *makeHoverAnimation(QObject *parent)
{
    auto *animation = new QVariantAnimation(parent);
    animation->setStartValue(0);
    // 25 / 5 gives steps 0..5, so the last step covers the whole difference; this needs kShrink to
    // be a multiple of kGrowthPerStep.
    animation->setEndValue(kShrink / kGrowthPerStep);
    animation->setDuration(kDurationMs);
    return animation;
}
}

AnimationButton::AnimationButton(QWidget *parent)
    : QWidget(parent)
    , m_enterAnimation(makeHoverAnimation(this))
    , m_leaveAnimation(makeHoverAnimation(this))
{
    connect(m_enterAnimation, &QVariantAnimation::valueChanged, this, &AnimationButton::enterImageChanged);
    connect(m_leaveAnimation, &QVariantAnimation::valueChanged, this, &AnimationButton::leaveImageChanged);
}

void AnimationButton::setImage(QString image)
{
    m_image = image;
    // When the size cannot be told, QImageReader gives -1 x -1, which qMax() turns into 0 x 0.
    const QSize size = QImageReader(image).size();
    m_imageWidth = m_baseWidth = qMax(0, size.width());
    m_imageHeight = m_baseHeight = qMax(0, size.height());
    // Taking 25 px off both sides changes the ratio: a 200 x 100 picture rests in a 175 x 75 box,
    // where KeepAspectRatio draws it at 150 x 75.
    m_targetWidth = m_imageWidth - kShrink;
    m_targetHeight = m_imageHeight - kShrink;
    update();
}

void AnimationButton::setText(QString text)
{
    m_text = text;
    update();
}

// Entering grows from the resting size whatever the last animation left behind, so quick
// moves in and out cannot shrink the picture step by step.
void AnimationButton::enterEvent(QEvent *)
{
    // Both animations write the same target size, so the other one has to stop first.
    m_leaveAnimation->stop();
    m_baseWidth = m_imageWidth - kShrink;
    m_baseHeight = m_imageHeight - kShrink;
    m_enterAnimation->start();
}

void AnimationButton::leaveEvent(QEvent *)
{
    m_enterAnimation->stop();
    // Shrinking counts down from the natural size even if growth was cut short at a smaller one.
    m_baseWidth = m_imageWidth;
    m_baseHeight = m_imageHeight;
    m_leaveAnimation->start();
}

void AnimationButton::enterImageChanged(QVariant index)
{
    const int v = index.toInt();
    // A natural width of 100 has base 75 here: step 2 gives 85, step 5 gives 100.
    m_targetWidth = m_baseWidth + kGrowthPerStep * v;
    m_targetHeight = m_baseHeight + kGrowthPerStep * v;
    update();
}

void AnimationButton::leaveImageChanged(QVariant index)
{
    const int v = index.toInt();
    // From base 100, step 2 gives 90 and step 5 the resting 75.
    m_targetWidth = m_baseWidth - kGrowthPerStep * v;
    m_targetHeight = m_baseHeight - kGrowthPerStep * v;
    update();
}

void AnimationButton::paintEvent(QPaintEvent *)
{
    // Without a picture path the caption is not drawn either.
    if (m_image.isEmpty())
        return;
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling starts from the full picture at each paint, so the loss of one step does not carry
    // into the next.
    const QPixmap picture(m_image);
    if (!picture.isNull()) {
        const QPixmap scaled = picture.scaled(m_targetWidth, m_targetHeight, Qt::KeepAspectRatio,
                                              Qt::SmoothTransformation);
        // Centred on the box, 10 px above the middle, leaving room for the caption.
        painter.drawPixmap((w - 1) / 2 - m_targetWidth / 2, (h - 1) / 2 - m_targetHeight / 2 - 10, scaled);
    }
    // Drawn last, the caption lies over a tall picture, and it still appears when the picture
    // fails to load.
    painter.drawText(QRect(0, h - kCaptionHeight, w, kCaptionHeight), Qt::AlignCenter, m_text);
}
