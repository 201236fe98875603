// The EQ curve view: its state and operations, its layout at the default size, the
// shared selection, and what it paints (probed on grab()).

#include "chartviewsupport.h"

#include <QHash>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <cstring>
#include <memory>

using namespace chart_test;

namespace {

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject
{
public:
    // QHash::value gives 0 for a widget that has no entry, so one that never painted counts as 0
    // without being added to the hash.
    int paints(QObject *widget) const { return counts.value(widget); }
    void clear() { counts.clear(); }

protected:
    // Only looks at the event and returns false, so the watched widget still receives it and
    // paints as usual. Returning true would swallow the paint.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++counts[watched];
        return false;
    }

private:
    QHash<QObject *, int> counts;
};

} // namespace

// Tests the view through its public state and through grabbed pictures. Each test builds its own
// views, but the selected band is the global g_selectedBand, which all of them share: a test with
// two views has to keep track of which call last moved it. The pixel positions rest on the default
// size of 670 by 210.
class TestChartview : public QObject
{
    Q_OBJECT

private:
    // The order matters: show() brings the first resize event, and redraws asked for before that
    // event are skipped, so data set earlier would leave the response curve empty. The caller owns
    // the view.
    std::unique_ptr<Chartview> shownView(const ChartData &d)
    {
        auto v = std::make_unique<Chartview>();
        v->show();
        v->setChannelData(d);
        return v;
    }

    // Each band is frequency, gain and Q; the cuts stand at 50 and 20000 Hz. Several tests rely on
    // band 1 being 1000 Hz at +6 dB, and on indices from 3 up not being bands of this view.
    static ChartData threeBands()
    {
        return channel({{100, 3, 1}, {1000, 6, 1.4f}, {5000, -4, 2}}, 50, 20000, 1, 1);
    }

private slots:
    // QtTest runs this before each test and each data row. The selection outlives the views, so
    // without the reset a band left selected by one test would be the starting state of the next.
    void init() { g_selectedBand = -1; }

    void initialState()
    {
        Chartview v;
        QCOMPARE(v.size(), QSize(670, 210));
        // -1 stands for no channel set yet. It differs from 0, which is a channel without bands
        // and is stored as 0.
        QCOMPARE(v.channelData().bandCount, -1);
        QCOMPARE(v.channelData().freqHz[0], 0.0f);
        QVERIFY(!v.graphicMode);
        QCOMPARE(v.lowCutMinHz, 20);
        QCOMPARE(v.lowCutMaxHz, 20000);
        QCOMPARE(v.highCutMinHz, 20);
        QCOMPARE(v.highCutMaxHz, 20000);
        QVERIFY(!v.bypass());
        QCOMPARE(v.lowCutSections(), EqResponse::CutSections{});
        QCOMPARE(v.highCutSections(), EqResponse::CutSections{});
        QCOMPARE(v.selectedBand(), -1);
        // Looked up by name after a view exists. QSignalSpy can record a GEQ_Param argument only
        // if the type is known to the meta-type system.
        QVERIFY(QMetaType::type("GEQ_Param") != QMetaType::UnknownType);
        QCOMPARE(g_curveColour, QColor(0, 255, 0, 255));
        QCOMPARE(g_bandAreaColour, QColor(255, 0, 0, 80));
    }

    void layoutAtDefaultSize()
    {
        Chartview v;
        QSignalSpy range(&v, &Chartview::RangeChange);
        QSignalSpy size(&v, &Chartview::sizeChange);
        v.show();
        // The counts are read with no event loop in between, so the one resize event and both
        // signals must have come from within show().
        QCOMPARE(range.count(), 1);
        QCOMPARE(size.count(), 1);
        // The margins are 25 left, 15 top, 670 - 655 = 15 right and 210 - 190 = 20 bottom.
        QCOMPARE(v.plotRect(), QRectF(25, 15, 630, 175));
        QCOMPARE(v.plotLeftPx(), 25);
        QCOMPARE(v.plotRightPx(), 655);
        QCOMPARE(v.plotBottomPx(), 190);
        // The plot runs from +12 to -24 dB, 36 dB over 175 pixels, or 4.8611 pixels per dB. The 0
        // dB line is then 12 dB below the top edge: 15 + 12 * 4.8611 = 73.333.
        QVERIFY(std::abs(v.dbScale() - 4.8611) < 1e-3);
        QVERIFY(std::abs(v.zeroDbLevel() - 73.333) < 1e-3);
        // Pixels per unit of natural logarithm: 20 to 20000 Hz is three decades, 3 * ln 10 =
        // 6.908, over 630 pixels, which gives about 91.2.
        QVERIFY(std::abs(v.lnScale() - 630 / 3 / std::log(10.0)) < 1e-3);
        QVERIFY(std::abs(v.infoTextPoint().y() - (15 + 33 * 175 / 36.0)) < 1e-3); // -21 dB
    }

    void mapping()
    {
        Chartview v;
        v.show();
        QVERIFY(std::abs(v.frequencyToX(20) - 25) < 1e-3);
        QVERIFY(std::abs(v.frequencyToX(20000) - 655) < 1e-3);
        // 632.456 is the square root of 20 * 20000, the middle of the range on a logarithmic axis,
        // so it falls at 25 + 630 / 2 = 340.
        QVERIFY(std::abs(v.frequencyToX(632.456f) - 340) < 0.01); // the middle decade and a half
        const QPointF p = v.pointFor(1000, -24);
        QVERIFY(std::abs(p.y() - 190) < 1e-3);
        QVERIFY(std::abs(v.pointFor(1000, 12).y() - 15) < 1e-3);
        // The inverse uses the base 2.71828, a hair below e.
        const double right = std::pow(2.71828, std::log(20000.0));
        QVERIFY(std::abs(v.xToFrequency(655) - right) < 0.01);
        // With that base the right edge comes out near 19999.87 Hz. Cut to a whole number it would
        // read 19999, so code that needs the full 20000 at the edge can't take it from this
        // function.
        QVERIFY(v.xToFrequency(655) < 20000);
        QVERIFY(std::abs(v.xToFrequency(v.frequencyToX(1000)) - std::pow(2.71828, std::log(1000.0))) < 0.01);
    }

    void resizeMovesTheLayout()
    {
        Chartview v;
        v.show();
        // The spies are made after show(), so the signals of the first layout aren't counted.
        QSignalSpy range(&v, &Chartview::RangeChange);
        QSignalSpy size(&v, &Chartview::sizeChange);
        v.resize(1600, 500);
        QCOMPARE(range.count(), 1);
        QCOMPARE(size.count(), 1);
        // The margins stay fixed and the plot takes all the growth: 1600 - 40 = 1560 and 500 - 35
        // = 465.
        QCOMPARE(v.plotRect(), QRectF(25, 15, 1560, 465));
    }

    void setCutFrequency_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("hz");
        QTest::addColumn<float>("low");
        QTest::addColumn<float>("high");
        QTest::newRow("low below range") << 0 << 5 << 20.0f << 15000.0f;
        QTest::newRow("low inside") << 0 << 300 << 300.0f << 15000.0f;
        QTest::newRow("high above range") << 1 << 30000 << 50.0f << 20000.0f;
        QTest::newRow("no such cut") << 2 << 100 << 50.0f << 15000.0f;
    }
    void setCutFrequency()
    {
        QFETCH(int, which);
        QFETCH(int, hz);
        QFETCH(float, low);
        QFETCH(float, high);
        Chartview v;
        // Both cuts start inside their ranges, at 50 and 15000 Hz. Each row checks both, so a call
        // that also touched the other cut would fail. The view is never shown: clamping doesn't
        // depend on the layout.
        v.setChannelData(channel({}, 50, 15000));
        v.setCutFrequency(which, hz);
        QCOMPARE(v.channelData().lowCutHz, low);
        QCOMPARE(v.channelData().highCutHz, high);
    }

    void setChannelDataClamps()
    {
        // NaN answers false to both "below 20" and "above 20000", so a plain range test would let
        // it through. It has to end up at the minimum like the 5 Hz band.
        ChartData d = channel({{25000, 0, 1}, {5, 0, 1}, {std::nanf(""), 0, 1}, {440, 0, 1}});
        d.freqHz[10] = 99999; // beyond the count: left alone
        auto v = shownView(d);
        QCOMPARE(v->channelData().freqHz[0], 20000.0f);
        QCOMPARE(v->channelData().freqHz[1], 20.0f);
        QCOMPARE(v->channelData().freqHz[2], 20.0f);
        QCOMPARE(v->channelData().freqHz[3], 440.0f);
        QCOMPARE(v->channelData().freqHz[10], 99999.0f);
        // The marker follows the stored 20000 Hz, not the 25000 that was passed in, so it sits on
        // the right edge of the plot at x 655.
        QVERIFY(std::abs(v->markerRect(0).center().x() - 655) <= 1);
    }

    void bandCountIsClamped_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("stored");
        // Counts above 31 come down to 31, negative ones become -1, the same value as a view
        // without a channel, and 0 is kept.
        QTest::newRow("40") << 40 << 31;
        QTest::newRow("31") << 31 << 31;
        QTest::newRow("-7") << -7 << -1;
        QTest::newRow("0") << 0 << 0;
    }
    void bandCountIsClamped()
    {
        QFETCH(int, count);
        QFETCH(int, stored);
        ChartData d = channel({});
        // Every slot is filled, whatever the count says, so the rows that end up with 31 bands
        // have usable values in all of them; band 30 lies at 100 + 500 * 30 = 15100 Hz.
        for (int b = 0; b < kChartBands; ++b) {
            d.freqHz[b] = 100 + 500 * b;
            d.q[b] = 1;
        }
        d.bandCount = count;
        auto v = shownView(d);
        QCOMPARE(v->channelData().bandCount, stored);
        // Band 30 exists only in the rows stored as 31. From here on nothing is compared: the
        // edit, the press, the wheel step and the painting just have to get through with a count
        // of -1, 0 or 31.
        v->selectBand(30);
        v->setSelectedGain(3);
        press(v.get(), QPointF(300, 73));
        wheel(v.get(), 120);
        v->grab();
    }

    void selectedSettersNeedABandOfThisView_data()
    {
        QTest::addColumn<int>("selection");
        QTest::newRow("none") << -1;
        QTest::newRow("low-cut handle") << 100;
        QTest::newRow("high-cut handle") << 200;
        QTest::newRow("another view's band") << 5;
        QTest::newRow("past the bands") << 40;
    }
    void selectedSettersNeedABandOfThisView()
    {
        QFETCH(int, selection);
        auto v = shownView(threeBands());
        // Written straight to the global, as if another view had made the selection, so this view
        // gets no selectBand call.
        g_selectedBand = selection;
        v->setSelectedGain(9);
        v->setSelectedQ(7);
        v->setSelectedFrequency(3000);
        const ChartData d = v->channelData();
        const ChartData before = threeBands();
        // The byte comparison covers the slots past the third band too. A setter that wrote to
        // slot 5 would be caught, which comparing only the used bands would miss.
        QCOMPARE(std::memcmp(&d, &before, sizeof d), 0);
        QCOMPARE(g_selectedBand, selection);
    }

    void selectedSetters()
    {
        auto v = shownView(threeBands());
        v->selectBand(1);
        v->setSelectedGain(-30); // unclamped
        v->setSelectedQ(20);
        // The fraction is dropped, not rounded: 2345.9 is stored as 2345. Of the three setters
        // only this one limits its value, to the band frequency range.
        v->setSelectedFrequency(2345.9f);
        QCOMPARE(v->channelData().gainDb[1], -30.0f);
        QCOMPARE(v->channelData().q[1], 20.0f);
        QCOMPARE(v->channelData().freqHz[1], 2345.0f);
        v->setSelectedFrequency(30000);
        QCOMPARE(v->channelData().freqHz[1], 20000.0f);
    }

    void graphicModeKeepsFrequencyButRedraws()
    {
        auto v = shownView(threeBands());
        v->graphicMode = true;
        v->selectBand(1);
        // bandCurve() holds the band computed last. Band 0's curve is put there as a mark, so the
        // comparison below can tell whether the setter redrew although it stored nothing.
        v->computeBandCurveIfValid(0);
        const QVector<QPointF> bandZero = v->bandCurve();
        v->setSelectedFrequency(3000);
        QCOMPARE(v->channelData().freqHz[1], 1000.0f);
        QVERIFY(v->bandCurve() != bandZero); // the selection redraw computed band 1 again
    }

    void setBandFrequencyAndRanges()
    {
        auto v = shownView(threeBands());
        // The return value is the frequency asked for, not the one stored: 30000 comes back while
        // 20000 is kept. Read channelData() for the real value.
        QCOMPARE(v->setBandFrequency(0, 30000), 30000);
        QCOMPARE(v->channelData().freqHz[0], 20000.0f);
        QCOMPARE(v->setBandFrequency(7, 500), 500); // no such band: nothing stored
        QCOMPARE(v->setBandFrequency(-1, 500), 500);
        v->setFrequencyRange(100, 5000);
        v->setBandFrequency(0, 50);
        QCOMPARE(v->channelData().freqHz[0], 100.0f);
        v->setFrequencyRange(10, 9000); // only the minimum goes back to 20
        v->setBandFrequency(0, 10);
        QCOMPARE(v->channelData().freqHz[0], 20.0f);
        // 8000 shows that the 9000 above was dropped with the bad minimum: the limit is still the
        // earlier 5000. Had 9000 been taken, 8000 would have been stored unchanged.
        v->setBandFrequency(0, 8000);
        QCOMPARE(v->channelData().freqHz[0], 5000.0f);
        v->graphicMode = true;
        v->setBandFrequencyUnlessGraphic(0, 300);
        QCOMPARE(v->channelData().freqHz[0], 5000.0f);
    }

    void cutRanges()
    {
        Chartview v;
        v.setLowCutRange(100, 400);
        v.setCutFrequency(0, 1000);
        QCOMPARE(v.channelData().lowCutHz, 400.0f);
        v.setLowCutRange(5, 300); // minimum below the band range: only the minimum changes
        v.setCutFrequency(0, 10);
        QCOMPARE(v.channelData().lowCutHz, 20.0f);
        // The earlier maximum of 400 is still in force. If the 300 of the second call had been
        // taken, this would give 300.
        v.setCutFrequency(0, 1000);
        QCOMPARE(v.channelData().lowCutHz, 400.0f);
        v.setHighCutRange(1000, 30000);
        // The range asked for ended at 30000, yet 25000 is cut to 20000, so the upper limit never
        // went past the end of the band range.
        v.setCutFrequency(1, 25000);
        QCOMPARE(v.channelData().highCutHz, 20000.0f);
    }

    void bandShapes()
    {
        auto v = shownView(threeBands());
        QCOMPARE(v->bandShape(-1), 0);
        QCOMPARE(v->bandShape(31), 0);
        // This view has three bands, so a shape for index 5 isn't stored, and asking for it gives
        // 0 as for an index out of range.
        v->setBandShape(5, 127);
        QCOMPARE(v->bandShape(5), 0);
        v->setBandShape(0, 127);
        QCOMPARE(v->bandShape(0), 127);
        v->computeBandCurveIfValid(0);
        // Band 0 is now a low shelf of +3 dB at 100 Hz: the whole gain far below it.
        QVERIFY(std::abs(dbAt(*v, v->bandCurve().first().y()) - lowShelfDb(20.62, 100, 3, 1)) < 0.01);
    }

    void cutPositions()
    {
        auto v = shownView(channel({}, 20, 20000, 1, 1));
        // Positions run from 0 to 1000 along the logarithmic axis, so 0 is 20 Hz, 500 is 632 Hz
        // and 1000 is 20000 Hz. A cut number other than 0 or 1 reads as 0.
        QCOMPARE(v->cutPositionPermille(0), 0);
        QVERIFY(std::abs(v->cutPositionPermille(1) - 1000) <= 1);
        QCOMPARE(v->cutPositionPermille(3), 0);
        QCOMPARE(v->setCutPosition(0, 500), 0); // nothing selected: nothing changes
        QCOMPARE(v->channelData().lowCutHz, 20.0f);
        v->selectBand(100);
        const int hz = v->setCutPosition(0, 500);
        QVERIFY(std::abs(hz - 632) <= 1);
        QCOMPARE(v->channelData().lowCutHz, float(hz));
        QCOMPARE(v->setCutPosition(0, 1000), 20000);
        // x 0 lies left of the plot, which starts at 25, so the cut goes to its minimum.
        v->setCutFromX(0, 0);
        QCOMPARE(v->channelData().lowCutHz, 20.0f);
        // Item 100, the low-cut handle, is still the selection here, yet the high cut moves: the
        // first argument decides which cut it is.
        v->moveSelectedCut(1, 5000);
        QCOMPARE(v->channelData().highCutHz, 5000.0f);
    }

    void redrawsBeforeTheFirstResizeAreSkipped()
    {
        Chartview v; // never shown: no resize event yet
        v.setPaintEnabled(true);
        v.setChannelData(threeBands());
        v.setBypass(true);
        v.selectBand(1);
        v.setSelectedGain(4);
        v.setLowCutType(6);
        // An empty curve is the sign that nothing was drawn. The calls above still change the
        // state, as the selection on the next line shows.
        QVERIFY(v.responseCurve().isEmpty());
        QCOMPARE(g_selectedBand, 1);
        v.setPaintEnabled(true); // clears the selection, still draws nothing
        QCOMPARE(g_selectedBand, -1);
        QVERIFY(v.responseCurve().isEmpty());
    }

    void paintEnabledGatesRedraws()
    {
        Chartview v;
        v.show();
        v.setPaintEnabled(false);
        v.setChannelData(threeBands());
        // Accepted although this view has three bands: the selection is shared, and band 5 may
        // belong to a longer view.
        v.selectBand(5);
        QCOMPARE(g_selectedBand, 5);
        QVERIFY(v.responseCurve().isEmpty());
        // Turning painting on does two things at once: it drops the shared selection, for every
        // view, and draws what was held back while it was off.
        v.setPaintEnabled(true);
        QCOMPARE(g_selectedBand, -1);
        QCOMPARE(v.responseCurve().size(), 717);
    }

    void resizeKeepsTheSelection()
    {
        auto v = shownView(threeBands());
        v->selectBand(2);
        v->resize(800, 300);
        QCOMPARE(g_selectedBand, 2);
        // Unlike turning painting on, a resize keeps the selection, and the marker still has a
        // rectangle in the new layout.
        QVERIFY(v->markerRect(2).width() > 0);
    }

    // ---- pixels ----

    // The view paints every pixel of its rectangle, whatever state it is in.
    void paintsEveryPixel_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("before any channel") << 0;
        QTest::newRow("with a channel") << 1;
        QTest::newRow("band dragged") << 2;
        QTest::newRow("resized while painting is off") << 3;
    }
    void paintsEveryPixel()
    {
        QFETCH(int, state);
        Chartview v;
        v.show();
        if (state >= 1)
            v.setChannelData(threeBands());
        const QPointF marker = v.markerRect(1).center();
        if (state == 2) {
            press(&v, marker);
            move(&v, marker + QPointF(30, -20));
        }
        if (state == 3) {
            // With painting off the resize can't redraw, so whatever was drawn before is too small
            // for the new 900 by 320 widget. The paint event still has to fill the rest.
            v.setPaintEnabled(false);
            v.resize(900, 320);
        }
        const QColor unpainted(13, 7, 251);
        QImage img(v.size(), QImage::Format_ARGB32);
        img.fill(unpainted);
        // The default flags would draw the window background first and cover the marker colour.
        // With none set, a pixel the view leaves out keeps the fill and is counted below.
        v.render(&img, QPoint(), QRegion(), QWidget::RenderFlags()); // no background first
        int left = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x)
                left += img.pixelColor(x, y) == unpainted;
        }
        QCOMPARE(left, 0);
        // This attribute tells Qt to paint nothing underneath the view. That only holds as long as
        // the view fills its whole rectangle, so the two are checked together.
        QVERIFY(v.testAttribute(Qt::WA_OpaquePaintEvent));
        if (state == 2)
            release(&v, marker);
    }

    // So a drag step repaints the view alone, not the styled widgets it sits on.
    void dragStepRepaintsNoAncestor()
    {
        QWidget window;
        window.setStyleSheet(QStringLiteral("background-color: rgb(30, 30, 30);"));
        auto *frame = new QWidget(&window);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setStyleSheet(QStringLiteral("#frame{background-color: rgb(60, 60, 60); border: 1px solid #646464;}"));
        auto *view = new Chartview(frame);
        (new QVBoxLayout(frame))->addWidget(view);
        (new QVBoxLayout(&window))->addWidget(frame);
        window.resize(800, 300);
        QVERIFY(widget_test::showActive(&window));
        view->setChannelData(threeBands());
        QTest::qWait(20);
        PaintCounter counter;
        // The cast gives all three entries the type QWidget *; a braced list of mixed pointer
        // types can't be deduced.
        for (QWidget *w : {&window, frame, static_cast<QWidget *>(view)})
            w->installEventFilter(&counter);
        const QPointF marker = view->markerRect(1).center();
        press(view, marker);
        // The press changes the selection and repaints for it. Waiting before clear() keeps those
        // paints out of the count for the drag step.
        QTest::qWait(20);
        counter.clear();
        move(view, marker + QPointF(20, -10));
        QTRY_VERIFY(counter.paints(view) > 0);
        // Updates arrive through the event loop. Without this wait the zero counts below could
        // mean only that an ancestor's paint was still on its way.
        QTest::qWait(20);
        QCOMPARE(counter.paints(&window), 0);
        QCOMPARE(counter.paints(frame), 0);
        release(view, marker);
    }

    void gridRows()
    {
        Chartview v;
        v.show();
        const QImage img = v.grab().toImage();
        QCOMPARE(img.size(), QSize(670, 210));
        const QRgb background = img.pixel(300, 50);
        QVERIFY(std::abs(qRed(background) - 45) <= 3 && std::abs(qBlue(background) - 45) <= 3);
        QVERIFY(isWhite(img.pixel(300, 73)));  // 0 dB
        QVERIFY(isWhite(img.pixel(300, 15)));  // +12 dB, top edge
        QVERIFY(isWhite(img.pixel(300, 190))); // -24 dB, bottom edge
        // -3 dB is a grid line: white at 100/255 over the background, drawn by a pen 0.8
        // wide, which the raster engine lays down at 0.8 of its colour.
        const QRgb grid = img.pixel(300, int(15 + 15 * 175 / 36.0));
        // White over a background of 45 adds 210, times 100 / 255 for the alpha and 0.8 for the
        // pen, which makes about 111. The row is int(15 + 72.9) = 87, and row 88 just below must
        // be plain background again.
        QVERIFY2(std::abs(qRed(grid) - (45 + 210 * 100 / 255.0 * 0.8)) <= 6, qPrintable(QString::number(qRed(grid))));
        QVERIFY(std::abs(qRed(img.pixel(300, 88)) - 45) <= 3);
        QVERIFY(isWhite(img.pixel(25, 100)));  // left axis
        QVERIFY(isWhite(img.pixel(655, 100))); // right edge
        // Only the grid before any data: no curve, no markers, no handles.
        QCOMPARE(countPixels(img, img.rect(), isGreen), 0);
    }

    void curveColourOnAFlatChannel()
    {
        auto v = shownView(channel({}, 50, 20000, 0, 0));
        const QImage img = v->grab().toImage();
        // Width 2 around y 73.33: row 73 fully covered.
        for (int x : {100, 300, 500})
            QVERIFY2(isGreen(img.pixel(x, 73)), qPrintable(QString::number(img.pixel(x, 73), 16)));
        // Eight pixels above the line, to make sure the green is a thin curve and not a filled
        // area.
        QVERIFY(!isGreen(img.pixel(300, 65)));
    }

    void curveIsClippedAtTheTop()
    {
        // Two bands of +12 dB at the same frequency add up to +24 dB, twice the top of the plot.
        auto v = shownView(channel({{1000, 12, 1}, {1000, 12, 1}}));
        const QImage img = v->grab().toImage();
        const int x = int(v->frequencyToX(1000));
        // Covers rows 0 to 12. The plot starts at row 15, and a curve 2 pixels wide running along
        // the edge stays clear of this strip.
        QCOMPARE(countPixels(img, QRect(x - 40, 0, 80, 13), isGreen), 0);
        // It leaves and comes back on the top edge, either side of the peak.
        QVERIFY(countPixels(img, QRect(x - 200, 13, 200, 30), isGreen) > 6);
        QVERIFY(countPixels(img, QRect(x, 13, 200, 30), isGreen) > 6);
    }

    void bandAreaIsTheBandColour()
    {
        auto v = shownView(channel({{1000, 10, 1}}));
        const QImage img = v->grab().toImage();
        const int x = int(v->frequencyToX(700));
        const auto reddish = [](QRgb c) { return qRed(c) > qGreen(c) + 15; };
        // The 16 by 16 probe starts at 700 Hz, on the slope of the band, and rows 45 to 60 lie
        // between the curve and the 0 dB line at 73, where the translucent area is the main
        // colour.
        QVERIFY(countPixels(img, QRect(x, 45, 16, 16), reddish) > 40);
        // A band of 0 dB has no area.
        auto flat = shownView(channel({{1000, 0, 1}}));
        const QImage none = flat->grab().toImage();
        QCOMPARE(countPixels(none, QRect(x, 30, 16, 40), reddish), 0);
    }

    void markersAndHandles()
    {
        auto v = shownView(threeBands());
        const QImage plain = v->grab().toImage();
        const QPointF c = v->markerRect(1).center();
        QCOMPARE(v->markerRect(1).size(), QSizeF(20, 20));
        QVERIFY(std::abs(c.x() - v->frequencyToX(1000)) <= 1.5);
        QVERIFY(std::abs(c.y() - v->pointFor(1000, 6).y()) <= 1.5);
        // The disc in the band's colour (band 2: rgb 0, 85, 0).
        const QRgb disc = plain.pixel(c.toPoint() + QPoint(-5, 3));
        QVERIFY2(qGreen(disc) > 60 && qRed(disc) < 40, qPrintable(QString::number(disc, 16)));
        // Both handles 48 pixels below the 0 dB line.
        const QRectF low = v->cutHandleRect(0);
        QVERIFY(std::abs(low.center().y() - (v->zeroDbLevel() + 48)) < 1e-3);
        QVERIFY(std::abs(low.center().x() - v->frequencyToX(50)) < 1e-3);

        v->selectBand(1);
        const QImage selected = v->grab().toImage();
        // The green ring of 22 pixels around the selected marker.
        QVERIFY(isGreen(selected.pixel(c.toPoint() + QPoint(0, -11))));
        QVERIFY(!isGreen(plain.pixel(c.toPoint() + QPoint(0, -11))));
    }

    void hiddenHandleKeepsItsRectangle()
    {
        auto v = shownView(threeBands());
        const QRectF before = v->cutHandleRect(1);
        // Inside the green of the handle's gradient.
        const QPoint probe = before.center().toPoint() + QPoint(-6, 0);
        QVERIFY(isGreen(v->grab().toImage().pixel(probe)));
        v->setHighCutVisible(false);
        // A drawn handle would move one decade, 210 pixels, to the left. A hidden one keeps its
        // last rectangle even through the redraw that follows.
        v->setCutFrequency(1, 2000);
        v->setBypass(false); // a full redraw
        QCOMPARE(v->cutHandleRect(1), before);
        QVERIFY(!isGreen(v->grab().toImage().pixel(probe)));
    }

    void selectionText()
    {
        auto v = shownView(threeBands());
        // Starts 2 pixels right of the white left axis and covers rows 159 to 178, above the white
        // bottom edge at 190, so the white pixels counted here come from the text.
        const QRect textArea(v->plotLeftPx() + 2, int(v->infoTextPoint().y()) - 16, 250, 20);
        QCOMPARE(countPixels(v->grab().toImage(), textArea, isWhite), 0);
        v->selectBand(1);
        QVERIFY(countPixels(v->grab().toImage(), textArea, isWhite) > 30);
        // A band of another, longer view: no text here.
        v->selectBand(5);
        QCOMPARE(countPixels(v->grab().toImage(), textArea, isWhite), 0);
        v->selectBand(100);
        QVERIFY(countPixels(v->grab().toImage(), textArea, isWhite) > 20);
    }

    void bypassBanner()
    {
        auto v = shownView(threeBands());
        const QRect middle(200, 60, 270, 40);
        // The white 0 dB line crosses this area at row 73, so the banner is judged by the increase
        // over this count and not by a fixed number.
        const int before = countPixels(v->grab().toImage(), middle, isWhite);
        v->setBypass(true);
        QVERIFY(v->bypass());
        QVERIFY(countPixels(v->grab().toImage(), middle, isWhite) > before + 500);
        v->selectBand(1); // stays over a selection
        QVERIFY(countPixels(v->grab().toImage(), middle, isWhite) > before + 500);
        v->setBypass(false);
        QVERIFY(countPixels(v->grab().toImage(), middle, isWhite) < before + 100);
    }

    // ---- the shared selection ----

    // A selection redraw on a view whose cache was built for another selection, or never,
    // must show what a fresh view shows.
    void staleCacheIsRebuilt()
    {
        auto a = shownView(threeBands());
        auto b = shownView(channel({{200, 8, 1}, {2000, -6, 1}, {8000, 5, 1}}));
        b->selectBand(0);  // b's cache leaves band 0 out
        a->selectBand(1);  // the shared selection moves on
        // The cache of b holds bands 1 and 2, and the selection is now band 1. A redraw from that
        // cache would count band 1 twice and lose band 0.
        b->setBypass(true);
        b->setLowCutType(6);

        auto fresh = shownView(channel({{200, 8, 1}, {2000, -6, 1}, {8000, 5, 1}}));
        fresh->setLowCutType(6);
        fresh->setBypass(true);
        // Same steps as on b in another order, ending on the band that a selected. As the
        // selection is shared, b and this view are grabbed in the same state.
        fresh->selectBand(1);
        QCOMPARE(b->grab().toImage(), fresh->grab().toImage());

        // And on a view that never had a cache at all.
        g_selectedBand = -1;
        auto never = shownView(threeBands());
        // Set directly and not with selectBand(), which would redraw this view with the new
        // selection. The setBypass() below is then its first redraw with a band selected.
        g_selectedBand = 2;
        never->setBypass(true);
        auto reference = shownView(threeBands());
        reference->setBypass(true);
        reference->selectBand(2);
        QCOMPARE(never->grab().toImage(), reference->grab().toImage());
    }

    void newDataRebuildsTheCache()
    {
        auto v = shownView(threeBands());
        v->selectBand(1);
        // Only bands 0 and 2 change. The selected band 1 stays as it was and stays selected, so a
        // cache of the other bands kept from before would show the old curves after the gain edit
        // below.
        v->setChannelData(channel({{300, -9, 1}, {1000, 6, 1.4f}, {9000, 9, 1}}, 50, 20000, 1, 1));
        v->setSelectedGain(2);
        auto reference = shownView(channel({{300, -9, 1}, {1000, 2, 1.4f}, {9000, 9, 1}}, 50, 20000, 1, 1));
        reference->selectBand(1);
        QCOMPARE(v->grab().toImage(), reference->grab().toImage());
    }
};

// Defines main() and creates the QApplication, so this file has to be built as a program of its
// own. The moc file is included because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestChartview)
#include "tst_chartview.moc"
