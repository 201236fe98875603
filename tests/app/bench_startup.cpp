// Start-up of the program to its first painted, exposed window, against a bare QMainWindow
// in the same build: each start-up is a process of its own (this executable again, with
// --child), the two kinds taking turns, so both meet the same machine. Prints the median
// of each, their ratio and the median time spent in the main window's constructor.
//   bench_startup [ROUNDS]       (default 15; offscreen unless QT_QPA_PLATFORM says else)
//   bench_startup --child main|bare
// The constructor's instructions, without the noise of a busy machine:
//   valgrind --tool=callgrind --toggle-collect='MainWindow::MainWindow(QWidget*)' bench_startup --child main

#include "communicationthread.h"
#include "fontsubstitutions.h"
#include "mainwindow.h"
#include "model.h"
#include "quietmessages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kDefaultRounds = 15;
constexpr int kExposeWaitMs = 10000;

// Set when the window has been painted once.
class FirstPaint : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Until the window is on the screen and painted; false when it never is.
bool waitForFirstScreen(QWidget *window)
{
    FirstPaint paint;
    window->installEventFilter(&paint);
    window->show();
    QElapsedTimer waited;
    waited.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed() && paint.painted)) {
        if (waited.elapsed() > kExposeWaitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    window->removeEventFilter(&paint);
    return true;
}

// One start-up, from the top of main: prints the microseconds to the first screen and
// those of the window's constructor.
int child(int argc, char **argv, bool program, const QElapsedTimer &sinceStart)
{
    QApplication app(argc, argv);
    qInstallMessageHandler(quietMessages);
    // The program reads its settings file from the working directory.
    QTemporaryDir workDir;
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path()))
        return 1;

    qint64 constructorUs = 0;
    bool shown = false;
    if (program) {
        // As main() starts the program, short of the single-instance check.
        installFontSubstitutions();
        CommunicationThread::instance();
        {
            const qint64 before = sinceStart.nsecsElapsed();
            MainWindow window;
            constructorUs = (sinceStart.nsecsElapsed() - before) / 1000;
            g_language = MainWindow::storedLanguage();
            auto *translator = new QTranslator(&app);
            translator->load(MainWindow::translationFile(g_language));
            QCoreApplication::installTranslator(translator);
            window.setWindowTitle(QStringLiteral("Tolvane ZR Series Audio Effect Controller"));
            window.setTranslator(translator);
            shown = waitForFirstScreen(&window);
        }
        CommunicationThread::shutdown();
    } else {
        const qint64 before = sinceStart.nsecsElapsed();
        QMainWindow window;
        constructorUs = (sinceStart.nsecsElapsed() - before) / 1000;
        shown = waitForFirstScreen(&window);
    }
    if (!shown) {
        std::fprintf(stderr, "The window was not exposed within %d ms\n", kExposeWaitMs);
        return 1;
    }
    std::printf("%lld %lld\n", static_cast<long long>(sinceStart.nsecsElapsed() / 1000),
                static_cast<long long>(constructorUs));
    return 0;
}

struct Sample {
    double startupMs;
    double constructorMs;
};

bool runChild(const QString &self, const char *kind, Sample *sample)
{
    QProcess process;
    process.start(self, {QStringLiteral("--child"), QString::fromLatin1(kind)});
    // What a start-up says on its way is shown only when it fails.
    if (!process.waitForFinished(4 * kExposeWaitMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        std::fprintf(stderr, "%s", process.readAllStandardError().constData());
        return false;
    }
    long long startupUs = 0;
    long long constructorUs = 0;
    if (std::sscanf(process.readAllStandardOutput().constData(), "%lld %lld", &startupUs, &constructorUs) != 2)
        return false;
    *sample = {startupUs / 1000.0, constructorUs / 1000.0};
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv, std::strcmp(argv[2], "main") == 0, sinceStart);

    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> bare, program, bareConstructor, programConstructor;
    for (int round = 0; round < rounds; ++round) {
        Sample b, p;
        if (!runChild(self, "bare", &b) || !runChild(self, "main", &p)) {
            std::fprintf(stderr, "A start-up failed\n");
            return 1;
        }
        bare.push_back(b.startupMs);
        bareConstructor.push_back(b.constructorMs);
        program.push_back(p.startupMs);
        programConstructor.push_back(p.constructorMs);
    }
    const double bareMs = median(bare);
    const double programMs = median(program);
    std::printf("platform %s, %d start-ups of each, medians:\n", qgetenv("QT_QPA_PLATFORM").constData(), rounds);
    std::printf("  bare QMainWindow  %8.1f ms to the first screen (constructor %6.2f ms)\n", bareMs,
                median(bareConstructor));
    std::printf("  MainWindow        %8.1f ms to the first screen (constructor %6.2f ms)\n", programMs,
                median(programConstructor));
    std::printf("  ratio             %8.2f\n", programMs / bareMs);
    return 0;
}
