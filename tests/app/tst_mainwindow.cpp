// The main window as main builds it: start-up language from the settings file, language
// changes from the control page, the title bar's window actions and the close question.
// The settings file is relative to the working directory, so the test runs in its own.
// Every test gets a window of its own, started in English as main starts it.

#include "mainwindow.h"
#include "maincontrol.h"
#include "mainview.h"
#include "controltestsupport.h"
#include "title.h"

#include "communicationthread.h"
#include "configfile.h"
#include "fontsubstitutions.h"
#include "model.h"
#include "mybutton.h"
#include "../threadlog.h"

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

#include <unistd.h>

namespace {
// Returns the raw text from the file, which MainWindow::storedLanguage() would hide: that one
// turns an unknown index into 0, while a test here needs to see the 7 that was stored.
QString storedSetting()
{
    QString value;
    readConfigValue(kUserIniPath, kLanguageKey, value);
    return value;
}
}

// init() builds a window, a translator and a settings file holding "1" for every test and data
// row, so tests may change any of them. What outlives a test is the working directory, the link,
// g_language and g_windowState; init() sets g_language again.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Removes the directory when it is destroyed. As the first member it is destroyed last, after
    // the window and the translator.
    QTemporaryDir workDir;
    // The window gets this as a plain pointer through setTranslator(), so it has to live longer
    // than the window.
    std::unique_ptr<QTranslator> translator;
    std::unique_ptr<MainWindow> window;

    QTabWidget *tabs() const { return window->findChild<QTabWidget *>("tabWidget"); }
    MainControl *control() const { return window->findChild<MainControl *>("widget_MainControl"); }
    Title *title() const { return window->findChild<Title *>("widget_5"); }
    QPushButton *titleButton(const char *name) const { return title()->findChild<QPushButton *>(name); }
    // The close tests answer the question by its Chinese captions.
    void useChinese();

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void startsInTheStoredLanguage();
    void form();
    void storedLanguage_data();
    void storedLanguage();
    void translationFiles();
    void languageButtonSwapsTheTranslation();
    void unknownLanguageIsStoredOnly();
    void qtTextsFollowTheLanguage();
    void unstorableLanguageSaysSo_data();
    void unstorableLanguageSaysSo();
    void windowActions();
    void titleDragMovesTheWindow();
    void closeQuestion();
    void closeCancelledKeepsRunning_data();
    void closeCancelledKeepsRunning();
    void closeConfirmedWithoutALinkClosesAtOnce();
};

void TestMainWindow::initTestCase()
{
    logOtherThreadsToStderr();
    QVERIFY(workDir.isValid());
    // kUserIniPath is relative, so without this the tests would write and delete settings in
    // whatever directory they were started from.
    QVERIFY(QDir::setCurrent(workDir.path()));
    // Windows are closed and destroyed throughout the run; a quit on the last one would reach into
    // the event loops of later tests.
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutions();
    CommunicationThread::instance();
}

// The start-up order of main, with language 1 in the settings file.
void TestMainWindow::init()
{
    // Written anew each time, because several tests change or delete the file.
    QVERIFY(writeConfigValue(kUserIniPath, kLanguageKey, "1"));
    window = std::make_unique<MainWindow>();
    QCOMPARE(tabs()->tabText(0), QString("音乐")); // built with the source texts
    g_language = MainWindow::storedLanguage();
    translator = std::make_unique<QTranslator>();
    QVERIFY(translator->load(MainWindow::translationFile(g_language)));
    // Qt posts the language change to the top-level windows, so captions may follow only when
    // events run. This is why the tests wait for tab texts with QTRY_COMPARE.
    QCoreApplication::installTranslator(translator.get());
    window->setQtTextsLanguage(g_language);
    window->setWindowTitle("Tolvane ZR Series Audio Effect Controller");
    // LanguageChange() later swaps the language within this same, already installed translator.
    window->setTranslator(translator.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// Also runs after an init() that failed half-way, in which case the translator may still be null.
// The window goes first because it holds a pointer to the translator.
void TestMainWindow::cleanup()
{
    window.reset();
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

void TestMainWindow::cleanupTestCase()
{
    CommunicationThread::shutdown();
}

void TestMainWindow::useChinese()
{
    window->LanguageChange(0);
    // The direct call bypasses the language button, which is what flips g_language on a click, so
    // the global is brought into line by hand.
    g_language = 0;
    QTRY_COMPARE(tabs()->tabText(0), QString("音乐"));
}

void TestMainWindow::startsInTheStoredLanguage()
{
    QCOMPARE(g_language, 1);
    const QStringList titles{"Music", "MIC", "EFF", "CEN", "SUB"};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(tabs()->tabText(i), titles[i]);
    QCOMPARE(control()->findChild<QLabel *>("label_conn")->text(), QString("Not Connected"));
    QCOMPARE(window->windowTitle(), QString("Tolvane ZR Series Audio Effect Controller"));
}

void TestMainWindow::form()
{
    QCOMPARE(window->objectName(), QString("MainWindow"));
    QCOMPARE(window->styleSheet(), QString("#MainWindow\n{\n\tbackground-color: rgb(57,57,57);\n\tborder:1px solid rgb(184, 207, 229);\n}"));
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    // A maximum height of 0 keeps the status bar of QMainWindow from taking any room.
    QCOMPARE(window->statusBar()->maximumHeight(), 0);
    auto *action = window->findChild<QAction *>("actionWe");
    QVERIFY(action);
    QCOMPARE(action->text(), QString("we"));
    QWidget *central = window->centralWidget();
    QCOMPARE(central->objectName(), QString("centralWidget"));
    auto *stack = qobject_cast<QStackedLayout *>(central->layout());
    QVERIFY(stack);
    QCOMPARE(stack->contentsMargins(), QMargins());
    QCOMPARE(stack->count(), 1);
    QVERIFY(qobject_cast<MainView *>(stack->widget(0)));
    // With no margins and a single page, the view has to fill the central widget completely.
    QCOMPARE(stack->widget(0)->geometry(), central->rect());
    // The two EQ dialogs are kept, never shown.
    QVERIFY(window->findChild<QDialog *>("MusicEQDialog"));
    QVERIFY(window->findChild<QDialog *>("MicrophoneEQDialog"));
    // findChildren() searches the whole tree, so this covers every dialog below the window, not
    // just the two named above.
    for (QDialog *dialog : window->findChildren<QDialog *>())
        QVERIFY(!dialog->isVisible());
}

void TestMainWindow::storedLanguage_data()
{
    QTest::addColumn<QString>("stored"); // "-" removes the file
    QTest::addColumn<int>("language");
    QTest::newRow("missing file") << "-" << 0;
    QTest::newRow("Chinese") << "0" << 0;
    QTest::newRow("English") << "1" << 1;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("not a number") << "English" << 0;
    // A whole number is not enough: 2 names no language and falls back to 0.
    QTest::newRow("other index") << "2" << 0;
    QTest::newRow("negative") << "-1" << 0;
    // The text must be a whole number throughout; 1.5 is not cut down to 1.
    QTest::newRow("not a whole number") << "1.5" << 0;
}

void TestMainWindow::storedLanguage()
{
    QFETCH(QString, stored);
    QFETCH(int, language);
    // init() has just written the file, so a failed removal is a real error here. In the language
    // button's test it may fail, and there the result is ignored.
    if (stored == "-")
        QVERIFY(QFile::remove(kUserIniPath));
    else
        QVERIFY(writeConfigValue(kUserIniPath, kLanguageKey, stored));
    // The function is static and reads the file on each call, so the new content counts although
    // the window was built before it.
    QCOMPARE(MainWindow::storedLanguage(), language);
}

void TestMainWindow::translationFiles()
{
    QCOMPARE(MainWindow::translationFile(0), QString(":/language/ch.qm"));
    QCOMPARE(MainWindow::translationFile(1), QString(":/language/en.qm"));
    // An index without a translation gives an empty path on either side of the range.
    QVERIFY(MainWindow::translationFile(2).isEmpty());
    QVERIFY(MainWindow::translationFile(-1).isEmpty());
}

void TestMainWindow::languageButtonSwapsTheTranslation()
{
    QFile::remove(kUserIniPath);
    QDir("translations").removeRecursively(); // the folder is made when missing
    // The button flips the current language, so a start at 1 makes the first click ask for 0.
    g_language = 1;
    QTest::mouseClick(control()->findChild<QPushButton *>("pushButton_ChEn"), Qt::LeftButton);
    QCOMPARE(g_language, 0);
    QTRY_COMPARE(tabs()->tabText(0), QString("音乐"));
    QCOMPARE(tabs()->tabText(3), QString("中置输出"));
    QCOMPARE(storedSetting(), QString("0"));
    // storedSetting() uses the program's own reader. Looking at the bytes as well catches a writer
    // and a reader that agree on a wrong section or key.
    QFile ini(kUserIniPath);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray content = ini.readAll();
    QVERIFY2(content.contains("[config]") && content.contains("language=0"), content.constData());
    ini.close();

    QTest::mouseClick(control()->findChild<QPushButton *>("pushButton_ChEn"), Qt::LeftButton);
    QCOMPARE(g_language, 1);
    QTRY_COMPARE(tabs()->tabText(0), QString("Music"));
    QCOMPARE(storedSetting(), QString("1"));

    // Installed once however often it was swapped: one removal leaves the source texts.
    QCoreApplication::removeTranslator(translator.get());
    // translate() returns the source text when no installed translator knows it. Had a swap
    // installed the translator a second time, one entry would remain and this would still give
    // "Music".
    QCOMPARE(QCoreApplication::translate("QLabel", "音乐"), QString("音乐"));
    // Put back so that the window and cleanup() find the translator installed, as init() left it.
    QCoreApplication::installTranslator(translator.get());
    QCOMPARE(QCoreApplication::translate("QLabel", "音乐"), QString("Music"));
}

void TestMainWindow::unknownLanguageIsStoredOnly()
{
    const QString before = tabs()->tabText(0);
    // There is no translation file for 7, so the captions must stay, yet the number is stored just
    // as it was given.
    window->LanguageChange(7);
    // Gives a posted language change the chance to arrive; without it the comparison could pass
    // merely because nothing had happened yet.
    QCoreApplication::processEvents();
    QCOMPARE(tabs()->tabText(0), before);
    QCOMPARE(storedSetting(), QString("7"));
    window->LanguageChange(0);
    QTRY_COMPARE(tabs()->tabText(0), QString("音乐"));
    QCOMPARE(storedSetting(), QString("0"));
    g_language = 0;
}

// Qt's own dialogs (the file dialogs, the standard buttons) speak the window's language.
void TestMainWindow::qtTextsFollowTheLanguage()
{
    // Builds new dialogs on every call, as these widgets take their texts when they are made. The
    // comparisons can therefore follow LanguageChange() directly, without waiting for events.
    const auto qtTexts = [] {
        QFileDialog dialog;
        // A native dialog has no "lookInLabel" child, and the lookup below would return null.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Ok);
        return QStringList{dialog.findChild<QLabel *>("lookInLabel")->text(), box.button(QMessageBox::Ok)->text()};
    };
    QCOMPARE(qtTexts(), (QStringList{"Look in:", "OK"}));
    window->LanguageChange(0);
    QCOMPARE(qtTexts(), (QStringList{"查找范围：", "确定"}));
    window->LanguageChange(1);
    QCOMPARE(qtTexts(), (QStringList{"Look in:", "OK"}));
}

// Two ways for the store to fail: the file exists but cannot be written, or its folder cannot be
// made because a plain file already has that name.
void TestMainWindow::unstorableLanguageSaysSo_data()
{
    QTest::addColumn<bool>("readOnlyFile"); // else no folder can be made for the file
    QTest::newRow("read-only user.ini") << true;
    QTest::newRow("translations is a file") << false;
}

void TestMainWindow::unstorableLanguageSaysSo()
{
    QFETCH(bool, readOnlyFile);
    // A failed check or a skip returns from the function at once, so the clean-up sits in a guard.
    // Without it the next init() could not write user.ini and every later test would fail.
    const auto restore = qScopeGuard([] {
        if (QFileInfo("translations").isFile())
            QFile::remove("translations");
        QFile::setPermissions(kUserIniPath, QFile::ReadOwner | QFile::WriteOwner);
    });
    if (readOnlyFile) {
        // File permissions do not stop root, so the store would succeed and no prompt would
        // appear.
        if (geteuid() == 0)
            QSKIP("root writes a read-only file");
        QVERIFY(QFile::setPermissions(kUserIniPath, QFile::ReadOwner));
    } else {
        QVERIFY(QDir("translations").removeRecursively());
        // Opening for writing creates the empty file, and it is closed again at the end of this
        // block.
        QFile blocker("translations");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    PromptRecorder recorder;
    QTest::mouseClick(control()->findChild<QPushButton *>("pushButton_ChEn"), Qt::LeftButton);
    // The window started in English, but the message is Chinese: the new language is already in
    // use when the failed store is reported.
    QCOMPARE(recorder.seen, QStringList{"语言设置|语言设置无法保存到 translations/user.ini！"});
    // The change holds for this run even though it could not be stored.
    QCOMPARE(g_language, 0);
    QTRY_COMPARE(tabs()->tabText(0), QString("音乐"));
}

void TestMainWindow::windowActions()
{
    // A global that outlives each window, so it is given a known value before the first click.
    g_windowState = 3;
    QTest::mouseClick(titleButton("pushButton_Max"), Qt::LeftButton);
    // The window system may apply a state change later, so every state is waited for.
    QTRY_VERIFY(window->windowState() & Qt::WindowMaximized);
    QTest::mouseClick(titleButton("pushButton_Max"), Qt::LeftButton);
    QTRY_VERIFY(!(window->windowState() & Qt::WindowMaximized));
    QTest::mouseClick(titleButton("pushButton_Min"), Qt::LeftButton);
    QTRY_VERIFY(window->windowState() & Qt::WindowMinimized);
    // A minimised window does not come back by itself, and the last check needs it shown again.
    window->showNormal();
    QTRY_VERIFY(!(window->windowState() & Qt::WindowMinimized));
    QVERIFY(window->isVisible());
}

void TestMainWindow::titleDragMovesTheWindow()
{
    window->move(100, 80);
    // The drag is measured from the window's position, so the move must have taken effect before
    // the points are computed.
    QTRY_COMPARE(window->pos(), QPoint(100, 80));
    const QPoint at = title()->mapToGlobal(QPoint(300, 10));
    // Both global points are fixed before the drag, because mapToGlobal() gives other values once
    // the window moves.
    const QPoint to = at + QPoint(60, 35);
    QMouseEvent press(QEvent::MouseButtonPress, title()->mapFromGlobal(at), at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(title(), &press);
    QMouseEvent move(QEvent::MouseMove, title()->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(title(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, title()->mapFromGlobal(to), to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(title(), &release);
    // The window follows the pointer by the same distance: 100 + 60 = 160 and 80 + 35 = 115.
    QTRY_COMPARE(window->pos(), QPoint(160, 115));
}

void TestMainWindow::closeQuestion()
{
    useChinese();
    PromptRecorder recorder;
    recorder.answerBoxWith("取消");
    QMessageBox *seen = nullptr;
    QString defaultText;
    // Starts as true so that the check at the end fails if the callback never gets as far as
    // looking at the box.
    bool hasEscape = true;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Runs while the question is open. The click below returns only after the answer, when the box
    // may no longer exist, so everything is copied out here and the pointer is later only tested
    // for null.
    recorder.beforeAnswer([&](QWidget *modal) {
        seen = qobject_cast<QMessageBox *>(modal);
        if (!seen)
            return;
        icon = seen->icon();
        defaultText = seen->defaultButton() ? seen->defaultButton()->text() : QString();
        hasEscape = seen->escapeButton() != nullptr;
        for (QAbstractButton *b : seen->buttons())
            buttons << b->text();
        // Escape is no answer: the question stays open.
        QTest::keyClick(seen, Qt::Key_Escape);
        // If the key press closed the box, this turns true as well, so the one flag covers both a
        // declared escape button and the actual behaviour.
        hasEscape = hasEscape || !seen->isVisible();
    });
    QTest::mouseClick(titleButton("pushButton_Close"), Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(recorder.seen, QStringList{"系统|\n你确定要退出系统？\n"});
    QCOMPARE(icon, QMessageBox::Information);
    QCOMPARE(buttons, (QStringList{"确定", "取消"}));
    QCOMPARE(defaultText, QString("取消"));
    QVERIFY(!hasEscape);
    QVERIFY(window->isVisible());
}

// The logo's double click must ask the same question as the close button.
void TestMainWindow::closeCancelledKeepsRunning_data()
{
    QTest::addColumn<bool>("logo");
    QTest::newRow("close button") << false;
    QTest::newRow("logo double click") << true;
}

void TestMainWindow::closeCancelledKeepsRunning()
{
    QFETCH(bool, logo);
    useChinese();
    QSignalSpy writes(window.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    PromptRecorder recorder;
    recorder.answerBoxWith("取消");
    if (logo)
        QTest::mouseDClick(title()->findChild<MyButton *>("pushButton_Img"), Qt::LeftButton);
    else
        QTest::mouseClick(titleButton("pushButton_Close"), Qt::LeftButton);
    QCOMPARE(recorder.seen.size(), 1);
    QVERIFY(window->isVisible());
    // A cancelled close must not have sent anything to the device, not even a disconnect.
    QCOMPARE(writes.count(), 0);
}

// Without a link there is no one to tell: the window closes at once. (Against a device
// the program waits for the disconnect's acknowledgement; the whole-program test shows it.)
void TestMainWindow::closeConfirmedWithoutALinkClosesAtOnce()
{
    // The test depends on no earlier one having connected; with a link the close would wait for
    // the device.
    QVERIFY(!CommunicationThread::instance()->connected);
    useChinese();
    QSignalSpy writes(window.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    PromptRecorder recorder;
    recorder.answerBoxWith("确定");
    QElapsedTimer clock;
    // The clock starts when the question is about to be answered, so the time taken to open the
    // box is not counted.
    recorder.beforeAnswer([&](QWidget *) { clock.start(); });
    QTest::mouseClick(titleButton("pushButton_Close"), Qt::LeftButton);
    QCOMPARE(recorder.seen.size(), 1);
    QVERIFY(!window->isVisible());
    // The limit leaves room for a slow machine, yet a close that waited for a reply would exceed
    // it.
    QVERIFY2(clock.elapsed() < 400, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(writes.count(), 0);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
