/*
 * Sends enter and leave events to an AnimationButton and checks how its picture grows and shrinks
 * and which pixels it paints. The plain widget colour is sampled once before the tests, and
 * drawnArea treats every pixel that differs from it as drawn. Each test gets a new, shown 120 x
 * 120 button and loads pictures that are written to a temporary directory. Animations need the
 * event loop, so tests wait for the final size and some then wait longer to see that it holds.
 */
#include "animationbutton.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// sendEvent returns only after the button has handled the event, and the real pointer plays no
// part.
void hover(QWidget *w, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(w, &event);
}

// Box sizes seen at each repaint.
class SizeRecorder : public QObject
{
public:
    // The button is also the parent, so the recorder is deleted with it.
    explicit SizeRecorder(AnimationButton *button)
        : QObject(button), button(button)
    {
        button->installEventFilter(this);
    }
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            sizes << QSize(button->targetWidth(), button->targetHeight());
        // The filter sees the paint before the button does; returning false lets the paint go
        // ahead.
        return false;
    }

private:
    AnimationButton *button;
};

// Bounding box of the pixels in the rows above bottom that differ from the background, or a null
// QRect if none does.
QRect drawnArea(const QImage &image, const QColor &background, int bottom)
{
    QRect area;
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                area |= QRect(x, y, 1, 1);
    return area;
}
}

class TestAnimationButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void withoutPictureDrawsNothing();
    void restingSizeBelowNatural();
    void enterGrowsLeaveShrinks();
    void quickMovesKeepTheSize();
    void keepsAspectRatioInTheBox();
    void captionStaysInBottomRows();

private:
    QString picture(const QString &name, const QSize &size, const QColor &colour);

    QTemporaryDir dir;
    QColor background;
    AnimationButton *button = nullptr;
};

void TestAnimationButton::initTestCase()
{
    QVERIFY(dir.isValid());
    QWidget plain;
    plain.resize(10, 10);
    // The background depends on style and palette, so it is measured and not written as a
    // constant.
    background = plain.grab().toImage().pixelColor(0, 0);
}

void TestAnimationButton::init()
{
    button = new AnimationButton;
    button->resize(120, 120);
    button->show();
    QVERIFY(QTest::qWaitForWindowExposed(button));
}

void TestAnimationButton::cleanup()
{
    delete button;
    button = nullptr;
}

QString TestAnimationButton::picture(const QString &name, const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

void TestAnimationButton::withoutPictureDrawsNothing()
{
    button->setText("caption");
    const QImage image = button->grab().toImage();
    // The full height is searched, so this also shows that a caption alone is not painted.
    QCOMPARE(drawnArea(image, background, image.height()), QRect());
    hover(button, QEvent::Enter);
    QTest::qWait(50);
    QCOMPARE(drawnArea(button->grab().toImage(), background, image.height()), QRect());
}

void TestAnimationButton::restingSizeBelowNatural()
{
    button->setImage(picture("square.png", QSize(64, 64), Qt::red));
    QCOMPARE(button->imageWidth(), 64);
    QCOMPARE(button->imageHeight(), 64);
    // The resting box is 25 less than the picture each way: 64 - 25 = 39.
    QCOMPARE(button->targetWidth(), 39);
    QCOMPARE(button->targetHeight(), 39);
}

void TestAnimationButton::enterGrowsLeaveShrinks()
{
    button->setImage(picture("square.png", QSize(64, 64), Qt::red));
    auto *recorder = new SizeRecorder(button);

    hover(button, QEvent::Enter);
    QTRY_COMPARE_WITH_TIMEOUT(QSize(button->targetWidth(), button->targetHeight()), QSize(64, 64), 5000);
    for (const QSize &size : recorder->sizes) {
        QCOMPARE(size.width(), size.height());
        QVERIFY(size.width() >= 39 && size.width() <= 64);
        // Growth goes in steps of 5, so only 39, 44, 49, 54, 59 and 64 may be painted.
        QCOMPARE((size.width() - 39) % 5, 0);
    }
    // Growth must stop at the natural size and not run past it.
    QTest::qWait(100);
    QCOMPARE(button->targetWidth(), 64);

    // Drops the sizes from growing, so the loop below checks the shrinking alone.
    recorder->sizes.clear();
    hover(button, QEvent::Leave);
    QTRY_COMPARE_WITH_TIMEOUT(QSize(button->targetWidth(), button->targetHeight()), QSize(39, 39), 5000);
    for (const QSize &size : recorder->sizes)
        QCOMPARE((64 - size.width()) % 5, 0);
}

// Entering again before an animation has finished starts from the resting size, so the
// picture cannot creep smaller with every quick pass of the pointer.
void TestAnimationButton::quickMovesKeepTheSize()
{
    button->setImage(picture("square.png", QSize(64, 64), Qt::red));
    // Control does not return to the event loop between these events, so each animation is cut off
    // before a timer can advance it.
    for (int i = 0; i < 4; ++i) {
        hover(button, QEvent::Enter);
        hover(button, QEvent::Leave);
    }
    hover(button, QEvent::Enter);
    // The next animation must start from the resting 39, not from a size left by an interrupted
    // one.
    QCOMPARE(button->baseWidth(), 39);
    QTRY_COMPARE_WITH_TIMEOUT(button->targetWidth(), 64, 5000);
    QTest::qWait(300);
    QCOMPARE(button->targetWidth(), 64); // no leave animation still running
    // The last event decides: after leave, enter, leave the button must settle at rest.
    hover(button, QEvent::Leave);
    hover(button, QEvent::Enter);
    hover(button, QEvent::Leave);
    QTRY_COMPARE_WITH_TIMEOUT(button->targetWidth(), 39, 5000);
    QTest::qWait(300);
    QCOMPARE(button->targetWidth(), 39);
}

void TestAnimationButton::keepsAspectRatioInTheBox()
{
    button->setImage(picture("wide.png", QSize(80, 40), Qt::blue));
    // Taking 25 off each side gives a box that no longer has the picture's 2:1 shape.
    QCOMPARE(QSize(button->targetWidth(), button->targetHeight()), QSize(55, 15));
    // 80 x 40 fits 55 x 15 as 30 x 15, drawn from the box's corner
    // ((w - 1) / 2 - 27, (h - 1) / 2 - 7 - 10) = (32, 42).
    QImage image = button->grab().toImage();
    // Height limits the fit: 15 / 40 of 80 is 30. The divisions are whole: 119 / 2 = 59, 55 / 2 =
    // 27 and 15 / 2 = 7.
    QCOMPARE(drawnArea(image, background, image.height()), QRect(32, 42, 30, 15));

    hover(button, QEvent::Enter);
    QTRY_COMPARE_WITH_TIMEOUT(QSize(button->targetWidth(), button->targetHeight()), QSize(80, 40), 5000);
    image = button->grab().toImage();
    // At full size the same sum gives 59 - 40 = 19 and 59 - 20 - 10 = 29.
    QCOMPARE(drawnArea(image, background, image.height()), QRect(19, 29, 80, 40));
}

void TestAnimationButton::captionStaysInBottomRows()
{
    button->setImage(picture("square.png", QSize(64, 64), Qt::red));
    // The same button is grabbed with and without the caption, so the pixels that differ are the
    // caption's.
    const QImage without = button->grab().toImage();
    button->setText("Devices");
    const QImage with = button->grab().toImage();
    QRect changed;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    QVERIFY(!changed.isEmpty());
    // With a height of 120, no caption pixel may lie above row 100.
    QVERIFY2(changed.top() >= button->height() - 20, qPrintable(QString::number(changed.top())));
}

// Widgets need the QApplication that this macro creates.
QTEST_MAIN(TestAnimationButton)
#include "tst_animationbutton.moc"
