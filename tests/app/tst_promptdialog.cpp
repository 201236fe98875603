/*
 * Checks a message dialog from the outside: its fixed layout, what each message type does to icon
 * and buttons, the value exec() returns, and the pixel size of the message font. The tests reach
 * the dialog's child widgets by object name, so renaming one in the form breaks them. Message
 * types are plain ints, and the tables also feed values outside 0 to 2 to pin down what is then
 * left unchanged. Modal runs are answered by a timer queued before exec(), and font sizes at other
 * screen densities are checked by running this same executable again as a child process.
 */
#include "promptdialog.h"
#include "promptrecorder.h"
#include "stylesheetwarnings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {
// Compared as whole strings with the icon button's style sheet, so even a change of spacing in the
// dialog's own text fails the tests.
const QString kErrorIcon = "border-image: url(:/Image/img/error1.png);";
const QString kDeviceIcon = "border-image: url(:/Image/img/devices1.png);";

// Borrowed pointers to the dialog's children, valid only while the dialog lives.
struct Parts {
    explicit Parts(PromptDialog &dialog)
        : box(dialog.findChild<QDialogButtonBox *>("buttonBox"))
        , icon(dialog.findChild<QPushButton *>("pushButton"))
        , label(dialog.findChild<QLabel *>("label"))
        , ok(box->button(QDialogButtonBox::Ok))
        , cancel(box->button(QDialogButtonBox::Cancel))
    {
    }
    // Must stay declared before ok and cancel: members are initialised in declaration order, and
    // both are fetched through box.
    QDialogButtonBox *box;
    QPushButton *icon;
    QLabel *label;
    QPushButton *ok;
    QPushButton *cancel;
};

// Answers the dialog that exec() is about to run, from inside its event loop; one without
// that button fails the test and is closed, so that exec() returns.
void answerWith(QDialogButtonBox::StandardButton which, QString *seenTitle)
{
    // A zero timer fires only once an event loop runs, here the one inside exec(), so this must be
    // queued before exec() blocks. The caller's seenTitle has to live until then.
    QTimer::singleShot(0, [which, seenTitle] {
        QWidget *modal = QApplication::activeModalWidget();
        // A failed check here leaves only the lambda; the test function itself carries on.
        QVERIFY(modal);
        *seenTitle = modal->windowTitle();
        // Looked up afresh, since the lambda knows the dialog only as the active modal widget.
        auto *box = modal->findChild<QDialogButtonBox *>("buttonBox");
        QPushButton *button = box ? box->button(which) : nullptr;
        if (button && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            failAndClose(modal, QStringLiteral("no visible button %1").arg(int(which)));
    });
}
}

class TestPromptDialog : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void constructorIcon_data();
    void constructorIcon();
    void messageTypes_data();
    void messageTypes();
    void retranslateSetsButtonTexts();
    void execReturnsTheAnswer_data();
    void execReturnsTheAnswer();
    void messageFontFollowsScreenDpi();
    void messageFontAtDpi_data();
    void messageFontAtDpi();
};

void TestPromptDialog::form()
{
    PromptDialog dialog("标题", "正文", 0);
    Parts parts(dialog);
    QCOMPARE(dialog.windowTitle(), QString("标题"));
    QCOMPARE(parts.label->text(), QString("正文"));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    QCOMPARE(dialog.minimumSize(), QSize(404, 123));
    QCOMPARE(dialog.maximumSize(), QSize(404, 123));
    // A close button only (Qt adds the title bar that carries it).
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)));
    QVERIFY(parts.label->wordWrap());
    QCOMPARE(parts.label->styleSheet(), QString("color: rgb(2, 124, 255)"));
    QCOMPARE(parts.label->geometry(), QRect(100, 25, 291, 41));
    QCOMPARE(parts.label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(parts.icon->geometry(), QRect(40, 25, 41, 41));
    QVERIFY(parts.icon->text().isEmpty());
    QCOMPARE(parts.box->geometry(), QRect(230, 75, 131, 31));
    QCOMPARE(parts.box->styleSheet(), QString("color:rgb(0, 85, 255)"));
    QCOMPARE(parts.box->font().family(), QString("微软雅黑"));
    QCOMPARE(dialog.findChild<QWidget *>("verticalWidget1")->geometry(), QRect(0, 0, 401, 121));
    QCOMPARE(dialog.findChild<QWidget *>("verticalWidget")->geometry(), QRect(6, 6, 389, 109));
    QCOMPARE(styleSheetWarnings(&dialog), QStringList());

    // Stacking, bottom to top.
    const QStringList order{ "verticalWidget1", "verticalWidget", "buttonBox", "pushButton", "label" };
    QStringList seen;
    // Qt keeps child widgets in stacking order and moves one within children() when it is raised
    // or lowered, so this list shows what covers what. Other children are skipped.
    for (QObject *child : dialog.children())
        if (order.contains(child->objectName()))
            seen << child->objectName();
    QCOMPARE(seen, order);
}

void TestPromptDialog::constructorIcon_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("icon");
    QTest::newRow("error") << 0 << kErrorIcon;
    // The constructor sets an icon for type 0 only; types 1 and 2 get theirs from setMessage().
    QTest::newRow("device") << 1 << QString();
    QTest::newRow("question") << 2 << QString();
    QTest::newRow("unknown") << 9 << QString();
}

void TestPromptDialog::constructorIcon()
{
    QFETCH(int, type);
    QFETCH(QString, icon);
    PromptDialog dialog("t", "x", type);
    QCOMPARE(Parts(dialog).icon->styleSheet(), icon);
}

void TestPromptDialog::messageTypes_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("cancelShown");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("okText");
    QTest::addColumn<QString>("cancelText");
    QTest::newRow("error after a question") << 2 << 0 << false << kErrorIcon << "确定" << "取消";
    QTest::newRow("device after a question") << 2 << 1 << false << kDeviceIcon << "确定" << "取消";
    QTest::newRow("question after an error") << 0 << 2 << true << kErrorIcon << "确定" << "取消";
    QTest::newRow("question after a device message") << 1 << 2 << true << kErrorIcon << "确定" << "取消";
    QTest::newRow("unknown after a question") << 2 << 3 << true << kErrorIcon << "确定" << "取消";
    // Shows what carries over: the device message sets its icon, hides Cancel and translates OK
    // but leaves the Cancel text alone, and type -1 then changes none of that. After a question,
    // as in the rows above, Cancel already reads 取消.
    QTest::newRow("unknown after a device message") << 1 << -1 << false << kDeviceIcon << "确定" << "Cancel";
    // A before of -1 sends no first message, so this row shows the state the constructor leaves:
    // both buttons present, with Qt's own texts and no icon.
    QTest::newRow("unknown first") << -1 << 7 << true << QString() << "OK" << "Cancel";
}

// Buttons and icon keep what the last message of a known type left.
void TestPromptDialog::messageTypes()
{
    QFETCH(int, before);
    QFETCH(int, type);
    QFETCH(bool, cancelShown);
    QFETCH(QString, icon);
    QFETCH(QString, okText);
    QFETCH(QString, cancelText);
    PromptDialog dialog("t", "x", 1);
    Parts parts(dialog);
    if (before >= 0)
        dialog.setMessage("first", "first text", before);
    dialog.setMessage("提示", "新的消息", type);
    QCOMPARE(dialog.windowTitle(), QString("提示"));
    QCOMPARE(parts.label->text(), QString("新的消息"));
    // The dialog is never shown here, so isVisible() would be false for every button; isHidden()
    // tells only whether one was hidden explicitly.
    QCOMPARE(!parts.cancel->isHidden(), cancelShown);
    QVERIFY(!parts.ok->isHidden());
    QCOMPARE(parts.icon->styleSheet(), icon);
    QCOMPARE(parts.ok->text(), okText);
    QCOMPARE(parts.cancel->text(), cancelText);
}

void TestPromptDialog::retranslateSetsButtonTexts()
{
    PromptDialog dialog("t", "x", 0);
    Parts parts(dialog);
    dialog.retranslate();
    QCOMPARE(parts.ok->text(), QString("确定"));
    QCOMPARE(parts.cancel->text(), QString("取消"));
}

void TestPromptDialog::execReturnsTheAnswer_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("error, OK") << 0 << int(QDialogButtonBox::Ok) << int(QDialog::Accepted);
    QTest::newRow("device, OK") << 1 << int(QDialogButtonBox::Ok) << int(QDialog::Accepted);
    QTest::newRow("question, OK") << 2 << int(QDialogButtonBox::Ok) << int(QDialog::Accepted);
    // Only the question is answered with Cancel: the other types hide that button, and
    // answerWith() would fail on it.
    QTest::newRow("question, Cancel") << 2 << int(QDialogButtonBox::Cancel) << int(QDialog::Rejected);
}

void TestPromptDialog::execReturnsTheAnswer()
{
    QFETCH(int, type);
    QFETCH(int, button);
    QFETCH(int, result);
    QWidget owner;
    owner.show();
    // Built with another title and type, so the title seen during exec() must come from
    // setMessage().
    PromptDialog dialog("错误提示", "错误文本", 0, &owner);
    dialog.setMessage("提示", "确定要恢复出厂设置吗？", type);
    dialog.setModal(true);
    QString seenTitle;
    answerWith(QDialogButtonBox::StandardButton(button), &seenTitle);
    QCOMPARE(dialog.exec(), result);
    QCOMPARE(seenTitle, QString("提示"));
    QVERIFY(dialog.isHidden());
}

void TestPromptDialog::messageFontFollowsScreenDpi()
{
    PromptDialog dialog("t", "x", 0);
    const QFont font = Parts(dialog).label->font();
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    // The size is 11 points in pixels, cut down and not rounded: at 96 dpi 96 * 11 / 72 is 14.67,
    // giving 14.
    QCOMPARE(font.pixelSize(), int(dpi * 11 / 72));
    QCOMPARE(font.family(), QString("Microsoft YaHei"));
    QCOMPARE(font.weight(), int(QFont::Normal));
    QVERIFY(!font.italic());
    // Set only in the child started by messageFontAtDpi(); there the size must also match the
    // table's fixed number, not just the formula.
    const QByteArray expected = qgetenv("AMP_EXPECTED_PIXEL_SIZE");
    if (!expected.isEmpty())
        QCOMPARE(font.pixelSize(), expected.toInt());
}

void TestPromptDialog::messageFontAtDpi_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("pixels");
    QTest::newRow("96 dpi") << 96 << 14;
    QTest::newRow("120 dpi") << 120 << 18;
    QTest::newRow("144 dpi") << 144 << 22;
}

// The screen's DPI is fixed for a process, so the check runs again in a child at that DPI.
void TestPromptDialog::messageFontAtDpi()
{
    QFETCH(int, dpi);
    QFETCH(int, pixels);
    // Keeps a process that was itself given an expected size from starting further children.
    if (qEnvironmentVariableIsSet("AMP_EXPECTED_PIXEL_SIZE"))
        QSKIP("already the child");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Qt reads this at startup, so it has to be in the environment before the child starts.
    env.insert("QT_FONT_DPI", QString::number(dpi));
    env.insert("AMP_EXPECTED_PIXEL_SIZE", QString::number(pixels));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Naming the test function makes Qt Test run that one alone.
    child.start(QCoreApplication::applicationFilePath(), { "messageFontFollowsScreenDpi" });
    // False if the child did not start or is still running after 60 seconds.
    const bool finished = child.waitForFinished(60000);
    const QByteArray output = child.readAll();
    QVERIFY2(finished, output.constData());
    // Qt Test's exit code counts failures, so 0 means a pass; the exit status catches a crash. The
    // child's merged output becomes the failure message.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
}

QTEST_MAIN(TestPromptDialog)
#include "tst_promptdialog.moc"
