/*
 * Drives Tumbler widgets with setters, mouse and wheel events, then checks index, value, drag
 * offset, signals and painted pixels. The tests bring a tumbler to a start state first and attach
 * a SignalLog or QSignalSpy afterwards, so the setup does not show up in the record. Most mouse
 * tests use a widget 150 pixels long, which makes a third, and with it one roll step, 50 pixels.
 * Qt Test calls a slot once for each row that the slot of the same name plus _data adds. Painting
 * is checked by grabbing the widget into an image and scanning parts of it with hasColor and
 * hasText.
 */
#include "tumbler.h"

#include "widgettestsupport.h"

using namespace widget_test;

namespace {

// Records the tumbler's signals in the order they come.
class SignalLog : public QObject
{
public:
    // The log is the context object of its connections, so Qt drops them when the log is
    // destroyed. The tests declare it after the tumbler, so it goes first and no lambda can write
    // to a list that is gone.
    explicit SignalLog(Tumbler *tumbler)
    {
        // The signals share one list, so comparing it also checks their order, index before value.
        // Separate spies could not show that.
        connect(tumbler, &Tumbler::currentIndexChanged, this,
                [this](int index) { entries << QStringLiteral("index %1").arg(index); });
        connect(tumbler, &Tumbler::currentValueChanged, this,
                [this](const QString &value) { entries << QStringLiteral("value %1").arg(value); });
        connect(tumbler, &Tumbler::clicked, this, [this] { entries << QStringLiteral("clicked"); });
    }
    QStringList entries;
};

// The match is exact, so it finds the solid inside of a glyph and not its blended edges. bottom()
// and right() of a QRect are the last row and column inside it, hence <= in both loops. The area
// must lie within the image.
bool hasColor(const QImage &image, const QRect &area, const QColor &color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

// Pixels that are neither the background nor the separator lines: text.
bool hasText(const QImage &image, const QRect &area, const Tumbler &tumbler)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Text is taken to be nearly grey and not too dark. A pixel of (150, 150, 150) passes;
            // (0, 100, 200) fails, as red and blue are 200 apart. The comparison with the
            // background keeps a light grey background from counting as text.
            if (c != tumbler.background() && qAbs(c.red() - c.blue()) < 8 && c.red() > 70)
                return true;
        }
    return false;
}

} // namespace

class TestTumbler : public QObject
{
    Q_OBJECT

private slots:
    // At a height of 150 the thirds are rows 0 to 49, 50 to 99 and 100 to 149. The scanned areas
    // cover rows 55 to 94, 0 to 44 and 105 to 149, so they keep five rows away from the borders
    // between the thirds.
    void newTumblerShowsFirstItems()
    {
        Tumbler tumbler;
        QCOMPARE(tumbler.currentIndex(), 0);
        QCOMPARE(tumbler.currentValue(), QStringLiteral("1"));
        QCOMPARE(tumbler.listValue().size(), 12);
        tumbler.resize(50, 150);
        tumbler.show();
        const QImage image = tumbler.grab().toImage();
        // "1" in the middle in the text colour, "2" below in the neighbour colour, nothing above.
        QVERIFY(hasColor(image, QRect(0, 55, 50, 40), tumbler.textColor()));
        QVERIFY(!hasText(image, QRect(0, 0, 50, 45), tumbler));
        QVERIFY(hasText(image, QRect(0, 105, 50, 45), tumbler));
        // Read with the check before it: the lower third does hold text, but none of it in the
        // colour of the current item.
        QVERIFY(!hasColor(image, QRect(0, 105, 50, 45), tumbler.textColor()));
    }

    void setCurrentIndexRules_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<int>("wantIndex");
        QTest::newRow("last") << 11 << QStringList{"index 11", "value 12"} << 11;
        // The default list has 12 items, so 12 is the first index past it. It is refused, not
        // limited to the range: limiting would give 11, but the index stays at 0.
        QTest::newRow("beyond the last") << 12 << QStringList{} << 0;
        QTest::newRow("negative") << -1 << QStringList{} << 0;
        QTest::newRow("unchanged") << 0 << QStringList{} << 0;
    }
    void setCurrentIndexRules()
    {
        QFETCH(int, index);
        QFETCH(QStringList, log);
        QFETCH(int, wantIndex);

        Tumbler tumbler;
        SignalLog signalLog(&tumbler);
        tumbler.setCurrentIndex(index);
        // Comparing the whole log proves the absence of signals too: a refused or unchanged index
        // must leave it empty.
        QCOMPARE(signalLog.entries, log);
        QCOMPARE(tumbler.currentIndex(), wantIndex);
        QCOMPARE(tumbler.currentValue(), tumbler.listValue().at(wantIndex));
    }

    void setCurrentValueRules_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<int>("wantIndex");
        // The value column is a QString; Qt Test converts the literal when it is streamed in. "7"
        // is the seventh item, hence index 6.
        QTest::newRow("in the list") << "7" << QStringList{"index 6", "value 7"} << 6;
        QTest::newRow("not in the list") << "13" << QStringList{} << 0;
        QTest::newRow("empty") << "" << QStringList{} << 0;
        QTest::newRow("unchanged") << "1" << QStringList{} << 0;
    }
    void setCurrentValueRules()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, log);
        QFETCH(int, wantIndex);

        Tumbler tumbler;
        SignalLog signalLog(&tumbler);
        tumbler.setCurrentValue(value);
        QCOMPARE(signalLog.entries, log);
        QCOMPARE(tumbler.currentIndex(), wantIndex);
    }

    // An empty list is refused and leaves items, index and log untouched. A list with items
    // replaces the old one and puts the index back to 0, since the old index 4 would not exist
    // among three items.
    void setListValue()
    {
        Tumbler tumbler;
        tumbler.setCurrentIndex(4);
        SignalLog signalLog(&tumbler);
        tumbler.setListValue({});
        QCOMPARE(tumbler.listValue().size(), 12);
        QCOMPARE(tumbler.currentIndex(), 4);
        QVERIFY(signalLog.entries.isEmpty());

        tumbler.setListValue({"a", "b", "c"});
        QCOMPARE(tumbler.currentIndex(), 0);
        QCOMPARE(tumbler.currentValue(), QStringLiteral("a"));
        // One reset gives one pair of signals, with the value already taken from the new list.
        QCOMPARE(signalLog.entries, (QStringList{"index 0", "value a"}));

        // At index 0 already: the first text still becomes the current value.
        tumbler.setListValue({"x", "y"});
        QCOMPARE(tumbler.currentValue(), QStringLiteral("x"));
        QCOMPARE(tumbler.currentIndex(), 0);
    }

    // The parent is grabbed instead of the tumbler, so that its window colour shows through
    // wherever the tumbler paints nothing. The unusual colour (1, 2, 3) makes a mix-up with the
    // tumbler's own background unlikely.
    void oneItemDrawsNothing()
    {
        QWidget parent;
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(1, 2, 3));
        parent.setPalette(palette);
        parent.setAutoFillBackground(true);
        parent.resize(50, 150);
        // The parent owns the tumbler and deletes it at the end of the test.
        auto *tumbler = new Tumbler(&parent);
        tumbler->resize(50, 150);
        tumbler->setListValue({"only"});
        parent.show();
        const QImage image = parent.grab().toImage();
        QVERIFY(!hasColor(image, image.rect(), tumbler->background()));
        QCOMPARE(image.pixelColor(25, 75), QColor(1, 2, 3));

        // Nor does it react to a drag or a click.
        SignalLog signalLog(tumbler);
        // The drag covers 130 pixels, more than two steps of 50, and ends in the first third, so a
        // tumbler with several items would have something to react to.
        sendMouse(tumbler, QEvent::MouseButtonPress, QPoint(25, 140));
        sendMouse(tumbler, QEvent::MouseMove, QPoint(25, 10));
        sendMouse(tumbler, QEvent::MouseButtonRelease, QPoint(25, 10));
        QVERIFY(signalLog.entries.isEmpty());
        QCOMPARE(tumbler->offset(), 0);
    }

    // Both limits belong to the outer thirds: 50 still steps back and 100 already steps on, which
    // leaves 51 to 99 as the middle, where a press and release does nothing.
    void clickThirds_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("startIndex");
        QTest::addColumn<int>("wantIndex");
        QTest::addColumn<bool>("clicked");

        // 150 pixels along: the first third ends at 50, the last begins at 100.
        QTest::newRow("top") << false << 5 << 5 << 4 << true;
        QTest::newRow("end of the first third") << false << 50 << 5 << 4 << true;
        QTest::newRow("middle, upper edge") << false << 51 << 5 << 5 << false;
        QTest::newRow("middle") << false << 75 << 5 << 5 << false;
        QTest::newRow("middle, lower edge") << false << 99 << 5 << 5 << false;
        QTest::newRow("start of the last third") << false << 100 << 5 << 6 << true;
        QTest::newRow("bottom") << false << 145 << 5 << 6 << true;
        // At either end of the list the click is still reported, although the index has nowhere to
        // go. So clicked() says that an outer third was hit, not that the item changed.
        QTest::newRow("back at the first item") << false << 10 << 0 << 0 << true;
        QTest::newRow("on at the last item") << false << 140 << 11 << 11 << true;
        QTest::newRow("horizontal left") << true << 20 << 5 << 4 << true;
        QTest::newRow("horizontal middle") << true << 75 << 5 << 5 << false;
        QTest::newRow("horizontal right") << true << 130 << 5 << 6 << true;
    }
    void clickThirds()
    {
        QFETCH(bool, horizontal);
        QFETCH(int, pos);
        QFETCH(int, startIndex);
        QFETCH(int, wantIndex);
        QFETCH(bool, clicked);

        Tumbler tumbler;
        tumbler.setHorizontal(horizontal);
        tumbler.resize(horizontal ? QSize(150, 50) : QSize(50, 150));
        tumbler.setCurrentIndex(startIndex);
        // The spies come after setCurrentIndex(startIndex); created earlier, they would count the
        // change from 0 to the start index.
        QSignalSpy clicks(&tumbler, SIGNAL(clicked()));
        QSignalSpy changes(&tumbler, SIGNAL(currentIndexChanged(int)));
        // The other coordinate stays at 25, the middle of the 50 pixels across, so the result
        // depends on pos alone.
        const QPoint point = horizontal ? QPoint(pos, 25) : QPoint(25, pos);
        sendMouse(&tumbler, QEvent::MouseButtonPress, point);
        sendMouse(&tumbler, QEvent::MouseButtonRelease, point);
        QCOMPARE(tumbler.currentIndex(), wantIndex);
        QCOMPARE(clicks.count(), clicked ? 1 : 0);
        QCOMPARE(changes.count(), wantIndex == startIndex ? 0 : 1);
    }

    void clickDisabled()
    {
        Tumbler tumbler;
        tumbler.resize(50, 150);
        tumbler.setCurrentIndex(5);
        tumbler.setClickEnable(false);
        QSignalSpy clicks(&tumbler, SIGNAL(clicked()));
        // One click in the first third and one in the last. If they worked, they would cancel out,
        // 5 to 4 and back to 5, so the index alone proves little and the click count must be 0 as
        // well.
        for (int y : {10, 140}) {
            sendMouse(&tumbler, QEvent::MouseButtonPress, QPoint(25, y));
            sendMouse(&tumbler, QEvent::MouseButtonRelease, QPoint(25, y));
        }
        QCOMPARE(tumbler.currentIndex(), 5);
        QCOMPARE(clicks.count(), 0);
    }

    // A wheel notch is 120 units of angle, and a positive y steps towards the start. Two notches
    // of -120 take 5 to 7. Three notches from index 1 would lead to -2 and stop at 0. An angle of
    // 119 is no full notch and moves nothing, and the x part is ignored.
    void wheel_data()
    {
        QTest::addColumn<int>("startIndex");
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<int>("wantIndex");
        QTest::newRow("away from the user") << 5 << QPoint(0, 120) << 4;
        QTest::newRow("towards the user") << 5 << QPoint(0, -120) << 6;
        QTest::newRow("at the first item") << 0 << QPoint(0, 120) << 0;
        QTest::newRow("at the last item") << 11 << QPoint(0, -120) << 11;
        QTest::newRow("three notches past the start") << 1 << QPoint(0, 360) << 0;
        QTest::newRow("three notches past the end") << 10 << QPoint(0, -360) << 11;
        QTest::newRow("two notches") << 5 << QPoint(0, -240) << 7;
        QTest::newRow("less than a notch") << 5 << QPoint(0, 119) << 5;
        QTest::newRow("delta 0") << 5 << QPoint(0, 0) << 5;
        QTest::newRow("horizontal wheel") << 5 << QPoint(120, 0) << 5;
    }
    void wheel()
    {
        QFETCH(int, startIndex);
        QFETCH(QPoint, angle);
        QFETCH(int, wantIndex);

        Tumbler tumbler;
        tumbler.resize(50, 150);
        tumbler.setCurrentIndex(startIndex);
        SignalLog signalLog(&tumbler);
        QVERIFY(!sendWheel(&tumbler, angle)); // the wheel goes on to the parent
        QCOMPARE(tumbler.currentIndex(), wantIndex);
        // The default texts are the index plus one. Even a turn of several notches reports just
        // its final position: from 5 to 7 the log holds "index 7" and "value 8", with nothing
        // about 6.
        const QStringList expected = wantIndex == startIndex
            ? QStringList{}
            : QStringList{QStringLiteral("index %1").arg(wantIndex), QStringLiteral("value %1").arg(wantIndex + 1)};
        QCOMPARE(signalLog.entries, expected);
    }

    // A drag of a third of the height rolls the neighbour into the middle while the button is
    // still held, shown or not, and tells the listeners at once.
    void dragRollsWhileHeld_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }
    void dragRollsWhileHeld()
    {
        QFETCH(bool, shown);

        Tumbler tumbler;
        tumbler.resize(50, 150);
        tumbler.setCurrentIndex(5);
        // A hidden widget gets no paint events, so the second row proves that rolling does not
        // depend on painting.
        if (shown)
            tumbler.show();
        SignalLog signalLog(&tumbler);

        // From 60 to 80 the text has moved 20 of the 50 pixels, so the index stays and the offset
        // is 20. At 110 the step is complete: the index drops to 4 and the offset starts again at
        // 0.
        sendMouse(&tumbler, QEvent::MouseButtonPress, QPoint(25, 60));
        sendMouse(&tumbler, QEvent::MouseMove, QPoint(25, 80));
        QCOMPARE(tumbler.currentIndex(), 5);
        QCOMPARE(tumbler.offset(), 20);
        sendMouse(&tumbler, QEvent::MouseMove, QPoint(25, 110));
        QCOMPARE(tumbler.currentIndex(), 4);
        QCOMPARE(tumbler.currentValue(), QStringLiteral("5"));
        QCOMPARE(tumbler.offset(), 0);
        QCOMPARE(signalLog.entries, (QStringList{"index 4", "value 5"}));

        // Releasing where the rolled drag is anchored is no click: the item stays.
        sendMouse(&tumbler, QEvent::MouseButtonRelease, QPoint(25, 110));
        QCOMPARE(tumbler.currentIndex(), 4);
        QVERIFY(!signalLog.entries.contains(QStringLiteral("clicked")));
    }

    // The pointer travels 105 pixels in single steps. The item rolls at 70 and again at 120, and
    // the last 5 pixels remain as the offset. Each roll therefore has to measure on from where it
    // happened, not from the press at 20.
    void dragFurtherRollsAgain()
    {
        Tumbler tumbler;
        tumbler.resize(50, 150);
        tumbler.setCurrentIndex(5);
        sendMouse(&tumbler, QEvent::MouseButtonPress, QPoint(25, 20));
        for (int y = 21; y <= 125; ++y)
            sendMouse(&tumbler, QEvent::MouseMove, QPoint(25, y));
        QCOMPARE(tumbler.currentIndex(), 3); // two full steps of 50
        QCOMPARE(tumbler.offset(), 5);
    }

    // Towards the start any drag rolls on at the release; towards the end the text must have
    // moved half its height.
    void snapOnRelease_data()
    {
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("wantIndex");
        QTest::addColumn<int>("wantOffset");
        // From 75 to 70 is 5 pixels up, enough to go on to index 6.
        QTest::newRow("a little up") << 70 << 6 << 0;
        // Two pixels down are too few to roll, and the release leaves the offset at 2.
        QTest::newRow("a little down") << 77 << 5 << 2;
        // 35 pixels down are less than a step of 50, so the roll to 4 comes with the release. As
        // row 110 is in the last third, a release taken for a click would have stepped to 6
        // instead.
        QTest::newRow("well down") << 110 << 4 << 0;
    }
    void snapOnRelease()
    {
        QFETCH(int, to);
        QFETCH(int, wantIndex);
        QFETCH(int, wantOffset);

        Tumbler tumbler;
        tumbler.resize(50, 150);
        tumbler.setCurrentIndex(5);
        sendMouse(&tumbler, QEvent::MouseButtonPress, QPoint(25, 75));
        sendMouse(&tumbler, QEvent::MouseMove, QPoint(25, to));
        sendMouse(&tumbler, QEvent::MouseButtonRelease, QPoint(25, to));
        QCOMPARE(tumbler.currentIndex(), wantIndex);
        QCOMPARE(tumbler.offset(), wantOffset);
    }

    void dragStopsAtTheEnds()
    {
        Tumbler tumbler;
        tumbler.resize(50, 150);
        sendMouse(&tumbler, QEvent::MouseButtonPress, QPoint(25, 60));
        // 80 pixels would be more than a whole step anywhere else in the list; here not even the
        // offset may change.
        sendMouse(&tumbler, QEvent::MouseMove, QPoint(25, 140)); // nothing before the first item
        QCOMPARE(tumbler.offset(), 0);
        QCOMPARE(tumbler.currentIndex(), 0);
        // Ends the first drag before the second begins. Its effect on the index does not matter,
        // as the index is set anew right after.
        sendMouse(&tumbler, QEvent::MouseButtonRelease, QPoint(25, 140));

        tumbler.setCurrentIndex(11);
        sendMouse(&tumbler, QEvent::MouseButtonPress, QPoint(25, 100));
        sendMouse(&tumbler, QEvent::MouseMove, QPoint(25, 10)); // nothing after the last item
        QCOMPARE(tumbler.offset(), 0);
        QCOMPARE(tumbler.currentIndex(), 11);
    }

    // Without a press there is no point to measure from, so a move may neither shift the text nor
    // send a signal.
    void moveWithoutPressDoesNothing()
    {
        Tumbler tumbler;
        tumbler.resize(50, 150);
        tumbler.setCurrentIndex(5);
        SignalLog signalLog(&tumbler);
        sendMouse(&tumbler, QEvent::MouseMove, QPoint(25, 140));
        QCOMPARE(tumbler.offset(), 0);
        QVERIFY(signalLog.entries.isEmpty());
    }

    // Each tumbler keeps its own record of what it last reported.
    void lastReportedIndexIsPerTumbler()
    {
        Tumbler first;
        Tumbler second;
        for (Tumbler *tumbler : {&first, &second}) {
            tumbler->resize(50, 150);
            tumbler->setCurrentIndex(5);
        }
        SignalLog firstLog(&first);
        SignalLog secondLog(&second);
        for (Tumbler *tumbler : {&first, &second}) {
            sendMouse(tumbler, QEvent::MouseButtonPress, QPoint(25, 60));
            sendMouse(tumbler, QEvent::MouseMove, QPoint(25, 110));
            sendMouse(tumbler, QEvent::MouseButtonRelease, QPoint(25, 110));
        }
        QCOMPARE(firstLog.entries.last(), QStringLiteral("value 5"));
        QCOMPARE(secondLog.entries, firstLog.entries);
        QCOMPARE(second.currentIndex(), 4);
    }

    // A roll back to an index reported before, after the wheel moved away from it, is reported.
    void rollAfterWheelIsReported()
    {
        Tumbler tumbler;
        tumbler.resize(50, 150);
        tumbler.setCurrentIndex(5);
        sendMouse(&tumbler, QEvent::MouseButtonPress, QPoint(25, 60));
        sendMouse(&tumbler, QEvent::MouseMove, QPoint(25, 110)); // rolls to 4
        sendMouse(&tumbler, QEvent::MouseButtonRelease, QPoint(25, 110));
        // The wheel has to bring that record up to date as well. If it still held 4 from the drag,
        // the next roll to 4 would pass without signals.
        sendWheel(&tumbler, QPoint(0, -120)); // on to 5
        QCOMPARE(tumbler.currentIndex(), 5);

        SignalLog signalLog(&tumbler);
        sendMouse(&tumbler, QEvent::MouseButtonPress, QPoint(25, 60));
        sendMouse(&tumbler, QEvent::MouseMove, QPoint(25, 110)); // rolls to 4 again
        QCOMPARE(tumbler.currentIndex(), 4);
        QCOMPARE(signalLog.entries, (QStringList{"index 4", "value 5"}));
    }

    void horizontalDrag()
    {
        Tumbler tumbler;
        tumbler.setHorizontal(true);
        tumbler.resize(150, 50);
        tumbler.setCurrentIndex(5);
        sendMouse(&tumbler, QEvent::MouseButtonPress, QPoint(90, 25));
        // 50 pixels to the left are one full step, from 5 to 6. The button is not released, so the
        // image shows the state during the drag, with both neighbours at the sides.
        sendMouse(&tumbler, QEvent::MouseMove, QPoint(40, 25));
        QCOMPARE(tumbler.currentIndex(), 6);
        tumbler.show();
        const QImage image = tumbler.grab().toImage();
        QVERIFY(hasColor(image, QRect(55, 0, 40, 50), tumbler.textColor()));
        QVERIFY(hasText(image, QRect(0, 0, 40, 50), tumbler));
        QVERIFY(hasText(image, QRect(110, 0, 40, 50), tumbler));
        QVERIFY(!hasColor(image, QRect(0, 0, 40, 50), tumbler.textColor()));
    }

    // A tiny tumbler still gets a font of at least one pixel: no warning about a size of 0.
    void tinyTumblerPaints()
    {
        // Static, because a message handler is a plain function pointer and its lambda cannot
        // capture a local variable.
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &, const QString &message) {
                if (type == QtWarningMsg)
                    warnings << message;
            });
        for (bool horizontal : {false, true}) {
            Tumbler tumbler;
            tumbler.setHorizontal(horizontal);
            tumbler.resize(4, 4);
            tumbler.setCurrentIndex(3);
            tumbler.show();
            tumbler.grab();
            sendMouse(&tumbler, QEvent::MouseButtonPress, QPoint(2, 2));
            // A third of 4 pixels is little more than one, so even this short drag matters. The
            // second grab paints what it leaves behind.
            sendMouse(&tumbler, QEvent::MouseMove, QPoint(0, 0));
            sendMouse(&tumbler, QEvent::MouseButtonRelease, QPoint(0, 0));
            tumbler.grab();
        }
        // Put back before the check, since a failing QVERIFY2 returns from the slot at once and
        // would leave the handler installed for the tests that follow.
        qInstallMessageHandler(previous);
        // Just the font warnings decide; on a failure the message lists the others too.
        QVERIFY2(warnings.filter(QStringLiteral("QFont")).isEmpty(), qPrintable(warnings.join('\n')));
    }
};

// Supplies main() with the QApplication that widgets need. The .moc include has to follow, as the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestTumbler)
#include "tst_tumbler.moc"
