// The drag step of the EQ curve in the whole main window, as the program runs it: the
// curve's own redraw, the music tab storing the band, mirroring it on its table and
// queueing its command, and the paint of the window for what changed. At the window's
// default size and with the curve at 1600 x 500. Prints microseconds per step, the number
// of other widgets a step paints, and how many of them paint over the curve.

#include "chartbench.h"

#include "communicationthread.h"
#include "mainwindow.h"
#include "model.h"
#include "quietmessages.h"

#include <QApplication>
#include <QDir>
#include <QPaintEvent>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Counts the paint events of the other widgets, and those of the curve's ancestors that
// paint over the curve's area.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *curve)
        : curve(curve)
    {
    }
    int others = 0;
    int underCurve = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Paint || !widget || widget == curve)
            return false;
        ++others;
        if (widget->isAncestorOf(curve)) {
            const QRect area(curve->mapTo(widget, QPoint()), curve->size());
            underCurve += static_cast<QPaintEvent *>(event)->region().intersects(area);
        }
        return false;
    }

private:
    QWidget *curve;
};

void measure(MainWindow &window, const QSize &chartSize)
{
    Chartview *view = g_charts[MusicChannel];
    if (chartSize.isValid()) {
        // The layout gives the curve a share of what the window gains.
        for (int round = 0; round < 30 && view->size() != chartSize; ++round) {
            window.resize(window.size() + chartSize - view->size());
            QCoreApplication::processEvents();
        }
    }
    view->setChannelData(chartbench::sevenBands());
    QCoreApplication::processEvents();
    const double step = chartbench::dragStep(view, true);

    // What one more step paints besides the curve: the band's boxes and slider on the
    // table, with what lies under them.
    PaintCounter counter(view);
    const QPointF marker = view->markerRect(3).center();
    chartbench::sendMouse(view, QEvent::MouseButtonPress, marker, Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    qApp->installEventFilter(&counter);
    chartbench::sendMouse(view, QEvent::MouseMove, marker + QPointF(6, 4), Qt::NoButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&counter);
    chartbench::sendMouse(view, QEvent::MouseButtonRelease, marker, Qt::LeftButton, Qt::NoButton);

    std::printf("window %4dx%-4d curve %4dx%-4d drag step + paint %8.1f us   other widgets painted %d, "
                "over the curve %d\n",
                window.width(), window.height(), view->width(), view->height(), step, counter.others,
                counter.underCurve);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(quietMessages);
    // The window reads its settings file from the working directory.
    QTemporaryDir workDir;
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path()))
        return 1;
    CommunicationThread::instance();
    {
        MainWindow window;
        window.show();
        QCoreApplication::processEvents();
        measure(window, QSize());
        measure(window, QSize(1600, 500));
    }
    CommunicationThread::shutdown();
    return 0;
}
