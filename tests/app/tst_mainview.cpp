// The main view: its form, the tabs, the relays, the fan-out to the pages, and what the
// link's status codes do to the flags, the status display and the prompts.

#include "mainview.h"
#include "maincontrol.h"
#include "controltestsupport.h"
#include "title.h"

#include "chartview.h"
#include "communicationthread.h"
#include "fontsubstitutions.h"
#include "model.h"
#include "../threadlog.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// Compared with the style sheet PromptRecorder::iconOf() finds on an open prompt; every row of
// linkStatusCodes that prompts must show this one.
const QString kErrorIcon = QStringLiteral("border-image: url(:/Image/img/error1.png);");
// init() puts this text in label_conn. No status code writes it, so finding it again means the
// code left the status display alone.
const QString kMarker = QStringLiteral("标记");
}

// All tests share one view and one link, and Qt Test runs the slots in the order declared here.
// init() restores just the two flags and the status display; volumes, bypass, language and the
// current tab carry over from one test to the next, so a test that needs a certain start sets it
// itself.
class TestMainView : public QObject
{
    Q_OBJECT

private:
    // Owned here and released in cleanupTestCase(), ahead of the link.
    std::unique_ptr<MainView> view;
    // Not owned: it points at the shared instance, which CommunicationThread::shutdown() ends.
    CommunicationThread *link = nullptr;

    // The lookup goes by object name and yields null if the form renames the widget; the tests use
    // the result unchecked.
    MainControl *control() const { return view->findChild<MainControl *>("widget_MainControl"); }
    QTabWidget *tabs() const { return view->findChild<QTabWidget *>("tabWidget"); }
    QString statusText() const { return control()->findChild<QLabel *>("label_conn")->text(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void form();
    void controlStripBesideTheTabs();
    void tabsServeTheChannelsInOrder();
    void tabClickSetsTheCurrentChannel();
    void titleBarRelays();
    void languageButtonRelays();
    void refreshReachesEveryPage();
    void retranslateSetsTabsAndPrompt();
    void linkStatusCodes_data();
    void linkStatusCodes();
    void promptArrivingWhileOneIsOpen();
    void look();
};

void TestMainView::initTestCase()
{
    logOtherThreadsToStderr();
    installFontSubstitutions();
    initDataModel();
    link = CommunicationThread::instance();
    g_currentChannel = 3; // the constructor puts it back to the first tab
    view = std::make_unique<MainView>();
    QCOMPARE(g_currentChannel, 0);
    view->resize(1100, 666);
    view->show();
    // Later tests click on widgets and compare mapped positions, which needs a window that is laid
    // out and on screen.
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
}

void TestMainView::cleanupTestCase()
{
    // The view reacts to the link's signals, so it goes before the link is shut down.
    view.reset();
    CommunicationThread::shutdown();
}

// Runs before every test function and every data row, and linkStatusCodes() calls it once more by
// hand. Both flags start as true, so a code that clears them can be told from one that does not
// touch them.
void TestMainView::init()
{
    g_busy = true;
    g_factoryResetPending = true;
    control()->setLinkStatus(QStringLiteral("border-image: url(:/Image/img/on.png);"), kMarker,
                             QStringLiteral("color:#00EE00;"));
}

void TestMainView::form()
{
    QCOMPARE(view->windowTitle(), QString("Form"));
    auto *title = view->findChild<Title *>("widget_5");
    QVERIFY(title);
    QCOMPARE(title->height(), 27);
    // mapTo() turns the title's own origin into view coordinates, whatever widgets lie between
    // them.
    QCOMPARE(title->mapTo(view.get(), QPoint()), QPoint(1, 1));
    auto *line = view->findChild<QFrame *>("line_9");
    QVERIFY(line);
    QCOMPARE(line->height(), 1);
    QCOMPARE(line->styleSheet(), QString("color: #646464;"));
    // inherits() compares class names through the meta-object, so the test needs no header for the
    // class.
    QVERIFY(view->findChild<QWidget *>("widget")->inherits("AnimationButton"));

    QCOMPARE(tabs()->count(), 5);
    QCOMPARE(tabs()->currentIndex(), 0);
    QCOMPARE(tabs()->font().family(), QString("微软雅黑"));
    QCOMPARE(tabs()->font().pointSize(), 10);
    const QStringList titles{"音乐", "麦克风", "效果", "中置输出", "超低音输出"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(tabs()->tabText(i), titles[i]);
        QWidget *tab = tabs()->widget(i);
        QCOMPARE(tab->objectName(), QString("tab_%1").arg(i));
        QWidget *form = tab->findChild<QWidget *>(QString("widget_%1").arg(i));
        QVERIFY(form && form->inherits("MainForm"));
        // Tabs 2 and 4 carry no style sheet of their own; the other three set the text colour.
        QCOMPARE(tab->styleSheet(), QString(i == 2 || i == 4 ? "" : "color:#D0D0D0;"));
    }
}

void TestMainView::controlStripBesideTheTabs()
{
    QWidget *strip = control();
    // The strip and the tabs may have different parents, so both rectangles are mapped to the view
    // before they are compared.
    const QRect stripRect(strip->mapTo(view.get(), QPoint()), strip->size());
    const QRect tabRect(tabs()->mapTo(view.get(), QPoint()), tabs()->size());
    // QRect::right() is left + width - 1, the last column inside, so a strict comparison means
    // that no column is shared.
    QVERIFY(stripRect.right() < tabRect.left());
    QVERIFY(stripRect.width() < tabRect.width());
    // The title starts at row 1 and is 27 high, so it fills rows 1 to 27 and the strip may begin
    // at row 28 at the earliest.
    QVERIFY(stripRect.top() > 27);
    // At a width of 1100 the last column is 1099, so the tabs must end at column 1095.
    QCOMPARE(tabRect.right(), view->width() - 1 - 4); // right margin 4
}

void TestMainView::tabsServeTheChannelsInOrder()
{
    // The channel number is also the tab index and the suffix of the form's object name; g_charts
    // must follow the same order.
    for (int channel = 0; channel < kChannelCount; ++channel) {
        QWidget *form = tabs()->widget(channel)->findChild<QWidget *>(QString("widget_%1").arg(channel));
        QVERIFY(g_charts[channel]);
        QVERIFY(form->isAncestorOf(g_charts[channel]));
    }
}

void TestMainView::tabClickSetsTheCurrentChannel()
{
    QTabBar *bar = tabs()->tabBar();
    // Each index differs from the tab before it, because a click on the tab already open reports
    // no change. The last one leaves the view on the first tab again.
    for (int index : {3, 1, 4, 0}) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        QCOMPARE(g_currentChannel, index);
    }
}

void TestMainView::titleBarRelays()
{
    // These spies match the signals by text at run time: a changed signature still compiles, but
    // the spy then counts nothing.
    QSignalSpy change(view.get(), SIGNAL(windowChange(int)));
    QSignalSpy pull(view.get(), SIGNAL(titlePull(QPoint)));
    auto *title = view->findChild<Title *>("widget_5");
    QTest::mouseClick(title->findChild<QPushButton *>("pushButton_Min"), Qt::LeftButton);
    QCOMPARE(change.count(), 1);
    QCOMPARE(change.at(0).at(0).toInt(), 1);

    // The drag is built from global positions, and titlePull must carry the distance from press to
    // move, here (40, 25).
    const QPoint at = title->mapToGlobal(QPoint(300, 10));
    QMouseEvent press(QEvent::MouseButtonPress, title->mapFromGlobal(at), at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(title, &press);
    const QPoint to = at + QPoint(40, 25);
    // A move is not caused by a button, hence NoButton; the button still held down goes into the
    // next argument.
    QMouseEvent move(QEvent::MouseMove, title->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(title, &move);
    QCOMPARE(pull.count(), 1);
    QCOMPARE(pull.at(0).at(0).toPoint(), QPoint(40, 25));
    // Ends the drag, so that the title is not left with a pressed button for the tests after this
    // one.
    QMouseEvent release(QEvent::MouseButtonRelease, title->mapFromGlobal(to), to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(title, &release);
}

void TestMainView::languageButtonRelays()
{
    // The button works from the current language: from 0 it asks for 1, and the second click asks
    // for 0 again.
    g_language = 0;
    QSignalSpy language(view.get(), SIGNAL(ChangeLanguage(int)));
    QTest::mouseClick(control()->findChild<QPushButton *>("pushButton_ChEn"), Qt::LeftButton);
    QCOMPARE(language.count(), 1);
    QCOMPARE(language.at(0).at(0).toInt(), 1);
    QTest::mouseClick(control()->findChild<QPushButton *>("pushButton_ChEn"), Qt::LeftButton);
    QCOMPARE(language.at(1).at(0).toInt(), 0);
    QCOMPARE(g_language, 0);
}

void TestMainView::refreshReachesEveryPage()
{
    // The maxima are set above both volumes, so that no limit taken from them can cut 44 or 21 on
    // the sliders.
    g_musicMaxVolume = 80;
    g_micMaxVolume = 80;
    g_musicVolume = 44;
    g_micVolume = 21;
    // The model holds bypass as a number: 255 must reach the chart as true, and the 0 further down
    // as false.
    g_eqChannels[SubwooferChannel].bypass = 255;
    view->refreshPages();
    QCOMPARE(control()->volumeSlider(0)->value(), 44);
    QCOMPARE(control()->volumeSlider(1)->value(), 21);
    QVERIFY(g_charts[SubwooferChannel]->bypass());

    // A recalled file makes the control page ask for the same.
    g_musicVolume = 12;
    g_eqChannels[SubwooferChannel].bypass = 0;
    // refreshPages() is not called this time; the control page's signal alone has to bring the new
    // values to the sliders and the chart.
    emit control()->refreshData();
    QCOMPARE(control()->volumeSlider(0)->value(), 12);
    QVERIFY(!g_charts[SubwooferChannel]->bypass());
}

void TestMainView::retranslateSetsTabsAndPrompt()
{
    QTranslator english;
    QVERIFY(english.load(":/language/en.qm"));
    QCoreApplication::installTranslator(&english);
    // The tab captions are checked right after this call, without running the event loop, so
    // retranslate() has to set them itself.
    view->retranslate();
    const QStringList titles{"Music", "MIC", "EFF", "CEN", "SUB"};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(tabs()->tabText(i), titles[i]);
    PromptRecorder recorder;
    QString okText;
    // The caption has to be read while the prompt is open, since the button may be gone once emit
    // returns.
    recorder.beforeAnswer([&](QWidget *modal) {
        okText = modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->text();
    });
    emit link->CommunicationCheckout(-1);
    QCOMPARE(recorder.seen, QStringList{"Device no response!|Please check the device status and whether the USB interface is loose!"});
    QCOMPARE(okText, QString("OK"));
    // The translator is a local object, and the tests that follow expect the Chinese texts, so it
    // is taken out and the captions are set back.
    QCoreApplication::removeTranslator(&english);
    view->retranslate();
    QCOMPARE(tabs()->tabText(0), QString("音乐"));
    QCOMPARE(tabs()->tabText(4), QString("超低音输出"));
}

// A row gives a code and the state expected after it. As init() sets both flags, false in "busy"
// or "factoryReset" means cleared; kMarker as status means untouched, and an empty prompt means
// that none opens. "connects" stands for one write of the connect command, "closes" for one
// CommunicationClose.
void TestMainView::linkStatusCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("during"); // a connect or a disconnect under way, or nothing
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("factoryReset");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<bool>("connects");
    QTest::addColumn<bool>("closes");
    const QString noReply = "设备没反应了！|请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！";
    const QString tcpNoReply = "设备没反应了！|请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！";
    // A new link ends in its own status and prompt: a factory reset left pending is over.
    QTest::newRow("serial up") << 2 << "" << true << false << kMarker << QString() << true << false;
    QTest::newRow("tcp up") << 1 << "" << true << false << kMarker << QString() << true << false;
    // The code -1 by itself clears the flags and prompts. It marks the device as not connected and
    // closes the link only when a connect or a disconnect was waiting for the reply, as the next
    // two rows show.
    QTest::newRow("serial no reply") << -1 << "" << false << false << kMarker << noReply << false << false;
    QTest::newRow("serial no reply to the connect") << -1 << "connect" << false << false << "设备未连接" << noReply << false << true;
    QTest::newRow("serial no reply to the disconnect") << -1 << "disconnect" << false << false << "设备未连接" << noReply << false << true;
    QTest::newRow("serial failed") << -2 << "" << false << false << "设备未连接"
        << "连接设备失败！|连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！" << false << false;
    // Unlike -2, this code leaves the status display as it was.
    QTest::newRow("tcp failed") << -3 << "" << false << false << kMarker
        << "连接设备失败！|连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！" << false << false;
    QTest::newRow("tcp no reply") << -11 << "" << false << false << kMarker << tcpNoReply << false << false;
    QTest::newRow("tcp no reply to the connect") << -11 << "connect" << false << false << "设备未连接" << tcpNoReply << false << true;
    // A lost port changes the display but asks for no close, and a connect under way makes no
    // difference.
    QTest::newRow("port lost") << 404 << "" << false << false << "设备未连接" << "设备没反应了！|USB接口已断开！" << false << false;
    QTest::newRow("port lost during a connect") << 404 << "connect" << false << false << "设备未连接" << "设备没反应了！|USB接口已断开！" << false << false;
    // Codes without a meaning of their own change nothing: flags, display and read-back timer
    // stay. The row -404 shows that the sign counts.
    QTest::newRow("0") << 0 << "" << true << true << kMarker << QString() << false << false;
    QTest::newRow("3") << 3 << "" << true << true << kMarker << QString() << false << false;
    QTest::newRow("-404") << -404 << "" << true << true << kMarker << QString() << false << false;
}

void TestMainView::linkStatusCodes()
{
    QFETCH(int, code);
    QFETCH(QString, during);
    QFETCH(bool, busy);
    QFETCH(bool, factoryReset);
    QFETCH(QString, status);
    QFETCH(QString, prompt);
    QFETCH(bool, connects);
    QFETCH(bool, closes);
    // From a finished exchange (a disconnect acknowledged), into the row's road.
    emit link->ReadyRead(hex("35820100"));
    // SerialUp makes the view send its connect command, which puts it in the state of waiting for
    // a reply; the control page's signal does the same for a disconnect.
    if (during == "connect")
        emit link->CommunicationCheckout(CommunicationThread::SerialUp);
    else if (during == "disconnect")
        emit control()->disconnectRequested();
    // The steps above may have changed the flags and the status, so they are set again. The spies
    // are created afterwards for the same reason: a connect command sent on the way in must not
    // count as the row's own.
    init();
    auto *firstData = view->findChild<QTimer *>("firstDataTimer");
    firstData->start(800); // a factory reset waiting to read the device back

    QSignalSpy writes(view.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QSignalSpy closed(view.get(), SIGNAL(CommunicationClose()));
    PromptRecorder recorder;
    QString icon;
    bool flagsClearedBeforePrompt = false;
    recorder.beforeAnswer([&](QWidget *modal) {
        icon = PromptRecorder::iconOf(modal);
        // A prompt runs its own event loop, in which further events arrive, so the flags must have
        // their final values before it opens and not just after the answer.
        flagsClearedBeforePrompt = g_busy == busy && g_factoryResetPending == factoryReset;
    });
    emit link->CommunicationCheckout(code);
    QCOMPARE(recorder.seen, prompt.isEmpty() ? QStringList() : QStringList{prompt});
    if (!prompt.isEmpty()) {
        QCOMPARE(icon, kErrorIcon);
        QVERIFY(flagsClearedBeforePrompt);
    }
    QCOMPARE(g_busy, busy);
    QCOMPARE(g_factoryResetPending, factoryReset);
    QCOMPARE(firstData->isActive(), factoryReset); // the reset's read-back goes with its flag
    // A row that leaves the timer running must not let it fire into the next one.
    firstData->stop();
    QCOMPARE(statusText(), status);
    // Whenever the text changes, the colour and the power button's picture have to change with it.
    if (status != kMarker) {
        QCOMPARE(control()->findChild<QLabel *>("label_conn")->styleSheet(), QString("color: rgb(255,140,0);"));
        QCOMPARE(control()->findChild<QPushButton *>("pushButton_conn")->styleSheet(), QString("border-image: url(:/Image/img/off.png);"));
    }
    QCOMPARE(closed.count(), closes ? 1 : 0);
    QCOMPARE(writes.count(), connects ? 1 : 0);
    if (connects) {
        // The write has two arguments, and both are fixed: a row with "connects" must send exactly
        // these bytes.
        QCOMPARE(writes.at(0).at(0).toByteArray(), hex("3582017F"));
        QCOMPARE(writes.at(0).at(1).toByteArray(), hex("A567333131300201 7F"));
    }
}

// A status code can arrive while a prompt waits for its answer: the open prompt shows the
// newer message, and one answer closes it.
void TestMainView::promptArrivingWhileOneIsOpen()
{
    PromptRecorder recorder;
    // The second code is emitted from inside the first prompt's event loop. A second box would add
    // another entry to recorder.seen; the single entry with the newer text shows that the open one
    // was reused.
    recorder.beforeAnswer([&](QWidget *) { emit link->CommunicationCheckout(404); });
    emit link->CommunicationCheckout(-1);
    QCOMPARE(recorder.seen, QStringList{"设备没反应了！|USB接口已断开！"});
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(statusText(), QString("设备未连接"));
}

// Leaves a picture of the window to be looked at; the test itself checks only that it could be
// written.
void TestMainView::look()
{
    view->refreshPages();
    control()->setLinkStatus(QStringLiteral("border-image: url(:/Image/img/off.png);"), "设备未连接",
                             QStringLiteral("color: rgb(255,140,0);"));
    // The folder named in the variable must exist, since saving a pixmap does not create it.
    const QString path = qEnvironmentVariable("AMP_LOOK_DIR", QDir::tempPath()) + "/mainview.png";
    QVERIFY(view->grab().save(path));
}

QTEST_MAIN(TestMainView)
#include "tst_mainview.moc"
