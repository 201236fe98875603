/*
 * Checks a SwitchButton's state, the slide of its knob and the pixels it paints. Each test gets a
 * new switch, shown at 100x30, and most expected numbers follow from that size. A press or
 * setChecked() changes the state at once, while the knob follows on a timer, so tests wait for the
 * timer to stop before they read the final position or grab a picture. Shapes and texts are found
 * by comparing pixels in rendered images.
 */
#include "switchbutton.h"
#include "widgettestsupport.h"

#include <QHBoxLayout>
#include <QTemporaryDir>

#include <functional>

namespace {
// Sends no release, because the press alone switches the state.
void press(QWidget *w)
{
    widget_test::sendMouse(w, QEvent::MouseButtonPress, w->rect().center());
}

// The knob position after each tick of the switch's own timer.
QList<int> *recordTicks(SwitchButton *button)
{
    // The list lives on the heap because the switch outlives the test function that asks for it;
    // it is deleted when the switch is destroyed.
    auto *ticks = new QList<int>;
    QTimer *timer = button->findChild<QTimer *>();
    // The switch has connected its own slot before this one, and slots run in order of connection,
    // so startX() is read after the tick has moved the knob.
    QObject::connect(timer, &QTimer::timeout, button, [button, ticks] { ticks->append(button->startX()); });
    QObject::connect(button, &QObject::destroyed, [ticks] { delete ticks; });
    return ticks;
}

// What the switch itself paints, on a transparent ground.
QImage painted(SwitchButton *button)
{
    QImage image(button->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Empty flags leave out the window background and child widgets, so pixels the switch does not
    // paint stay transparent.
    button->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Joins a 1x1 rectangle for each pixel that taken() accepts: hits at (2,3) and (5,4) give x 2, y
// 3, width 4, height 2. With no hit the result is a null rectangle.
QRect boundsOf(const QImage &image, const std::function<bool(int x, int y)> &taken)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (taken(x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool isPlain(const QImage &image, const QColor &colour, const QRect &area)
{
    // bottom() and right() are the last row and column inside the rectangle, hence the <=. The
    // area must lie within the image; an empty area counts as plain.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}
}

class TestSwitchButton : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaults();
    void pressSlidesKnob_data();
    void pressSlidesKnob();
    void pressWhileSlidingTurnsRound();
    void narrowSwitchStillArrives_data();
    void narrowSwitchStillArrives();
    void setCheckedWithSameStateDoesNothing();
    void setCheckedMovesKnobOnlyAfterChangeBug();
    void resizeOfOnSwitchPlacesKnob();
    void resizeWhileSlidingEndsOnNewSize();
    void paintsStateColours();
    void keepsItsShapeAtAnySize_data();
    void keepsItsShapeAtAnySize();
    void squeezedLayoutLeavesRoomForTheTexts();
    void emptyTextsDrawNoText();
    void imageStyleWithoutPictures();
    void imageStyleDrawsPicture();

private:
    SwitchButton *button = nullptr;
};

void TestSwitchButton::init()
{
    button = new SwitchButton;
    button->resize(100, 30);
    button->show();
    // The tests depend on timers, resizes and painting, so they start only once the window is on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(button));
}

void TestSwitchButton::cleanup()
{
    delete button;
    button = nullptr;
}

void TestSwitchButton::defaults()
{
    // A separate switch is used because init() has already resized and shown the other one.
    SwitchButton fresh;
    QVERIFY(!fresh.checked());
    QCOMPARE(fresh.buttonStyle(), SwitchButton::ButtonStyle_Rect);
    QCOMPARE(fresh.space(), 2);
    QCOMPARE(fresh.rectRadius(), 5);
    QVERIFY(fresh.textOff().isEmpty() && fresh.textOn().isEmpty());
    QCOMPARE(fresh.imageOff(), QString(":/image/btncheckoff1.png"));
    QCOMPARE(fresh.imageOn(), QString(":/image/btncheckon1.png"));
    // The default pictures do not exist in this test program; imageStyleWithoutPictures() relies
    // on that.
    QVERIFY(!QFile::exists(fresh.imageOff()) && !QFile::exists(fresh.imageOn()));
    QCOMPARE(fresh.font().family(), QString("Microsoft Yahei"));
    QCOMPARE(fresh.font().pointSize(), 10);
    QCOMPARE(fresh.font().weight(), int(QFont::Bold));
    QVERIFY(!fresh.changeBug());
}

void TestSwitchButton::pressSlidesKnob_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("end");
    // At 100x30 the rect knob ends at half the width, 50. The inner circle ends at width minus
    // height, 70, and the outer one 2 px further, at 72.
    QTest::newRow("rect") << int(SwitchButton::ButtonStyle_Rect) << 50;
    QTest::newRow("circle in") << int(SwitchButton::ButtonStyle_CircleIn) << 70;
    QTest::newRow("circle out") << int(SwitchButton::ButtonStyle_CircleOut) << 72;
}

void TestSwitchButton::pressSlidesKnob()
{
    QFETCH(int, style);
    QFETCH(int, end);
    button->setButtonStyle(SwitchButton::ButtonStyle(style));
    QSignalSpy changed(button, &SwitchButton::checkedChanged);
    QList<int> *ticks = recordTicks(button);

    press(button);
    // The signal comes with the press, before the knob has moved, and the end of the slide adds no
    // second one.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    // The step is the width divided by 50 in whole pixels, so 100 gives 2.
    QCOMPARE(button->step(), 2);
    QCOMPARE(button->endX(), end);
    QTRY_VERIFY_WITH_TIMEOUT(!button->isTimerActive(), 5000);
    QCOMPARE(button->startX(), end);

    // 2 px a tick, then one more tick that finds the end and stops.
    QList<int> expected;
    // For the rect style this gives 2, 4 and so on up to 50, then 50 once more: 26 ticks.
    for (int x = 2; x <= end; x += 2)
        expected << x;
    expected << end;
    QCOMPARE(*ticks, expected);
    QCOMPARE(changed.count(), 1);

    ticks->clear();
    press(button);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toBool(), false);
    QCOMPARE(button->endX(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!button->isTimerActive(), 5000);
    QCOMPARE(button->startX(), 0);
    // The way back starts from the end position, so the first tick of the rect style finds the
    // knob at 48.
    QCOMPARE(ticks->first(), end - 2);
}

void TestSwitchButton::pressWhileSlidingTurnsRound()
{
    press(button);
    // Waits until the knob is visibly under way, so that the second press falls in the middle of
    // the slide.
    QTRY_VERIFY_WITH_TIMEOUT(button->startX() >= 10, 5000);
    press(button);
    QVERIFY(!button->checked());
    QCOMPARE(button->endX(), 0);
    // The knob had not reached 50 when it was turned round; it goes back from where it is.
    QVERIFY(button->startX() < 50);
    QTRY_VERIFY_WITH_TIMEOUT(!button->isTimerActive(), 5000);
    QCOMPARE(button->startX(), 0);
}

void TestSwitchButton::narrowSwitchStillArrives_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("end");
    QTest::newRow("narrow rect") << int(SwitchButton::ButtonStyle_Rect) << QSize(40, 20) << 20;
    QTest::newRow("narrow circle") << int(SwitchButton::ButtonStyle_CircleIn) << QSize(30, 20) << 10;
    // The knob cannot be larger than the 20 px width, so the inner circle has no way to go and the
    // outer one only its 2 px.
    QTest::newRow("taller than wide") << int(SwitchButton::ButtonStyle_CircleIn) << QSize(20, 40) << 0;
    QTest::newRow("taller than wide, out") << int(SwitchButton::ButtonStyle_CircleOut) << QSize(20, 40) << 2;
}

// Below 50 px the width gives no whole step; the knob still moves 1 px a tick.
void TestSwitchButton::narrowSwitchStillArrives()
{
    QFETCH(int, style);
    QFETCH(QSize, size);
    QFETCH(int, end);
    button->setButtonStyle(SwitchButton::ButtonStyle(style));
    button->resize(size);
    // The resize may take effect later, and the end position depends on the size, so the press has
    // to wait for it.
    QTRY_COMPARE(button->size(), size);
    press(button);
    QCOMPARE(button->step(), 1);
    QCOMPARE(button->endX(), end);
    QTRY_VERIFY_WITH_TIMEOUT(!button->isTimerActive(), 5000);
    QCOMPARE(button->startX(), end);
    press(button);
    QTRY_VERIFY_WITH_TIMEOUT(!button->isTimerActive(), 5000);
    QCOMPARE(button->startX(), 0);
}

void TestSwitchButton::setCheckedWithSameStateDoesNothing()
{
    QSignalSpy changed(button, &SwitchButton::checkedChanged);
    // With this set, a change through setChecked() moves the knob, so an idle timer shows that
    // nothing changed.
    button->ChangeBug();
    button->setChecked(false);
    QVERIFY(!button->isTimerActive());
    QVERIFY(!button->checked());
    button->setChecked(true);
    button->setChecked(true);
    QVERIFY(button->checked());
    // setChecked() sends no signal even for a real change; only a press does.
    QCOMPARE(changed.count(), 0);
}

void TestSwitchButton::setCheckedMovesKnobOnlyAfterChangeBug()
{
    QSignalSpy changed(button, &SwitchButton::checkedChanged);
    button->setChecked(true);
    QVERIFY(button->checked());
    QVERIFY(!button->isTimerActive());
    // Gives a wrongly started slide time to show itself before the position is read.
    QTest::qWait(50);
    QCOMPARE(button->startX(), 0);

    button->ChangeBug();
    QVERIFY(button->changeBug());
    // The switch is already on and setting the same state does nothing, so it has to go off first
    // for the next call to count.
    button->setChecked(false);
    button->setChecked(true);
    QVERIFY(button->isTimerActive());
    QTRY_VERIFY_WITH_TIMEOUT(!button->isTimerActive(), 5000);
    QCOMPARE(button->startX(), 50);
    button->setChecked(false);
    QTRY_VERIFY_WITH_TIMEOUT(!button->isTimerActive(), 5000);
    QCOMPARE(button->startX(), 0);
    QCOMPARE(changed.count(), 0);
}

void TestSwitchButton::resizeOfOnSwitchPlacesKnob()
{
    button->setButtonStyle(SwitchButton::ButtonStyle_CircleIn);
    button->setChecked(true);
    // Without ChangeBug() the switch is on while its knob still stands at the left; the resize
    // below puts it in place.
    QCOMPARE(button->startX(), 0);
    button->resize(120, 30);
    // 120 - 30 = 90, set directly without a slide. At 160 px the end is 130 and the step 160 / 50
    // = 3.
    QTRY_COMPARE(button->startX(), 90);
    QCOMPARE(button->step(), 2);
    button->resize(160, 30);
    QTRY_COMPARE(button->startX(), 130);
    QCOMPARE(button->step(), 3);
}

// A form that is laid out while a loaded switch is still sliding must not leave the
// knob at the end of the old size.
void TestSwitchButton::resizeWhileSlidingEndsOnNewSize()
{
    button->setButtonStyle(SwitchButton::ButtonStyle_CircleIn);
    button->ChangeBug();
    button->setChecked(true);
    QCOMPARE(button->endX(), 70);
    button->resize(60, 30);
    QTRY_COMPARE(button->width(), 60);
    QTRY_VERIFY_WITH_TIMEOUT(!button->isTimerActive(), 5000);
    // The new end is 60 - 30 = 30, whether or not the knob had already passed it on its way to 70.
    QCOMPARE(button->startX(), 30);
}

void TestSwitchButton::paintsStateColours()
{
    const QColor trackOff(190, 190, 190), trackOn(209, 233, 255), knobOff(80, 80, 80), knobOn(100, 184, 255);
    QImage image = button->grab().toImage();
    // The texts are empty by default, so the middle of each half shows plain knob or track colour.
    QCOMPARE(image.pixelColor(25, 15), knobOff);  // knob on the left half
    QCOMPARE(image.pixelColor(75, 15), trackOff);
    QCOMPARE(image.pixelColor(1, 15), trackOff);   // the gap around the knob

    press(button);
    QTRY_VERIFY_WITH_TIMEOUT(!button->isTimerActive(), 5000);
    image = button->grab().toImage();
    QCOMPARE(image.pixelColor(75, 15), knobOn);
    QCOMPARE(image.pixelColor(25, 15), trackOn);
}

void TestSwitchButton::keepsItsShapeAtAnySize_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("on");
    const struct { const char *name; QSize size; } shapes[] = {
        {"wide", {100, 30}}, {"the music page's", {67, 52}}, {"maximised", {99, 163}}, {"smallest", {41, 27}},
    };
    const struct { const char *name; SwitchButton::ButtonStyle style; } styles[] = {
        {"circle in", SwitchButton::ButtonStyle_CircleIn},
        {"circle out", SwitchButton::ButtonStyle_CircleOut},
        {"rect", SwitchButton::ButtonStyle_Rect},
    };
    // Three styles, four shapes and two states make 24 rows.
    for (const auto &style : styles)
        for (const auto &shape : shapes)
            for (bool on : {false, true})
                QTest::addRow("%s, %s, %s", style.name, shape.name, on ? "on" : "off")
                    << int(style.style) << shape.size << on;
}

// Whatever its widget's shape, the switch is drawn whole, no taller than wide (a round
// knob's track wider), and its knob leaves the text alone.
void TestSwitchButton::keepsItsShapeAtAnySize()
{
    QFETCH(int, style);
    QFETCH(QSize, size);
    QFETCH(bool, on);
    button->setButtonStyle(SwitchButton::ButtonStyle(style));
    button->setText("OFF", "ON");
    // Without this call setChecked(true) would leave the knob at the left, and the "on" rows would
    // look at the wrong picture.
    button->ChangeBug();
    button->setChecked(on);
    button->resize(size);
    QTRY_COMPARE(button->size(), size);
    QTRY_VERIFY_WITH_TIMEOUT(!button->isTimerActive(), 5000);

    // Transparent texts give a picture of track and knob alone. The same switch is painted again
    // below with visible texts, and the pixels that differ are the text.
    button->setTextColor(Qt::transparent, Qt::transparent);
    const QImage bare = painted(button);
    const QRect shape = boundsOf(bare, [&](int x, int y) { return qAlpha(bare.pixel(x, y)) > 0; });
    QVERIFY(!shape.isEmpty());
    const QString seen = QStringLiteral("drawn in %1,%2 %3x%4").arg(shape.x()).arg(shape.y()).arg(shape.width()).arg(shape.height());
    if (style == SwitchButton::ButtonStyle_Rect)
        QVERIFY2(shape.width() >= shape.height(), qPrintable(seen));
    else
        QVERIFY2(shape.width() > shape.height(), qPrintable(seen));
    // Rounded at all four corners: nothing of it runs off an edge of the widget.
    for (const QPoint corner : {shape.topLeft(), shape.topRight(), shape.bottomLeft(), shape.bottomRight()})
        QVERIFY2(qAlpha(bare.pixel(corner)) == 0, qPrintable(seen));

    const QColor knob = on ? QColor(100, 184, 255) : QColor(80, 80, 80);
    // Only exact matches count, so blended pixels at the knob's edge are left out of its bounds.
    const QRect knobArea = boundsOf(bare, [&](int x, int y) { return bare.pixelColor(x, y) == knob; });
    QVERIFY(!knobArea.isEmpty());
    button->setTextColor(Qt::white, Qt::black);
    const QImage withText = painted(button);
    const QRect text = boundsOf(withText, [&](int x, int y) { return withText.pixel(x, y) != bare.pixel(x, y); });
    QVERIFY(!text.isEmpty());
    QVERIFY2(!text.intersects(knobArea), qPrintable(seen));
}

void TestSwitchButton::squeezedLayoutLeavesRoomForTheTexts()
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *squeezed = new SwitchButton(&row);
    layout->addWidget(squeezed, 2);
    layout->addWidget(new QWidget(&row), 5);
    squeezed->setButtonStyle(SwitchButton::ButtonStyle_CircleIn);
    squeezed->setText("OFF", "ON");
    squeezed->ChangeBug();
    // One pixel is far less than the row needs, so the layout is squeezed to the least width it
    // allows.
    row.resize(1, 27);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    for (bool on : {false, true}) {
        squeezed->setChecked(on);
        QTRY_VERIFY_WITH_TIMEOUT(!squeezed->isTimerActive(), 5000);
        squeezed->setTextColor(Qt::transparent, Qt::transparent);
        const QImage bare = painted(squeezed);
        squeezed->setTextColor(Qt::white, Qt::black);
        const QImage withText = painted(squeezed);
        const QRect text = boundsOf(withText, [&](int x, int y) { return withText.pixel(x, y) != bare.pixel(x, y); });
        // The text must stay clear of the first and last column, where it would be cut off. A null
        // rectangle has left() 0, so a switch that draws no text fails as well.
        QVERIFY2(text.left() > 0 && text.right() < squeezed->width() - 1,
                 qPrintable(QStringLiteral("%1 px wide, text from %2 to %3").arg(squeezed->width()).arg(text.left()).arg(text.right())));
    }
}

void TestSwitchButton::emptyTextsDrawNoText()
{
    const QColor trackOn(209, 233, 255);
    button->setChecked(true); // the knob stays left; the text would be drawn in the left half
    button->ChangeBug();
    // The state is already on, so it goes off and on again to make the knob slide to the right.
    button->setChecked(false);
    button->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(!button->isTimerActive(), 5000);
    // Covers x 4 to 47 and y 4 to 25: inside the track's left half, away from its rounded corners
    // and from the knob, which begins at 50.
    const QRect textArea(4, 4, 44, 22);
    QVERIFY(isPlain(button->grab().toImage(), trackOn, textArea));
    button->setText("OFF", "ON");
    // The same area must change once there are texts; this shows that the check above looked in
    // the right place.
    QVERIFY(!isPlain(button->grab().toImage(), trackOn, textArea));
}

void TestSwitchButton::imageStyleWithoutPictures()
{
    QWidget plain;
    plain.resize(button->size());
    // An ordinary widget supplies the background colour, which depends on the style and palette in
    // use.
    const QColor background = plain.grab().toImage().pixelColor(0, 0);
    button->setButtonStyle(SwitchButton::ButtonStyle_Image);
    QVERIFY(isPlain(button->grab().toImage(), background, button->rect()));
    press(button);
    QTRY_VERIFY_WITH_TIMEOUT(!button->isTimerActive(), 5000);
    QVERIFY(isPlain(button->grab().toImage(), background, button->rect()));
    button->setImage("/nonexistent/off.png", "/nonexistent/on.png");
    QVERIFY(isPlain(button->grab().toImage(), background, button->rect()));
}

void TestSwitchButton::imageStyleDrawsPicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // PNG keeps colours exactly, so the pixels can be compared for equality after saving and
    // loading.
    QImage off(20, 10, QImage::Format_RGB32), on(20, 10, QImage::Format_RGB32);
    off.fill(Qt::red);
    on.fill(Qt::green);
    QVERIFY(off.save(dir.filePath("off.png")));
    QVERIFY(on.save(dir.filePath("on.png")));
    button->setButtonStyle(SwitchButton::ButtonStyle_Image);
    button->setImage(dir.filePath("off.png"), dir.filePath("on.png"));

    // Centred: top-left at ((w - 1) / 2 - 10, (h - 1) / 2 - 5) = (39, 9).
    QImage image = button->grab().toImage();
    // The picture covers x 39 to 58 and y 9 to 18. The first two checks are its opposite corners,
    // the next two lie just outside them.
    QCOMPARE(image.pixelColor(39, 9), QColor(Qt::red));
    QCOMPARE(image.pixelColor(58, 18), QColor(Qt::red));
    QVERIFY(image.pixelColor(38, 9) != QColor(Qt::red));
    QVERIFY(image.pixelColor(59, 19) != QColor(Qt::red));
    press(button);
    QTRY_VERIFY_WITH_TIMEOUT(!button->isTimerActive(), 5000);
    image = button->grab().toImage();
    QCOMPARE(image.pixelColor(49, 14), QColor(Qt::green));
}

QTEST_MAIN(TestSwitchButton)
#include "tst_switchbutton.moc"
