/*
 * Checks how a MyLineEdit reports the wheel, navigation keys, focus changes and finished entries,
 * and which text it shows after an unfinished one. Each test gets a new window with two boxes; the
 * box under test holds 40 under a 0 to 80 validator, and the focus starts on the other. Moving the
 * focus between the two is how the tests enter and leave a box. The last test calls the free
 * function readBoxInt() directly, with text that is never typed.
 */
#include "mylineedit.h"

#include "widgettestsupport.h"

#include <QIntValidator>

using namespace widget_test;

class TestMyLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wheelNeedsFocus();
    void wheelWithFocus_data();
    void wheelWithFocus();
    void navigationKeys_data();
    void navigationKeys();
    void typingStillWorks();
    void focusInAfterBaseHandling();
    void focusOut_data();
    void focusOut();
    void returnThenLeave();
    void fixUpIsTheTypedEntry_data();
    void fixUpIsTheTypedEntry();
    void unfinishedEntryShowsStoredText_data();
    void unfinishedEntryShowsStoredText();
    void readBoxInt_data();
    void readBoxInt();

private:
    QStringList log; // outlives the window, whose closing moves the focus once more
    QWidget *window = nullptr;
    MyLineEdit *edit = nullptr;
    MyLineEdit *other = nullptr;
};

void TestMyLineEdit::init()
{
    log.clear();
    window = new QWidget;
    edit = new MyLineEdit(window);
    other = new MyLineEdit(window);
    other->move(0, 40);
    // The edit is the validator's parent, so the validator is deleted along with the window. Tests
    // that set another validator rely on the same ownership.
    edit->setValidator(new QIntValidator(0, 80, edit));
    edit->setText("40");
    QVERIFY(showActive(window));
    giveFocus(other);
}

void TestMyLineEdit::cleanup()
{
    delete window;
    window = nullptr;
}

void TestMyLineEdit::wheelNeedsFocus()
{
    QSignalSpy to(edit, &MyLineEdit::IswheelTo);
    QSignalSpy down(edit, &MyLineEdit::IswheelDown);
    QVERIFY(!edit->focused());
    QVERIFY(!sendWheel(edit, 120));
    QVERIFY(!sendWheel(edit, -120));
    // Counts cannot be negative, so a sum of 0 means that neither signal was sent.
    QCOMPARE(to.count() + down.count(), 0);
}

void TestMyLineEdit::wheelWithFocus_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("tos");
    QTest::addColumn<int>("downs");
    QTest::newRow("away from the user") << 120 << 1 << 0;
    QTest::newRow("towards the user") << -120 << 0 << 1;
    // A delta of 0 has no direction, so neither signal may follow.
    QTest::newRow("touchpad end of scroll") << 0 << 0 << 0;
}

void TestMyLineEdit::wheelWithFocus()
{
    QFETCH(int, delta);
    QFETCH(int, tos);
    QFETCH(int, downs);
    giveFocus(edit);
    QSignalSpy to(edit, &MyLineEdit::IswheelTo);
    QSignalSpy down(edit, &MyLineEdit::IswheelDown);
    QVERIFY2(!sendWheel(edit, delta), "the wheel must go on to the parent");
    QCOMPARE(to.count(), tos);
    QCOMPARE(down.count(), downs);
    // The box only reports the wheel; changing the number is left to whoever receives the signal.
    QCOMPARE(edit->text(), QString("40"));
}

void TestMyLineEdit::navigationKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("Home") << int(Qt::Key_Home) << QByteArray("keyPressHome()");
    QTest::newRow("End") << int(Qt::Key_End) << QByteArray("keyPressEnd()");
    QTest::newRow("Left") << int(Qt::Key_Left) << QByteArray("keyPressLeft()");
    QTest::newRow("Up") << int(Qt::Key_Up) << QByteArray("keyPressTo()");
    QTest::newRow("Right") << int(Qt::Key_Right) << QByteArray("keyPressRight()");
    QTest::newRow("Down") << int(Qt::Key_Down) << QByteArray("keyPressDown()");
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << QByteArray("keyPressPgUp()");
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << QByteArray("keyPressPgDn()");
}

// Each key gives its own signal and nothing else; the cursor stays where it was.
void TestMyLineEdit::navigationKeys()
{
    QFETCH(int, key);
    QFETCH(QByteArray, signal);
    giveFocus(edit);
    edit->setText("123");
    // From position 1 in "123" a line edit's own handling would move the cursor to 0 for Left or
    // Home, 2 for Right and 3 for End, so any such move would show in the last check.
    edit->setCursorPosition(1);

    QList<QSignalSpy *> spies;
    const QMetaObject *meta = &MyLineEdit::staticMetaObject;
    int expectedIndex = -1;
    // Starting at methodOffset() leaves out inherited signals, so only those MyLineEdit declares
    // itself are watched.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        // The index is taken before the spy is appended, so it is the position in spies and not
        // the method's index in the meta object.
        if (method.methodSignature() == signal)
            expectedIndex = spies.size();
        // QSignalSpy expects the form the SIGNAL() macro produces, which is the signature with a
        // "2" in front.
        spies << new QSignalSpy(edit, QByteArray("2" + method.methodSignature()).constData());
    }
    // Fails if the signature in the data row matches no signal of the class; otherwise every
    // expected count would be 0.
    QVERIFY(expectedIndex >= 0);

    QTest::keyClick(edit, Qt::Key(key));
    for (int i = 0; i < spies.size(); ++i)
        QCOMPARE(spies.at(i)->count(), i == expectedIndex ? 1 : 0);
    qDeleteAll(spies);
    QCOMPARE(edit->text(), QString("123"));
    QCOMPARE(edit->cursorPosition(), 1);
}

void TestMyLineEdit::typingStillWorks()
{
    giveFocus(edit);
    edit->clear();
    // Keys that are not navigation keys must still reach the line edit's normal handling; 57 is
    // within the validator's range.
    QTest::keyClicks(edit, "57");
    QCOMPARE(edit->text(), QString("57"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString("5"));
}

// The line edit has done its own focus-in work (Tab selects the text) when it reports.
void TestMyLineEdit::focusInAfterBaseHandling()
{
    bool selectedWhenReported = false;
    // The selection is read while the signal is being sent. Looking after giveFocus() returns
    // would not show which came first.
    connect(edit, &MyLineEdit::InSelected, this, [&] { selectedWhenReported = edit->hasSelectedText(); });
    QSignalSpy in(edit, &MyLineEdit::InSelected);
    giveFocus(edit, Qt::TabFocusReason);
    QCOMPARE(in.count(), 1);
    QVERIFY(edit->focused());
    QVERIFY(selectedWhenReported);
}

void TestMyLineEdit::focusOut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("expected");
    const QStringList finished{ "editingFinished", "OutSelected" };
    QTest::newRow("untouched box") << "40" << QString() << "40" << finished;
    QTest::newRow("edited box, reported once") << "4" << "5" << "45" << finished;
    // The unfinished 81 gives way to the stored 8, which the box reports as an untouched one.
    QTest::newRow("intermediate input") << "8" << "1" << "8" << finished;
    // Empty text is not acceptable to the validator, and the stored text is empty as well, so
    // nothing can be restored and editingFinished is not sent.
    QTest::newRow("empty box") << "" << "" << "" << QStringList{ "OutSelected" };
}

// The pages act on every box left with acceptable input, edited or not.
void TestMyLineEdit::focusOut()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, expected);
    edit->setText(text);
    // Leave once, so the box is reported as left untouched by QLineEdit's own rule too.
    giveFocus(edit);
    giveFocus(other);
    giveFocus(edit);
    // Moves the cursor to the end without selecting, so typed text is appended: "4" and then "5"
    // gives "45" instead of replacing the 4.
    edit->end(false);
    QTest::keyClicks(edit, typed);
    // Connected only now, so that the earlier round of entering and leaving is not in the log.
    connect(edit, &QLineEdit::editingFinished, this, [this] { log << "editingFinished"; });
    connect(edit, &MyLineEdit::OutSelected, this, [this] { log << "OutSelected"; });
    giveFocus(other);
    // The list also fixes the order: editingFinished comes before OutSelected.
    QCOMPARE(log, expected);
    QCOMPARE(edit->text(), shown);
    QVERIFY(!edit->focused());
}

void TestMyLineEdit::returnThenLeave()
{
    giveFocus(edit);
    QSignalSpy finished(edit, &QLineEdit::editingFinished);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(finished.count(), 1);
    giveFocus(other);
    // Leaving reports again although nothing was typed since Return, so a receiver must expect two
    // reports for one entry.
    QCOMPARE(finished.count(), 2);
}

void TestMyLineEdit::fixUpIsTheTypedEntry_data()
{
    QTest::addColumn<bool>("byReturn");
    QTest::newRow("Return") << true;
    QTest::newRow("leaving the box") << false;
}

// "4,0" is no grouping the validator accepts as it stands; its fix-up gives 40, and that
// is still the user's entry when the box reports it.
void TestMyLineEdit::fixUpIsTheTypedEntry()
{
    QFETCH(bool, byReturn);
    auto *validator = new QIntValidator(0, 80, edit);
    // In this locale the comma is the group separator. Setting it here keeps the result
    // independent of the machine's own locale.
    validator->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    edit->setValidator(validator);
    giveFocus(edit);
    // Selecting everything makes the first key replace the 40 instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, "4,0");
    QCOMPARE(edit->text(), QString("4,0"));
    QVERIFY(!edit->hasAcceptableInput());
    QList<bool> entries;
    // takeNewEntry() is asked inside the handler, as a page would do it, which gives one answer
    // for each report.
    connect(edit, &QLineEdit::editingFinished, this, [&] { entries << takeNewEntry(edit); });
    if (byReturn)
        QTest::keyClick(edit, Qt::Key_Return);
    giveFocus(other);
    QCOMPARE(edit->text(), QString("40"));
    // value(0) is false for an empty list, so a box that reports nothing fails here too.
    QCOMPARE(entries.value(0), true);
    // After Return, leaving the box can report a second time; that report must not count as a new
    // entry.
    QVERIFY(!entries.mid(1).contains(true));
}

void TestMyLineEdit::unfinishedEntryShowsStoredText_data()
{
    QTest::addColumn<QString>("finished"); // typed and finished with Return before; none: set by the program
    QTest::addColumn<bool>("validated");
    QTest::addColumn<QString>("unfinished");
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<QString>("shown");
    // 99 is above 80 but has no more digits, so the validator lets it be typed as intermediate
    // input without accepting it.
    QTest::newRow("set by the program, Return") << QString() << true << "99" << true << "25";
    QTest::newRow("set by the program, leaving") << QString() << true << "99" << false << "25";
    // Here the box is emptied and left so; the 33 finished before comes back, not the 25 set by
    // the program.
    QTest::newRow("finished entry, Return") << "33" << true << "" << true << "33";
    QTest::newRow("finished entry, leaving") << "33" << true << "" << false << "33";
    // Without a validator every entry is the page's to judge.
    QTest::newRow("no validator") << QString() << false << "99" << true << "99";
}

// The stored text is the last one the program set (here while the box has the focus, as a
// refresh does) or the user finished; an unfinished entry is no new entry for the page.
void TestMyLineEdit::unfinishedEntryShowsStoredText()
{
    QFETCH(QString, finished);
    QFETCH(bool, validated);
    QFETCH(QString, unfinished);
    QFETCH(bool, byReturn);
    QFETCH(QString, shown);
    if (!validated)
        edit->setValidator(nullptr);
    giveFocus(edit);
    edit->setText("25");
    if (!finished.isEmpty()) {
        edit->selectAll();
        QTest::keyClicks(edit, finished);
        QTest::keyClick(edit, Qt::Key_Return);
        // Takes the finished entry away, so the check at the end concerns only the unfinished one.
        QVERIFY(takeNewEntry(edit));
    }
    edit->selectAll();
    // The box is emptied with a key, as a user would do it. Setting the text from the program
    // would replace the stored text that the test expects back.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, unfinished);
    QCOMPARE(edit->text(), unfinished);
    if (byReturn)
        QTest::keyClick(edit, Qt::Key_Return);
    else
        giveFocus(other);
    QCOMPARE(edit->text(), shown);
    // True only for the row without a validator, where 99 stands as the user's entry.
    QCOMPARE(takeNewEntry(edit), !validated);
}

void TestMyLineEdit::readBoxInt_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("value");
    // Held as int because the column is declared as int; QtTest requires the streamed type to
    // match the column's type.
    const int english = QLocale::English;
    const int german = QLocale::German;
    QTest::newRow("plain") << english << "40" << true << 40;
    QTest::newRow("leading zero") << english << "080" << true << 80;
    QTest::newRow("plus sign") << english << "+5" << true << 5;
    QTest::newRow("group separator") << english << "0,150" << true << 150;
    QTest::newRow("thousands") << english << "1,000" << true << 1000;
    // The same point is a group separator in German but a decimal point in English, so "1.000"
    // reads as 1000 here while "1.5" fails below.
    QTest::newRow("German group separator") << german << "1.000" << true << 1000;
    QTest::newRow("letters") << english << "x" << false << 0;
    QTest::newRow("empty") << english << "" << false << 0;
    QTest::newRow("decimal") << english << "1.5" << false << 0;
}

void TestMyLineEdit::readBoxInt()
{
    QFETCH(int, language);
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(int, value);
    auto *validator = new QIntValidator(0, 2000, edit);
    validator->setLocale(QLocale(QLocale::Language(language)));
    edit->setValidator(validator);
    int number = 0;
    // The leading :: selects the free function; without it the name would mean this test method.
    // In the failing rows number must still be 0 afterwards.
    QCOMPARE(::readBoxInt(edit, text, &number), read);
    QCOMPARE(number, value);
}

QTEST_MAIN(TestMyLineEdit)
#include "tst_mylineedit.moc"
