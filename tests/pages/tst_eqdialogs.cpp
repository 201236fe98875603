/*
 * Builds the music and microphone EQ dialogs through one factory and checks them in two
 * data-driven tests. The first reads name, title, size, window flags and layout from a dialog that
 * has not been shown. The second shows and activates a dialog, sends one key to its button and
 * looks at whether the dialog is still visible. Both take the dialog kind as an int column, which
 * the factory turns into the concrete class.
 */
#include "channelpagetest.h"
#include "microphoneeqdialog.h"
#include "musiceqdialog.h"

#include <QHBoxLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {
constexpr int kMusic = 0;
constexpr int kMicrophone = 1;

// Any value other than kMusic gives the microphone dialog. The caller owns the result, so each
// data row works on a fresh dialog that is destroyed when the row ends.
std::unique_ptr<QDialog> makeDialog(int which)
{
    if (which == kMusic)
        return std::make_unique<MusicEQDialog>();
    return std::make_unique<MicrophoneEQDialog>();
}
}

class TestEqDialogs : public QObject
{
    Q_OBJECT

private slots:
    void form_data();
    void form();
    void keys_data();
    void keys();
};

void TestEqDialogs::form_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<QString>("innerLayout");

    QTest::newRow("music") << kMusic << "MusicEQDialog" << "Music EQ" << "PushButton" << "horizontalLayout";
    QTest::newRow("microphone") << kMicrophone << "MicrophoneEQDialog" << "Microphone EQ" << "Microphone"
                                << "gridLayout_2";
}

void TestEqDialogs::form()
{
    QFETCH(int, which);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, buttonText);
    QFETCH(QString, innerLayout);

    auto dialog = makeDialog(which);
    QCOMPARE(dialog->objectName(), name);
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->size(), QSize(320, 240));
    QCOMPARE(dialog->windowType(), Qt::Dialog);
    QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)));
    QVERIFY(!dialog->isVisible());
    auto *button = dialog->findChild<QPushButton *>("pushButton");
    // A failed check returns from the test here, so the next line does not dereference a null
    // button.
    QVERIFY(button);
    QCOMPARE(button->text(), buttonText);
    QVERIFY(dialog->findChild<QLayout *>(innerLayout));
    QCOMPARE(dialog->layout()->spacing(), 0);
    QCOMPARE(dialog->layout()->contentsMargins(), QMargins());
}

// Only the dialog's own Control shortcut closes it; keys reach it from the focused button.
void TestEqDialogs::keys_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closes");

    // Keys and modifiers travel as plain ints to fit the int columns; keys() casts them back to Qt
    // types.
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("music ctrl+M") << kMusic << int(Qt::Key_M) << ctrl << true;
    QTest::newRow("music ctrl+shift+M") << kMusic << int(Qt::Key_M) << ctrlShift << true;
    QTest::newRow("music M") << kMusic << int(Qt::Key_M) << 0 << false;
    // A plain QDialog closes on Escape, so this row requires the dialog to suppress that default.
    QTest::newRow("music escape") << kMusic << int(Qt::Key_Escape) << 0 << false;
    QTest::newRow("music ctrl+H") << kMusic << int(Qt::Key_H) << ctrl << false;
    QTest::newRow("microphone ctrl+H") << kMicrophone << int(Qt::Key_H) << ctrl << true;
    QTest::newRow("microphone ctrl+shift+H") << kMicrophone << int(Qt::Key_H) << ctrlShift << true;
    QTest::newRow("microphone H") << kMicrophone << int(Qt::Key_H) << 0 << false;
    QTest::newRow("microphone escape") << kMicrophone << int(Qt::Key_Escape) << 0 << false;
    QTest::newRow("microphone ctrl+M") << kMicrophone << int(Qt::Key_M) << ctrl << false;
}

void TestEqDialogs::keys()
{
    QFETCH(int, which);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, closes);

    auto dialog = makeDialog(which);
    // Keyboard focus needs an active window, so the dialog has to be shown and activated before
    // the button can take it.
    QVERIFY(pagetest::showActive(dialog.get()));
    auto *button = dialog->findChild<QPushButton *>("pushButton");
    button->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), button);

    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Checked without waiting: keyClick delivers the event directly, so the dialog has to close
    // while it handles the key.
    QCOMPARE(dialog->isVisible(), !closes);
}

QTEST_MAIN(TestEqDialogs)
#include "tst_eqdialogs.moc"
