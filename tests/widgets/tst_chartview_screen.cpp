// What the EQ curve puts on the screen. A redraw of the selection repaints only the region it
// says changed; the window's backing store keeps everything else from before. After every
// step of an edit sequence the backing store must show what a view drawn afresh shows, so an
// update region that misses a changed pixel leaves it stale there and fails.

#include "chartviewsupport.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QtTest>

#include <functional>
#include <memory>

using namespace chart_test;

namespace {

// The regions the paint events of one widget were given.
class PaintRecorder : public QObject
{
public:
    QVector<QRegion> regions;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent *>(event)->region());
        return false;
    }
};

ChartData sevenBands()
{
    return channel({{57, 6, 0.7f}, {134, -4, 2}, {400, 3, 1}, {1000, 9, 1.4f},
                    {2500, -8, 4}, {6300, 4.5f, 1}, {16000, 12, 0.5f}},
                   40, 15000, 6, 6);
}

ChartData threeBandsWithShelves()
{
    ChartData d = channel({{150, 6, 0.7f}, {1000, -5, 2}, {5000, 4, 1}}, 50, 20000, 1, 1);
    d.bandShape[0] = 127;
    return d;
}

// One step of an edit sequence; i counts the steps from 0.
using Step = std::function<void(Chartview &view, int i)>;

struct Sequence {
    const char *name;
    QSize size;
    ChartData (*channel)();
    bool bypass;
    int steps;
    Step step;
};

QPointF wobble(const QPointF &from, int i)
{
    return from + QPointF(i % 2 ? 6 : -6, i % 3 ? 4 : -4);
}

QPointF jump(const QPointF &from, int i, const QSize &size)
{
    return QPointF(from.x() + (i * 37 % 200) - 100, i * 53 % size.height());
}

// A drag of a band marker or a cut handle; the press is step 0, a release the last step.
Step dragOf(int item, Qt::MouseButton button, bool jumps)
{
    auto from = std::make_shared<QPointF>();
    return [=](Chartview &view, int i) {
        if (i == 0) {
            *from = item == kLowCutItem ? view.cutHandleRect(0).center() : view.markerRect(item).center();
            press(&view, *from, button);
            QCOMPARE(g_selectedBand, item);
        } else {
            move(&view, jumps ? jump(*from, i, view.size()) : wobble(*from, i), button);
        }
    };
}

void wheelSteps(Chartview &view, int i)
{
    if (i == 0) {
        const QPointF at = view.markerRect(2).center();
        press(&view, at);
        release(&view, at);
    } else {
        wheel(&view, i < 6 ? 120 : -120);
    }
}

// The setters the pages call while a band or a handle is selected, and another view taking
// the shared selection.
void setterSteps(Chartview &view, int i)
{
    switch (i) {
    case 0: view.selectBand(2); break;
    case 1: view.setSelectedGain(-7); break;
    case 2: view.setSelectedQ(6); break;
    case 3: view.setSelectedFrequency(700); break;
    case 4: view.setLowCutType(1); break;
    case 5: view.setBypass(true); break;
    case 6: view.setBandShape(0, 127); break;
    case 7: view.selectBand(100); break;
    case 8: view.setCutPosition(0, 300); break;
    case 9: view.moveSelectedCut(0, 90); break;
    case 10: view.setBypass(false); break;
    case 11: view.selectBand(4); break;
    case 12: g_selectedBand = 5; view.setSelectedGain(3); break; // moved on in another view
    case 13: view.setSelectedGain(-2); break;
    }
}

const Sequence kSequences[] = {
    {"small drag steps", QSize(670, 210), sevenBands, false, 12, dragOf(3, Qt::LeftButton, false)},
    {"small steps 1600x500", QSize(1600, 500), sevenBands, false, 8, dragOf(3, Qt::LeftButton, false)},
    {"jumps across 0 dB", QSize(900, 300), sevenBands, false, 12, dragOf(3, Qt::LeftButton, true)},
    {"band below 0 dB", QSize(670, 210), sevenBands, false, 10, dragOf(4, Qt::LeftButton, true)},
    {"right drag", QSize(670, 210), sevenBands, false, 10, dragOf(1, Qt::RightButton, true)},
    {"low-cut handle", QSize(900, 300), sevenBands, false, 10, dragOf(kLowCutItem, Qt::LeftButton, true)},
    {"bypassed 1600x500", QSize(1600, 500), sevenBands, true, 10, dragOf(6, Qt::LeftButton, true)},
    {"three bands, shelf", QSize(670, 210), threeBandsWithShelves, false, 10, dragOf(0, Qt::LeftButton, true)},
    {"wheel", QSize(670, 210), sevenBands, false, 10, wheelSteps},
    {"setters", QSize(670, 210), sevenBands, false, 14, setterSteps},
};

QImage asRgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestChartviewScreen : public QObject
{
    Q_OBJECT

private:
    // What the window system shows of a top-level view: its backing store, which paint
    // events change only inside their regions.
    static QImage screenOf(QWidget *view)
    {
        QBackingStore *store = view->backingStore();
        if (!store || store->paintDevice()->devType() != QInternal::Image)
            return QImage();
        const auto *image = static_cast<const QImage *>(store->paintDevice());
        return asRgb(image->copy(QRect(QPoint(), view->size())));
    }

    static QImage freshPicture(const Chartview &view, bool bypass)
    {
        Chartview fresh;
        fresh.resize(view.size());
        fresh.show();
        fresh.setChannelData(view.channelData());
        fresh.setBypass(bypass);
        fresh.selectBand(g_selectedBand);
        return asRgb(fresh.grab().toImage());
    }

private slots:
    void init() { g_selectedBand = -1; }

    void screenShowsWhatAFreshViewShows_data()
    {
        QTest::addColumn<int>("sequence");
        for (int s = 0; s < int(std::size(kSequences)); ++s)
            QTest::newRow(kSequences[s].name) << s;
    }
    void screenShowsWhatAFreshViewShows()
    {
        QFETCH(int, sequence);
        const Sequence &seq = kSequences[sequence];
        Chartview view;
        view.resize(seq.size);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setCutSelectable(true, true);
        view.setChannelData(seq.channel());
        view.setBypass(seq.bypass);
        QCoreApplication::processEvents();
        QVERIFY2(!screenOf(&view).isNull(), "the platform's backing store is not an image");

        PaintRecorder recorder;
        view.installEventFilter(&recorder);
        int partialPaints = 0;
        for (int i = 0; i < seq.steps; ++i) {
            recorder.regions.clear();
            seq.step(view, i);
            if (QTest::currentTestFailed())
                return;
            QCoreApplication::processEvents();
            for (const QRegion &r : recorder.regions)
                partialPaints += r != QRegion(view.rect());
            const QImage screen = screenOf(&view);
            const QImage fresh = freshPicture(view, view.bypass());
            if (screen != fresh) {
                int wrong = 0;
                QRect where;
                for (int y = 0; y < screen.height(); ++y) {
                    for (int x = 0; x < screen.width(); ++x) {
                        if (screen.pixel(x, y) != fresh.pixel(x, y)) {
                            ++wrong;
                            where |= QRect(x, y, 1, 1);
                        }
                    }
                }
                QFAIL(qPrintable(QStringLiteral("step %1: %2 pixels differ within (%3, %4) %5 x %6")
                                     .arg(i).arg(wrong).arg(where.x()).arg(where.y())
                                     .arg(where.width()).arg(where.height())));
            }
        }
        // The steps went through the partial repaints, not whole-widget paints alone.
        QVERIFY(partialPaints > 0);
        release(&view, QPointF());
    }
};

QTEST_MAIN(TestChartviewScreen)
#include "tst_chartview_screen.moc"
