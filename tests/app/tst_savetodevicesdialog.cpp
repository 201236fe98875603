/*
 * Checks a dialog that asks for a save position: its fixed layout, what typing and Return store,
 * and what its buttons leave alone. Each test passes the dialog a pointer to a local int and
 * compares that int at the end. Child widgets are mostly looked up by object name, so renaming one
 * breaks these tests.
 */
#include "savetodevicesdialog.h"
#include "stylesheetwarnings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestSaveToDevicesDialog : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void storesTheTypedNumber_data();
    void storesTheTypedNumber();
    void buttonsOnlyClose_data();
    void buttonsOnlyClose();
};

void TestSaveToDevicesDialog::form()
{
    int slot = -1;
    SaveToDevicesDialog dialog(&slot);
    QCOMPARE(dialog.size(), QSize(451, 151));
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    auto *label = dialog.findChild<QLabel *>("label");
    QCOMPARE(label->text(), QString("请输入你要保存的位置 1--8"));
    QCOMPARE(label->geometry(), QRect(30, 30, 311, 21));
    QCOMPARE(dialog.findChild<QLineEdit *>("lineEdit")->geometry(), QRect(20, 100, 411, 26));
    // Without a validator the field takes letters too, which the "x" row of storesTheTypedNumber
    // relies on.
    QVERIFY(!dialog.findChild<QLineEdit *>("lineEdit")->validator());
    auto *box = dialog.findChild<QDialogButtonBox *>("buttonBox");
    QCOMPARE(box->orientation(), Qt::Vertical);
    QCOMPARE(box->geometry(), QRect(350, 40, 81, 221));
    // Stacking, bottom to top.
    const QObjectList children = dialog.children();
    QStringList order;
    // Qt keeps child widgets in stacking order, so a raise() or lower() changes this list;
    // children that are not widgets are skipped.
    for (QObject *child : children)
        if (child->isWidgetType())
            order << child->objectName();
    QCOMPARE(order, (QStringList{"verticalWidget1", "verticalWidget", "buttonBox", "lineEdit", "label"}));
    QCOMPARE(styleSheetWarnings(&dialog), QStringList());
    QCOMPARE(slot, -1);
}

void TestSaveToDevicesDialog::storesTheTypedNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("5") << "5" << 5;
    // Text that is no number still overwrites the slot: it goes from -1 to 0.
    QTest::newRow("not a number") << "x" << 0;
    QTest::newRow("12, no range test") << "12" << 12;
}

void TestSaveToDevicesDialog::storesTheTypedNumber()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    int slot = -1;
    SaveToDevicesDialog dialog(&slot);
    dialog.show();
    auto *edit = dialog.findChild<QLineEdit *>("lineEdit");
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(slot, stored);
}

void TestSaveToDevicesDialog::buttonsOnlyClose_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << int(QDialogButtonBox::Ok) << int(QDialog::Accepted);
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << int(QDialog::Rejected);
}

void TestSaveToDevicesDialog::buttonsOnlyClose()
{
    QFETCH(int, button);
    QFETCH(int, result);
    // Nothing is typed here, so a button that wrote to the slot would show up as a changed 3.
    int slot = 3;
    SaveToDevicesDialog dialog(&slot);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::StandardButton(button)),
                      Qt::LeftButton);
    QCOMPARE(dialog.result(), result);
    // A new dialog's result is already Rejected (0), so for Cancel this check, after show(), is
    // what proves the click closed it.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(slot, 3);
}

QTEST_MAIN(TestSaveToDevicesDialog)
#include "tst_savetodevicesdialog.moc"
