/*
 * Checks a plain form without behaviour by building it and looking its widgets up by object name.
 * One test covers the fixed properties, one the order of the buttons in each row on screen, and
 * one the moment at which the texts are translated. Each test builds its own form, so they share
 * no state.
 */
#include "testform.h"

#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

class TestTestForm : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void buttonRows_data();
    void buttonRows();
    void formTextsFollowTheirContext();
};

void TestTestForm::form()
{
    TestForm page;
    QCOMPARE(page.objectName(), QString("TestForm"));
    QCOMPARE(page.size(), QSize(820, 190));
    QCOMPARE(page.windowTitle(), QString("Form"));
    QCOMPARE(page.findChild<QLabel *>("label_4")->text(), QString("音乐输入："));
    QCOMPARE(page.findChild<QLabel *>("label")->text(), QString("音乐模式："));
    // A form only: no signals or slots of its own, no style sheets.
    QCOMPARE(page.metaObject()->methodCount(), QWidget::staticMetaObject.methodCount());
    // Passing the object name as the message tells which widget failed.
    for (QWidget *w : page.findChildren<QWidget *>())
        QVERIFY2(w->styleSheet().isEmpty(), qPrintable(w->objectName()));
}

// Each row's buttons from left to right.
void TestTestForm::buttonRows_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("texts");

    // The object names do not follow the order on screen, so the lists must be kept in step
    // position by position. The last button of this row has no text.
    QTest::newRow("input") << QStringList{"pushButton_5", "pushButton", "pushButton_6", "pushButton_7"}
                           << QStringList{"AUTO", "BGM", "AUX", ""};
    QTest::newRow("mode") << QStringList{"pushButton_10", "pushButton_9", "pushButton_8", "pushButton_4",
                                         "pushButton_2", "pushButton_3", "pushButton_12", "pushButton_11"}
                          << QStringList{"Music1", "Music2", "Music3", "Music4", "Music5", "Music6", "Music7",
                                         "Music8"};
}

void TestTestForm::buttonRows()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, texts);

    TestForm page;
    page.show();
    // The positions compared below are settled once the window is laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Starting at -1 lets a first button at x = 0 pass the strict comparison.
    int lastX = -1;
    int rowY = -1;
    for (int i = 0; i < names.size(); ++i) {
        auto *button = page.findChild<QPushButton *>(names[i]);
        QVERIFY2(button, qPrintable(names[i]));
        QCOMPARE(button->text(), texts[i]);
        QCOMPARE(button->minimumWidth(), 1);
        QCOMPARE(button->font().family(), QString("微软雅黑"));
        const QPoint at = button->mapTo(&page, QPoint(0, 0));
        QVERIFY(at.x() > lastX);
        // The first button sets the row's height, and the later ones must match it.
        QVERIFY(rowY < 0 || at.y() == rowY);
        lastX = at.x();
        rowY = at.y();
    }
}

// The form's texts are translated once, in the context "TestForm".
void TestTestForm::formTextsFollowTheirContext()
{
    QTranslator translator;
    QVERIFY(translator.load(":/language/en.qm"));
    QCoreApplication::installTranslator(&translator);
    TestForm page;
    // The texts are read after the translator is gone. They stay English because they were set
    // while the form was being built, which is why the translator has to be installed before that.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(page.findChild<QLabel *>("label_4")->text(), QString("MUS-Input:"));
    QCOMPARE(page.findChild<QLabel *>("label")->text(), QString("MUS-Mode:"));
}

QTEST_MAIN(TestTestForm)
#include "tst_testform.moc"
