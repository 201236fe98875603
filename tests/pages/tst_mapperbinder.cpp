/*
 * Checks that each binding of a MapperBinder carries one signal of one widget to a QSignalMapper
 * with the index it was given. A table of rows pairs a binding with the user event that should
 * trigger it, and each binding is tried against the events of all the rows, so a binding wired to
 * the wrong signal shows up as well. Two shorter tests cover binding the same sender twice and
 * passing null. init() builds a window with one widget of each kind, and an extra line edit holds
 * the focus between events.
 */
#include "mapperbinder.h"

#include "channelpagetest.h"
#include "dslider.h"
#include "mylineedit.h"

#include <QAction>
#include <QDial>
#include <QPushButton>
#include <QSignalMapper>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using pagetest::sendWheel;

namespace {
// Moves the focus as the Tab key would; setFocus() without an argument passes a different reason.
void focus(QWidget *w)
{
    w->setFocus(Qt::TabFocusReason);
}
}

// The widgets are made anew for each test, so no connection or slider value is carried from one
// test into the next.
class TestMapperBinder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyBindingDeliversItsIndex();
    void bindingTwiceKeepsLastIndex();
    void nullSenderOrMapperIsIgnored();

private:
    // Owns the widgets below as their parent. Deleting it ends them all, and init() sets their
    // pointers again.
    QWidget *window = nullptr;
    MyLineEdit *edit = nullptr;
    DSlider *dslider = nullptr;
    QSlider *slider = nullptr;
    QDial *dial = nullptr;
    QPushButton *button = nullptr;
    // Has no binding. Focus is parked here, so that entering or leaving another widget is a real
    // change of focus.
    QLineEdit *elsewhere = nullptr;
};

void TestMapperBinder::init()
{
    window = new QWidget;
    edit = new MyLineEdit(window);
    dslider = new DSlider(window);
    slider = new QSlider(Qt::Horizontal, window);
    dial = new QDial(window);
    button = new QPushButton("b", window);
    elsewhere = new QLineEdit(window);
    dslider->setFocusPolicy(Qt::StrongFocus);
    // Without a layout all children would lie on top of each other at the origin; they are moved
    // into a column, 40 pixels apart.
    int y = 0;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        w->move(0, y);
        y += 40;
    }
    // Focus events need an active window. If this fails, Qt Test skips the test function.
    QVERIFY(pagetest::showActive(window));
    focus(elsewhere);
}

void TestMapperBinder::cleanup()
{
    delete window;
    window = nullptr;
}

// Each binding wires its own signal: the event that emits it maps to the index once, the
// events of the other rows (which emit other signals) reach the mapper not at all.
void TestMapperBinder::everyBindingDeliversItsIndex()
{
    MapperBinder &binder = g_mapperBinder;
    using Action = std::function<void()>;
    // One binding with its event. The name identifies the row in messages and in the alsoFires
    // lists of other rows, so it must be unique.
    struct Row {
        QString name;
        std::function<void(QSignalMapper *, int)> bind;
        // Brings the widget into the state the event needs, for example focus before a wheel turn.
        // What it emits is cleared before counting.
        Action prepare; // not counted
        Action fire;
        // Names of other rows whose signal this event emits too.
        QStringList alsoFires;
    };
    const Action nothing = [] {};
    const Action focusEdit = [&] { focus(edit); };
    const Action focusDSlider = [&] { focus(dslider); };
    // Lives on the stack although it has a parent. It is destroyed on return, before cleanup()
    // deletes the window, and so is not deleted twice.
    QAction action(window);
    // Some widgets have several rows, since overloads of one binding differ by the sender's type;
    // the cast of the dial picks the one for QAbstractSlider. The arrow key rows of DSlider list
    // no further signal, so those keys must not reach its valueChanged binding. Slider values
    // carry over from one pass to the next: the QSlider is stepped once per pass, 22 times in all,
    // which its default range of 0 to 99 leaves room for.
    const QList<Row> rows = {
        { "editingFinished", [&](QSignalMapper *m, int i) { binder.mapEditingFinished(edit, m, i); },
          focusEdit, [&] { QTest::keyClick(edit, Qt::Key_Return); }, {} },
        { "DSlider valueChanged", [&](QSignalMapper *m, int i) { binder.mapValueChanged(dslider, m, i); },
          nothing, [&] { sendWheel(dslider, 120); }, {} },
        { "QSlider valueChanged", [&](QSignalMapper *m, int i) { binder.mapValueChanged(slider, m, i); },
          nothing, [&] { QTest::keyClick(slider, Qt::Key_Right); }, {} },
        { "slider valueChanged",
          [&](QSignalMapper *m, int i) { binder.mapValueChanged(static_cast<QAbstractSlider *>(dial), m, i); },
          nothing, [&] { QTest::keyClick(dial, Qt::Key_Up); }, {} },
        { "DSlider keyPressLeft", [&](QSignalMapper *m, int i) { binder.mapKeyPressLeft(dslider, m, i); },
          nothing, [&] { QTest::keyClick(dslider, Qt::Key_Left); }, {} },
        { "MyLineEdit keyPressLeft", [&](QSignalMapper *m, int i) { binder.mapKeyPressLeft(edit, m, i); },
          nothing, [&] { QTest::keyClick(edit, Qt::Key_Left); }, {} },
        { "DSlider keyPressRight", [&](QSignalMapper *m, int i) { binder.mapKeyPressRight(dslider, m, i); },
          nothing, [&] { QTest::keyClick(dslider, Qt::Key_Right); }, {} },
        { "MyLineEdit keyPressRight", [&](QSignalMapper *m, int i) { binder.mapKeyPressRight(edit, m, i); },
          nothing, [&] { QTest::keyClick(edit, Qt::Key_Right); }, {} },
        { "MyLineEdit InSelected", [&](QSignalMapper *m, int i) { binder.mapInSelected(edit, m, i); },
          nothing, focusEdit, {} },
        { "DSlider InSelected", [&](QSignalMapper *m, int i) { binder.mapInSelected(dslider, m, i); },
          nothing, focusDSlider, {} },
        // Leaving a box with acceptable input also finishes its editing.
        { "MyLineEdit OutSelected", [&](QSignalMapper *m, int i) { binder.mapOutSelected(edit, m, i); },
          focusEdit, [&] { focus(elsewhere); }, { "editingFinished" } },
        { "DSlider OutSelected", [&](QSignalMapper *m, int i) { binder.mapOutSelected(dslider, m, i); },
          focusDSlider, [&] { focus(elsewhere); }, {} },
        { "IswheelTo", [&](QSignalMapper *m, int i) { binder.mapIswheelTo(edit, m, i); },
          focusEdit, [&] { sendWheel(edit, 120); }, {} },
        { "IswheelDown", [&](QSignalMapper *m, int i) { binder.mapIswheelDown(edit, m, i); },
          focusEdit, [&] { sendWheel(edit, -120); }, {} },
        { "keyPressTo", [&](QSignalMapper *m, int i) { binder.mapKeyPressTo(edit, m, i); },
          nothing, [&] { QTest::keyClick(edit, Qt::Key_Up); }, {} },
        { "keyPressDown", [&](QSignalMapper *m, int i) { binder.mapKeyPressDown(edit, m, i); },
          nothing, [&] { QTest::keyClick(edit, Qt::Key_Down); }, {} },
        { "keyPressPgUp", [&](QSignalMapper *m, int i) { binder.mapKeyPressPgUp(edit, m, i); },
          nothing, [&] { QTest::keyClick(edit, Qt::Key_PageUp); }, {} },
        { "keyPressPgDn", [&](QSignalMapper *m, int i) { binder.mapKeyPressPgDn(edit, m, i); },
          nothing, [&] { QTest::keyClick(edit, Qt::Key_PageDown); }, {} },
        { "keyPressHome", [&](QSignalMapper *m, int i) { binder.mapKeyPressHome(edit, m, i); },
          nothing, [&] { QTest::keyClick(edit, Qt::Key_Home); }, {} },
        { "keyPressEnd", [&](QSignalMapper *m, int i) { binder.mapKeyPressEnd(edit, m, i); },
          nothing, [&] { QTest::keyClick(edit, Qt::Key_End); }, {} },
        { "clicked", [&](QSignalMapper *m, int i) { binder.mapClicked(button, m, i); },
          nothing, [&] { QTest::mouseClick(button, Qt::LeftButton); }, {} },
        { "triggered", [&](QSignalMapper *m, int i) { binder.mapTriggered(&action, m, i); },
          nothing, [&] { action.trigger(); }, {} },
    };

    // Tries each binding against each event, 22 * 22 = 484 pairs. The mapper is local to the pass,
    // so its connections end with it and the next binding starts alone.
    for (int bound = 0; bound < rows.size(); ++bound) {
        QSignalMapper mapper;
        QSignalSpy mapped(&mapper, &QSignalMapper::mappedInt);
        // The offset of 100 gives each binding its own index, the third row 102 for instance, and
        // keeps it apart from a default of 0.
        rows.at(bound).bind(&mapper, 100 + bound);
        for (const Row &fired : rows) {
            // The order matters: first the focus leaves the widget of the previous event, then the
            // row prepares its own, and only then is the spy cleared. Otherwise the signals of
            // these focus changes would be counted with the event.
            focus(elsewhere);
            fired.prepare();
            mapped.clear();
            fired.fire();
            // An event counts for its own binding and for those it names. With editingFinished
            // bound, leaving the edit is expected to arrive once, through the entry in the
            // "MyLineEdit OutSelected" row.
            const bool expected = fired.name == rows.at(bound).name || fired.alsoFires.contains(rows.at(bound).name);
            const QString what = QString("%1 bound, %2 fired").arg(rows.at(bound).name, fired.name);
            // The message names the pair, since the line number is the same for all of them.
            QVERIFY2(mapped.count() == (expected ? 1 : 0), qPrintable(what));
            if (expected)
                QCOMPARE(mapped.at(0).at(0).toInt(), 100 + bound);
        }
    }
}

// A second binding adds a second connection, while the mapper keeps one index per sender. One
// click therefore arrives twice, both times with 8, and the first index 3 is lost.
void TestMapperBinder::bindingTwiceKeepsLastIndex()
{
    QSignalMapper mapper;
    QSignalSpy mapped(&mapper, &QSignalMapper::mappedInt);
    MapperBinder binder;
    binder.mapClicked(button, &mapper, 3);
    binder.mapClicked(button, &mapper, 8);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(mapped.count(), 2);
    QCOMPARE(mapped.at(0).at(0).toInt(), 8);
    QCOMPARE(mapped.at(1).at(0).toInt(), 8);
}

// Neither call may crash or leave a connection behind. The click afterwards shows that the mapper
// passed with the null sender hears nothing.
void TestMapperBinder::nullSenderOrMapperIsIgnored()
{
    QSignalMapper mapper;
    QSignalSpy mapped(&mapper, &QSignalMapper::mappedInt);
    g_mapperBinder.mapClicked(nullptr, &mapper, 1);
    g_mapperBinder.mapEditingFinished(edit, nullptr, 2);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(mapped.count(), 0);
}

QTEST_MAIN(TestMapperBinder)
#include "tst_mapperbinder.moc"
