/*
 * Sends mouse events straight to a MyButton that is never shown and counts its execClose and
 * clicked signals, to tell a double click from two single ones. Each test makes its own button, so
 * no counts or pressed state carry over.
 */
#include "mybutton.h"

#include "widgettestsupport.h"

using namespace widget_test;

namespace {
// What the window system sends for one double click.
void doubleClick(QWidget *w)
{
    const QPoint pos = w->rect().center();
    sendMouse(w, QEvent::MouseButtonPress, pos);
    sendMouse(w, QEvent::MouseButtonRelease, pos);
    // The second press comes as a double-click event in place of an ordinary press.
    sendMouse(w, QEvent::MouseButtonDblClick, pos);
    sendMouse(w, QEvent::MouseButtonRelease, pos);
}
}

class TestMyButton : public QObject
{
    Q_OBJECT

private slots:
    void doubleClickAsksToClose();
    void singleClicksStillClick();
    void pressedLookStaysOffTheButton();
    void flagIsStored();
};

void TestMyButton::doubleClickAsksToClose()
{
    MyButton button;
    button.resize(30, 20);
    QSignalSpy close(&button, &MyButton::execClose);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    doubleClick(&button);
    QCOMPARE(close.count(), 1);
    QCOMPARE(clicked.count(), 1); // the first press and release; the second press is no click
    // A second double click on the same button must count in full again, giving 2 and 2.
    doubleClick(&button);
    QCOMPARE(close.count(), 2);
    QCOMPARE(clicked.count(), 2);
}

void TestMyButton::singleClicksStillClick()
{
    MyButton button;
    button.resize(30, 20);
    QSignalSpy close(&button, &MyButton::execClose);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    // The null point means the button's centre; the 1000 ms wait keeps the clicks further apart
    // than a usual double click.
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(), 1000);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(close.count(), 0);
}

void TestMyButton::pressedLookStaysOffTheButton()
{
    MyButton button;
    button.resize(30, 20);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    sendMouse(&button, QEvent::MouseButtonPress, QPoint(10, 10));
    QVERIFY(button.isDown());
    // This point is far outside the 30x20 button, where a plain QAbstractButton would stop looking
    // pressed.
    sendMouse(&button, QEvent::MouseMove, QPoint(200, 200));
    QVERIFY(button.isDown());
    sendMouse(&button, QEvent::MouseButtonRelease, QPoint(200, 200));
    QVERIFY(!button.isDown());
    QCOMPARE(clicked.count(), 0); // the release off the button still decides
}

void TestMyButton::flagIsStored()
{
    MyButton button;
    QVERIFY(!button.flag());
    button.setFlag(true);
    QVERIFY(button.flag());
}

QTEST_MAIN(TestMyButton)
#include "tst_mybutton.moc"
