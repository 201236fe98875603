/*
 * Checks a Title bar on its own, without the window it would control, by watching its windowChange
 * and titlePull signals and the global g_windowState. windowChange carries 0 for close, 1 for
 * minimise, 2 for maximise and 3 for restore; the last two are also the states the bar stores and
 * toggles between. init() puts the state back to 3 before each test, since a test may leave
 * another value behind. Clicks come from QTest, while the drag tests build their events with
 * sendMouse().
 */
#include "title.h"

#include "communicationthread.h"
#include "model.h"
#include "mybutton.h"
#include "../threadlog.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QtTest>

namespace {
const QPoint kPressAt(400, 10);

// Delivers one event straight to the widget for a given screen position, so a drag does not depend
// on the real cursor. As in Qt itself, a move has no causing button and a release no longer counts
// its button as held. Every move says that the left button is down, even when no press came
// before.
void sendMouse(QWidget *w, QEvent::Type type, const QPoint &global)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, w->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// The same picture as the resource image, at the size the button draws it.
bool showsIcon(QPushButton *button, const QString &path)
{
    // QIcon offers no comparison of content, so both icons are drawn at the button's icon size and
    // the images compared.
    const QSize size = button->iconSize();
    return button->icon().pixmap(size).toImage() == QIcon(path).pixmap(size).toImage();
}
}

class TestTitle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { logOtherThreadsToStderr(); }
    void init() { g_windowState = 3; }
    void cleanupTestCase() { CommunicationThread::shutdown(); }
    void form();
    void buttonsAskForWindowActions_data();
    void buttonsAskForWindowActions();
    void maximiseTogglesWithTheState();
    void doubleClickActsAsMaximise();
    void otherStateDoesNothing();
    void logoDoubleClickAsksToClose();
    void dragMovesBeyondTheStartDistance();
    void releaseEndsTheDrag();
    void moveWithoutPressMovesNothing();
};

void TestTitle::form()
{
    Title title;
    QCOMPARE(title.objectName(), QString("Title"));
    QCOMPARE(title.minimumHeight(), 16);
    QCOMPARE(title.maximumHeight(), 27);
    auto *caption = title.findChild<QLabel *>("Label_Versions");
    QVERIFY(caption);
    QCOMPARE(caption->text(), QString("Tolvane ZR Series Audio Effect Controller V1.0"));
    QCOMPARE(caption->alignment(), Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    QCOMPARE(caption->styleSheet(), QString("color:rgb(220,220,220);"));

    auto *logo = title.findChild<MyButton *>("pushButton_Img");
    QVERIFY(logo);
    QCOMPARE(logo->iconSize(), QSize(23, 17));
    QVERIFY(logo->isFlat());
    QVERIFY(showsIcon(logo, ":/Image/img/LogoIco.ico"));
    const std::pair<const char *, const char *> buttons[] = {
        {"pushButton_Min", ":/Image/img/white_min.png"},
        {"pushButton_Max", ":/Image/img/white_max.png"},
        {"pushButton_Close", ":/Image/img/white_close.png"},
    };
    for (const auto &[name, icon] : buttons) {
        auto *button = title.findChild<QPushButton *>(name);
        QVERIFY2(button, name);
        QCOMPARE(button->iconSize(), QSize(20, 15));
        QVERIFY(button->isFlat());
        QVERIFY(button->text().isEmpty());
        QCOMPARE(button->minimumWidth(), 35);
        QVERIFY2(showsIcon(button, icon), name);
    }
    // Left to right: logo, caption, the three buttons at the right end.
    title.resize(902, 27);
    // Positions can be relied on only once the layout has run, so the bar is shown before they are
    // read. right() is x + width - 1, hence 901 for a button flush with the end of a 902 wide bar.
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    QVERIFY(logo->x() < caption->x());
    auto *close = title.findChild<QPushButton *>("pushButton_Close");
    QCOMPARE(close->geometry().right(), title.width() - 1);
}

void TestTitle::buttonsAskForWindowActions_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("way");
    QTest::newRow("minimise") << "pushButton_Min" << 1;
    QTest::newRow("close") << "pushButton_Close" << 0;
}

void TestTitle::buttonsAskForWindowActions()
{
    QFETCH(QString, button);
    QFETCH(int, way);
    Title title;
    title.show();
    QSignalSpy change(&title, &Title::windowChange);
    QTest::mouseClick(title.findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(change.count(), 1);
    QCOMPARE(change.at(0).at(0).toInt(), way);
    QCOMPARE(g_windowState, 3); // minimising is no state of the title bar
}

void TestTitle::maximiseTogglesWithTheState()
{
    Title title;
    title.show();
    auto *max = title.findChild<QPushButton *>("pushButton_Max");
    QSignalSpy change(&title, &Title::windowChange);
    QTest::mouseClick(max, Qt::LeftButton);
    // takeFirst() empties the spy, so the second click is again read from the front. From state 3
    // the click asks for 2 and the button then offers restore; from 2 it asks for 3 and the first
    // icon returns.
    QCOMPARE(change.takeFirst().at(0).toInt(), 2);
    QCOMPARE(g_windowState, 2);
    QVERIFY(showsIcon(max, ":/Image/img/white_restore.png"));
    QCOMPARE(max->iconSize(), QSize(20, 15));
    QVERIFY(max->isFlat());
    QTest::mouseClick(max, Qt::LeftButton);
    QCOMPARE(change.takeFirst().at(0).toInt(), 3);
    QCOMPARE(g_windowState, 3);
    QVERIFY(showsIcon(max, ":/Image/img/white_max.png"));
}

void TestTitle::doubleClickActsAsMaximise()
{
    Title title;
    title.show();
    QSignalSpy change(&title, &Title::windowChange);
    QTest::mouseDClick(&title, Qt::LeftButton, Qt::NoModifier, kPressAt);
    // The presses and releases inside a double click must add no request of their own.
    QCOMPARE(change.count(), 1);
    QCOMPARE(change.takeFirst().at(0).toInt(), 2);
    QCOMPARE(g_windowState, 2);
    QTest::mouseDClick(&title, Qt::LeftButton, Qt::NoModifier, kPressAt);
    QCOMPARE(change.takeFirst().at(0).toInt(), 3);
    QCOMPARE(g_windowState, 3);
}

void TestTitle::otherStateDoesNothing()
{
    Title title;
    title.show();
    // State 1 is neither of the two that toggle, so the click must leave it alone and stay silent.
    g_windowState = 1;
    QSignalSpy change(&title, &Title::windowChange);
    QTest::mouseClick(title.findChild<QPushButton *>("pushButton_Max"), Qt::LeftButton);
    QCOMPARE(change.count(), 0);
    QCOMPARE(g_windowState, 1);
}

void TestTitle::logoDoubleClickAsksToClose()
{
    Title title;
    title.show();
    QSignalSpy change(&title, &Title::windowChange);
    QTest::mouseDClick(title.findChild<MyButton *>("pushButton_Img"), Qt::LeftButton);
    QCOMPARE(change.count(), 1);
    QCOMPARE(change.at(0).at(0).toInt(), 0);
    QCOMPARE(g_windowState, 3); // the logo is not the bar: no maximise
}

void TestTitle::dragMovesBeyondTheStartDistance()
{
    Title title;
    title.resize(902, 27);
    title.show();
    QSignalSpy pull(&title, &Title::titlePull);
    // Steps are built from the system's own drag distance, so they fit its setting. With a
    // distance of 10 the moves from the press are (9, 1), ignored; (15, 2), reported whole because
    // the ignored move did not shift the reference; (2, 2), reported as (-13, 0); and (2, 3), only
    // 1 away from the last step and ignored.
    const int d = QApplication::startDragDistance();
    const QPoint start = title.mapToGlobal(kPressAt);
    sendMouse(&title, QEvent::MouseButtonPress, start);
    // Within the distance (|dx| + |dy| == d): nothing.
    sendMouse(&title, QEvent::MouseMove, start + QPoint(d - 1, 1));
    QCOMPARE(pull.count(), 0);
    // Beyond it: the whole way from the press.
    sendMouse(&title, QEvent::MouseMove, start + QPoint(d + 5, 2));
    QCOMPARE(pull.count(), 1);
    QCOMPARE(pull.takeFirst().at(0).toPoint(), QPoint(d + 5, 2));
    // The next step is measured from the last one.
    sendMouse(&title, QEvent::MouseMove, start + QPoint(d + 5, 2) + QPoint(-d - 3, 0));
    QCOMPARE(pull.takeFirst().at(0).toPoint(), QPoint(-d - 3, 0));
    // A jitter smaller than the distance after a step moves nothing.
    sendMouse(&title, QEvent::MouseMove, start + QPoint(2, 3));
    QCOMPARE(pull.count(), 0);
}

void TestTitle::releaseEndsTheDrag()
{
    Title title;
    title.show();
    QSignalSpy pull(&title, &Title::titlePull);
    const QPoint start = title.mapToGlobal(kPressAt);
    sendMouse(&title, QEvent::MouseButtonPress, start);
    sendMouse(&title, QEvent::MouseButtonRelease, start);
    // This move still reports the left button as held, so the bar must remember the release and
    // cannot go by the event's buttons.
    sendMouse(&title, QEvent::MouseMove, start + QPoint(100, 100));
    QCOMPARE(pull.count(), 0);
}

void TestTitle::moveWithoutPressMovesNothing()
{
    Title title;
    title.show();
    QSignalSpy pull(&title, &Title::titlePull);
    // The event claims a held button here too, but without a recorded press it is no drag.
    sendMouse(&title, QEvent::MouseMove, title.mapToGlobal(kPressAt) + QPoint(100, 0));
    QCOMPARE(pull.count(), 0);
}

QTEST_MAIN(TestTitle)
#include "tst_title.moc"
