// Takes the README's pictures: the main window connected to the amplifier that
// AMP_SERIAL_PORTS leads to (the simulated one, started by scripts/screenshots), and an EQ
// page with a band picked and raised on its curve, as a user's mouse would.
//   amp-screenshots FOLDER

#include "mainwindow.h"
#include "promptrecorder.h"

#include "chartview.h"
#include "communicationthread.h"
#include "fontsubstitutions.h"
#include "mainform.h"
#include "model.h"

#include <QDir>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>

namespace {
constexpr int kConnectWaitMs = 30000;
constexpr int kPaintWaitMs = 500;
constexpr int kShownChannel = MicrophoneChannel;
constexpr int kShownBand = 4;
// The raise is added to the band's present gain rather than used as a target, so a band standing
// at 2 dB is dragged to 8 dB.
constexpr float kRaiseDb = 6;

// Sends a press, ten moves and a release straight to the chart. The moves are built by hand so
// that each one reports the left button as held, which is what tells a drag from mere hovering.
void dragOnChart(Chartview *chart, QPointF from, QPointF to)
{
    QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, from.toPoint());
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        // The points divide the path evenly. At i = 10 the sum is exactly `to`, so the release
        // happens where the last move ended and adds no jump.
        const QPointF at = from + (to - from) * i / steps;
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(chart, &move);
    }
    QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, to.toPoint());
}

bool save(QWidget *window, const QString &path)
{
    // The wait runs the event loop, so repaints still queued by the last change reach the window
    // before it is grabbed.
    QTest::qWait(kPaintWaitMs);
    if (window->grab().save(path)) {
        qInfo("Saved %s", qPrintable(path));
        return true;
    }
    qWarning("Cannot write %s", qPrintable(path));
    return false;
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        qWarning("Usage: amp-screenshots FOLDER");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    installFontSubstitutions();
    CommunicationThread::instance();

    // Stays 1 until both pictures are on disk, so each failure below only has to warn and fall
    // through. Wrong usage has already left with 2.
    int result = 1;
    {
        // The inner scope destroys the window and the prompt recorder before the link is shut down
        // below.
        MainWindow window;
        auto *translator = new QTranslator(&app);
        translator->load(MainWindow::translationFile(0));
        QCoreApplication::installTranslator(translator);
        window.setWindowTitle(QStringLiteral("Tolvane ZR Series Audio Effect Controller"));
        window.setTranslator(translator);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("The window was not shown");

        PromptRecorder prompts; // answers the connect's prompt
        auto *status = window.findChild<QLabel *>(QStringLiteral("label_conn"));
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("pushButton_conn")), Qt::LeftButton);
        // Both conditions count: the label shows that the link is up, and a recorded prompt shows
        // that the connect's dialog has come. A picture taken on the label alone could be too
        // early.
        if (!QTest::qWaitFor([&] { return status->text() == QStringLiteral("已连接") && !prompts.seen.isEmpty(); },
                             kConnectWaitMs)) {
            qWarning("No connection to the amplifier at AMP_SERIAL_PORTS=%s (status %s)",
                     qgetenv("AMP_SERIAL_PORTS").constData(), qPrintable(status->text()));
        } else if (save(&window, folder.filePath(QStringLiteral("main-window.png")))) {
            auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            // The tab is clicked at the centre of its own rectangle, so the page changes by the
            // same path as for a user.
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                              tabs->tabBar()->tabRect(kShownChannel).center());
            QTest::qWait(kPaintWaitMs);
            Chartview *chart = tabs->widget(kShownChannel)->findChild<MainForm *>()->chart();
            const EqChannel &eq = g_eqChannels[kShownChannel];
            const float hz = eq.freqHz[kShownBand];
            // The model's gain is divided by ten to get the chart's dB: a gain of 20 is picked up
            // at 2 dB.
            const float db = eq.gain[kShownBand] / 10;
            // Both ends use the same frequency, so the drag is vertical and aims at the gain
            // alone.
            dragOnChart(chart, chart->pointFor(hz, db), chart->pointFor(hz, db + kRaiseDb));
            // Checked before saving, because a drag that missed the curve would still give a valid
            // picture, only without a picked band.
            if (g_selectedBand != kShownBand)
                qWarning("The band was not picked on the curve");
            else if (save(&window, folder.filePath(QStringLiteral("eq-band.png"))))
                result = 0;
        }
    }
    CommunicationThread::shutdown();
    return result;
}
