// At the smallest size the main window allows, every value box it shows has room for its
// number, with the widest values each box can show, in both languages: QLineEdit scrolls
// a text wider than its line, and a cut "-3.5dB" reads "5dB".

#include "mainview.h"
#include "mainwindow.h"

#include "communicationthread.h"
#include "fontsubstitutions.h"
#include "model.h"
#include "mylineedit.h"
#include "valuecodes.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// The room a line edit has for its text: the contents its style leaves inside the frame,
// less the text margins and the 2 px it keeps on either side.
int textRoom(const QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    return contents.width() - margins.left() - margins.right() - 4;
}

// New captions reach the window's minimum one nested layout per round of layout requests.
void settleLayouts()
{
    for (int round = 0; round < 12; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The widest text of every kind of box: five digits of hertz, a negative gain with its
// decimal, kHz with two decimals, two-digit volumes, the longest output limit.
void loadWidestValues()
{
    for (EqChannel &channel : g_eqChannels) {
        for (int band = 0; band < kMaxBands; ++band) {
            channel.freqHz[band] = 20000;
            channel.gain[band] = -120;
            channel.q[band] = 14.9f;
        }
    }
    g_musicOutLimit = 1; // "0.775V"
    g_micLowCut = hzToFreqCode(200);
    g_micHCurve = 3;
    g_reverbHighPass = g_echoHighPass = hzToFreqCode(1001);
    g_reverbLowPass = g_echoLowPass = 1399; // 17.99 kHz
    g_subLowCut = g_subHighCut = hzToFreqCode(400);
    for (int *volume : {&g_centreMusicVolume, &g_centreMicVolume, &g_subVolume, &g_subMicVolume, &g_musicMaxVolume,
                        &g_micMaxVolume, &g_effectMaxVolume, &g_musicVolume, &g_micVolume, &g_effectVolume})
        *volume = 80;
}
}

class TestValueBoxWidths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void smallestWindowCutsNoNumber_data();
    void smallestWindowCutsNoNumber();

private:
    QTemporaryDir workDir;
    QTranslator translator;
    std::unique_ptr<MainWindow> window;
};

void TestValueBoxWidths::initTestCase()
{
    QVERIFY(workDir.isValid());
    QVERIFY(QDir::setCurrent(workDir.path()));
    installFontSubstitutions();
    CommunicationThread::instance();
    // Started as main starts it, in Chinese.
    window = std::make_unique<MainWindow>();
    QVERIFY(translator.load(MainWindow::translationFile(0)));
    QCoreApplication::installTranslator(&translator);
    window->setTranslator(&translator);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestValueBoxWidths::cleanupTestCase()
{
    window.reset();
    QCoreApplication::removeTranslator(&translator);
    CommunicationThread::shutdown();
}

void TestValueBoxWidths::smallestWindowCutsNoNumber_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Chinese") << 0;
    QTest::newRow("English") << 1;
}

void TestValueBoxWidths::smallestWindowCutsNoNumber()
{
    QFETCH(int, language);
    auto *tabs = window->findChild<QTabWidget *>("tabWidget");
    window->LanguageChange(language);
    g_language = language;
    QTRY_COMPARE(tabs->tabText(0), QString(language ? "Music" : "音乐"));
    loadWidestValues();
    window->findChild<MainView *>()->refreshPages();
    settleLayouts();
    window->resize(1, 1);
    QTRY_COMPARE(window->size(), window->minimumSizeHint());

    QStringList cut;
    int seen = 0;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        settleLayouts();
        for (const MyLineEdit *box : window->findChildren<MyLineEdit *>()) {
            if (!box->isVisible() || box->text().isEmpty())
                continue;
            ++seen;
            const int needed = box->fontMetrics().horizontalAdvance(box->text());
            if (needed > textRoom(box))
                cut << QStringLiteral("%1 %2 \"%3\" (%4 of %5 px)").arg(tabs->tabText(tab), box->objectName(), box->text()).arg(textRoom(box)).arg(needed);
        }
    }
    QVERIFY2(seen > 28, qPrintable(QString::number(seen)));
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("at %1x%2: ").arg(window->width()).arg(window->height()) + cut.join(", ")));
}

QTEST_MAIN(TestValueBoxWidths)
#include "tst_valueboxwidths.moc"
