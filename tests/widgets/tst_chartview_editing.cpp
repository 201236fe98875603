// Editing on the EQ curve with real mouse and wheel events: picking and cycling, band
// drags, Q drags, cut-handle drags with their limits, and the wheel.

#include "chartviewsupport.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <memory>

using namespace chart_test;

// Drives one view at a time with press, move, release and wheel events, then checks the channel
// data, the signals sent and the picture. showView() builds the view and the small helpers turn
// bands, Hz and dB into pointer positions on it, so they may only be used after it.
class TestChartviewEditing : public QObject
{
    Q_OBJECT

private:
    // Held as a member so that cleanup() destroys it even when a failed check returns early from a
    // test.
    std::unique_ptr<Chartview> view;

    // The size is set before show(), so the first layout already has it, and the data comes last
    // because redraws before the first resize event are skipped. A second call destroys the
    // earlier view, so signal spies have to be made after it.
    void showView(const ChartData &d, QSize size = QSize(670, 210))
    {
        view = std::make_unique<Chartview>();
        view->resize(size);
        view->show();
        view->setChannelData(d);
    }

    // All gains are 0 dB, so the markers sit on the 0 dB line at about x 172, 382 and 529. They
    // are too far apart for the 20-pixel squares to overlap, and each press has one possible
    // target.
    static ChartData bandsApart()
    {
        return channel({{100, 0, 1}, {1000, 0, 1}, {5000, 0, 1}}, 50, 15000, 1, 1);
    }

    // Bands on both sides of the 0 dB line, with both cuts active, so a drag changes a curve to
    // which many parts contribute.
    static ChartData sevenBands()
    {
        return channel({{57, 6, 0.7f}, {134, -4, 2}, {400, 3, 1}, {1000, 9, 1.4f},
                        {2500, -8, 4}, {6300, 4.5f, 1}, {16000, 12, 0.5f}},
                       40, 15000, 6, 6);
    }

    // What a view drawn from scratch shows for this channel and selected band.
    static QImage freshPicture(const ChartData &d, QSize size, bool bypass, int band)
    {
        Chartview fresh;
        fresh.resize(size);
        fresh.show();
        fresh.setChannelData(d);
        fresh.setBypass(bypass);
        fresh.selectBand(band);
        return fresh.grab().toImage();
    }

    // Read from the view at each call, so the result moves with the band. Tests that measure
    // offsets during a drag store the starting point first.
    QPointF marker(int band) const { return view->markerRect(band).center(); }
    QPointF handle(int which) const { return view->cutHandleRect(which).center(); }
    float x(float hz) const { return view->frequencyToX(hz); }
    // The height depends only on the gain, so 1000 Hz serves for any band.
    float y(float db) const { return float(view->pointFor(1000, db).y()); }
    ChartData data() const { return view->channelData(); }

    // The first argument of emission number i, counted from 0. An i beyond the recorded signals is
    // out of range, so check the count first or be sure of it.
    static GEQ_Param param(const QSignalSpy &spy, int i)
    {
        return spy.at(i).at(0).value<GEQ_Param>();
    }

private slots:
    void init() { g_selectedBand = -1; }
    void cleanup() { view.reset(); }

    void pressOnEmptySpace()
    {
        showView(bandsApart());
        // Keyboard focus, checked after the press, can only be gained in an active window.
        QVERIFY(widget_test::showActive(view.get()));
        // A band is selected beforehand so that the press has something to clear; the -1 that
        // follows is a real change.
        g_selectedBand = 1;
        QSignalSpy select(view.get(), &Chartview::selectChang);
        QSignalSpy values(view.get(), &Chartview::valueChange);
        press(view.get(), QPointF(300, 150));
        QCOMPARE(g_selectedBand, -1);
        QCOMPARE(select.count(), 1);
        QCOMPARE(select.at(0).at(0).toInt(), -1);
        QVERIFY(view->hasFocus());
        // The press hit nothing, so this move must not drag the band that was selected before it.
        move(view.get(), QPointF(320, 100));
        QCOMPARE(values.count(), 0);
        const ChartData now = data();
        const ChartData before = bandsApart();
        QCOMPARE(std::memcmp(&now, &before, sizeof now), 0);
    }

    void pressPicksAMarker()
    {
        showView(bandsApart());
        QSignalSpy select(view.get(), &Chartview::selectChang);
        // This point is about 13.4 pixels from the centre, outside a disc of radius 10 but inside
        // the square, so picking goes by the marker's rectangle.
        press(view.get(), marker(2) + QPointF(9.4, -9.6)); // the 20-pixel square, edges included
        QCOMPARE(g_selectedBand, 2);
        QCOMPARE(select.at(0).at(0).toInt(), 2);
    }

    void overlappingMarkersCycle()
    {
        showView(channel({{1000, 3, 1}, {1000, 3, 1}, {5000, 0, 1}}));
        const QPointF at = marker(1);
        // The first press takes the later of the two bands. Each further press on the same spot
        // goes to the next item under the pointer and then starts over.
        const int expected[] = {1, 0, 1, 0};
        for (int pick : expected) {
            press(view.get(), at);
            release(view.get(), at);
            QCOMPARE(g_selectedBand, pick);
        }
    }

    void handleBeforeTheMarkerBelowIt()
    {
        // Band 2's marker put on the low-cut handle, 48 pixels below the 0 dB line.
        showView(bandsApart());
        // 48 pixels at 4.8611 pixels per dB is about -9.87 dB. The first view is shown only to get
        // this scale.
        const float handleDb = -48 / view->dbScale();
        // Band 1 gets the low cut's own 50 Hz, so its marker has the same x as the handle as well
        // as the same height.
        showView(channel({{100, 0, 1}, {50, handleDb, 1}, {5000, 0, 1}}, 50, 15000, 1, 1));
        view->setCutSelectable(true, false);
        QVERIFY(view->markerRect(1).intersects(view->cutHandleRect(0)));
        const QPointF at = handle(0);
        // The handle comes first, the marker under it second, and then the cycle starts again.
        const int expected[] = {100, 1, 100};
        for (int pick : expected) {
            press(view.get(), at);
            QCOMPARE(g_selectedBand, pick);
        }
    }

    void handlesNeedToBeSelectable()
    {
        showView(bandsApart());
        press(view.get(), handle(0));
        // Handles can't be picked until setCutSelectable() allows it, and a press on one counts as
        // a press on empty space.
        QCOMPARE(g_selectedBand, -1);
        view->setCutSelectable(false, true);
        press(view.get(), handle(1));
        QCOMPARE(g_selectedBand, 200);
    }

    void dragBand_data()
    {
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<float>("gain");
        QTest::addColumn<int>("hz");
        // Gains follow the pointer's whole-pixel y: y 44 is 12 - 29 / (175 / 36) dB.
        QTest::newRow("inside") << QPointF(500.4, 43.6) << float(12 - 29 / (175 / 36.0)) << -1;
        QTest::newRow("above the plot") << QPointF(400, -50) << 12.0f << -1;
        // The gain stops at -12 dB although the plot goes down to -24, so the lower limit of a
        // drag isn't the edge of the plot.
        QTest::newRow("far below") << QPointF(400, 400) << -12.0f << -1;
        const float atRow73 = float(12 - 58 / (175 / 36.0));
        QTest::newRow("left of the plot") << QPointF(10, 73) << atRow73 << 20;
        // Past the edge the band gets the full 20000 Hz, not the 19999 that the conversion from x
        // would give there.
        QTest::newRow("right of the plot") << QPointF(660, 73) << atRow73 << 20000;
    }
    void dragBand()
    {
        QFETCH(QPointF, to);
        QFETCH(float, gain);
        QFETCH(int, hz);
        showView(bandsApart());
        QSignalSpy values(view.get(), &Chartview::valueChange);
        press(view.get(), marker(1));
        move(view.get(), to);
        // The pointer's x is rounded to a pixel first and the frequency is then cut to a whole
        // number: 500.4 becomes 500, about 3655 Hz.
        const int expectedHz = hz >= 0 ? hz : int(view->xToFrequency(float(qRound(to.x()))));
        QVERIFY(std::abs(data().gainDb[1] - gain) < 0.02);
        QCOMPARE(int(data().freqHz[1]), expectedHz);
        // The spy was there before the press, so a count of 1 also shows that pressing alone sends
        // no value.
        QCOMPARE(values.count(), 1);
        const GEQ_Param p = param(values, 0);
        QCOMPARE(p.gainDb, data().gainDb[1]);
        QCOMPARE(p.q, 1.0f);
        QCOMPARE(int(p.freqHz), expectedHz);
        QCOMPARE(int(p.band), 1);
    }

    void dragFollowsThePointer()
    {
        showView(bandsApart());
        press(view.get(), marker(1));
        move(view.get(), QPointF(x(2000), y(6)));
        // At 2000 Hz one pixel is about 2000 / 91.2 = 22 Hz, and one row is about 0.2 dB. The
        // tolerances allow for the pointer being rounded to whole pixels.
        QVERIFY(std::abs(data().freqHz[1] - 2000) < 25);
        QVERIFY(std::abs(data().gainDb[1] - 6) < 0.2);
        release(view.get(), QPointF(x(2000), y(6)));
        move(view.get(), QPointF(x(300), y(-6))); // released: no longer dragging
        QVERIFY(std::abs(data().freqHz[1] - 2000) < 25);
    }

    void graphicModeMovesOnlyTheGain()
    {
        showView(bandsApart());
        view->graphicMode = true;
        QSignalSpy values(view.get(), &Chartview::valueChange);
        press(view.get(), marker(1));
        move(view.get(), QPointF(x(3000), y(4)));
        QCOMPARE(data().freqHz[1], 1000.0f);
        QVERIFY(std::abs(data().gainDb[1] - 4) < 0.2);
        release(view.get(), QPointF());
        values.clear();
        // In graphic mode the Q is fixed as well: a right drag neither changes it nor sends a
        // signal.
        press(view.get(), marker(1), Qt::RightButton);
        move(view.get(), marker(1) + QPointF(30, 0), Qt::RightButton);
        QCOMPARE(data().q[1], 1.0f);
        QCOMPARE(values.count(), 0);
    }

    void rightDragQ_data()
    {
        QTest::addColumn<float>("pressQ");
        QTest::addColumn<int>("dx");
        QTest::addColumn<float>("q");
        // Each pixel counts 0.1, so 25 pixels take Q from 1 to 3.5. A single pixel does nothing,
        // and the result stays within 0.3 and 15: 200 to the left would be -19, 300 to the right
        // 31.
        QTest::newRow("25 right") << 1.0f << 25 << 3.5f;
        QTest::newRow("2 right") << 1.0f << 2 << 1.2f;
        QTest::newRow("1 right: unchanged") << 1.0f << 1 << 1.0f;
        QTest::newRow("1 left: unchanged") << 1.0f << -1 << 1.0f;
        QTest::newRow("200 left") << 1.0f << -200 << 0.3f;
        QTest::newRow("300 right") << 1.0f << 300 << 15.0f;
        // Truncation would give 1.5: 0.3 + 1.3 is 1.5999... in binary.
        QTest::newRow("rounded, not truncated") << 0.3f << 13 << 1.6f;
    }
    void rightDragQ()
    {
        QFETCH(float, pressQ);
        QFETCH(int, dx);
        QFETCH(float, q);
        showView(channel({{100, 0, 1}, {1000, 0, pressQ}, {5000, 0, 1}}));
        QSignalSpy values(view.get(), &Chartview::valueChange);
        const QPointF at = marker(1);
        press(view.get(), at, Qt::RightButton);
        move(view.get(), at + QPointF(dx, 37), Qt::RightButton); // the height does not matter
        QVERIFY2(std::abs(data().q[1] - q) < 1e-5, qPrintable(QString::number(data().q[1])));
        // This holds for the rows with a one-pixel move too: the signal is sent although Q stays
        // the same.
        QCOMPARE(values.count(), 1);
        QCOMPARE(param(values, 0).q, data().q[1]);
        QCOMPARE(data().freqHz[1], 1000.0f);
    }

    void otherButtonCombinationsDoNothing()
    {
        showView(bandsApart());
        QSignalSpy values(view.get(), &Chartview::valueChange);
        press(view.get(), marker(1));
        // The press has already started a drag, but only a move with the left button alone may go
        // on with it here.
        move(view.get(), QPointF(200, 30), Qt::LeftButton | Qt::RightButton);
        move(view.get(), QPointF(200, 30), Qt::MiddleButton);
        QCOMPARE(values.count(), 0);
        QCOMPARE(data().freqHz[1], 1000.0f);
    }

    void rightDragOnAHandleChangesNothing()
    {
        showView(bandsApart());
        view->setCutSelectable(true, true);
        QSignalSpy values(view.get(), &Chartview::valueChange);
        press(view.get(), handle(0), Qt::RightButton);
        // The right button can select a handle, but a handle has no Q, so the drag that follows
        // changes nothing.
        QCOMPARE(g_selectedBand, 100);
        move(view.get(), handle(0) + QPointF(40, 0), Qt::RightButton);
        QCOMPARE(values.count(), 0);
        QCOMPARE(data().lowCutHz, 50.0f);
    }

    // ---- cut handles ----

    void lowCutStaysInItsLimits()
    {
        // The microphone: low cut 20..200 Hz, its high cut unused at 20 kHz.
        showView(channel({{1000, 0, 1}}, 50, 20000, 6, 0));
        // These limits are public members and are read when the handle is dragged, so they can be
        // set after the data.
        view->lowCutMinHz = 20;
        view->lowCutMaxHz = 200;
        view->setCutSelectable(true, false);
        QSignalSpy values(view.get(), &Chartview::valueChange);
        press(view.get(), handle(0));
        QCOMPARE(g_selectedBand, 100);
        move(view.get(), QPointF(x(1000), 150));
        QCOMPARE(data().lowCutHz, 200.0f);
        move(view.get(), QPointF(x(150), 150));
        // One pixel is about 1.6 Hz at 150 Hz, so 3 Hz allows for rounding to a pixel.
        QVERIFY(std::abs(data().lowCutHz - 150) < 3);
        values.clear();
        move(view.get(), QPointF(665, 150)); // past the right edge: to the limit, not to 20 kHz
        QCOMPARE(data().lowCutHz, 200.0f);
        QCOMPARE(values.count(), 1);
        const GEQ_Param p = param(values, 0);
        QCOMPARE(int(p.freqHz), 200);
        // For a cut the signal carries the handle's number, 100 for the low cut, where a band
        // would send its index.
        QCOMPARE(int(p.band), 100);
        // A second move past the edge sends no signal, since the cut is already at the limit that
        // the move aims for.
        move(view.get(), QPointF(665, 150)); // already at its maximum: nothing
        QCOMPARE(values.count(), 1);
    }

    void edgeTargetRespectsTheMinimumToo()
    {
        showView(channel({{1000, 0, 1}}, 400, 20000, 6, 0));
        view->lowCutMinHz = 30;
        view->setCutSelectable(true, false);
        press(view.get(), handle(0));
        // x 3 is left of the plot, so the target is the cut's own minimum of 30, not the 20 Hz at
        // the plot's left edge.
        move(view.get(), QPointF(3, 150));
        QCOMPARE(data().lowCutHz, 30.0f);
    }

    void handlesDoNotCross()
    {
        showView(channel({{1000, 0, 1}}, 50, 2000, 1, 1));
        view->setCutSelectable(true, true);
        press(view.get(), handle(0));
        // The other cut is a limit as well: the low cut stops at the high cut's 2000 Hz, and below
        // the high cut stops at the low cut's 300 Hz.
        move(view.get(), QPointF(x(5000), 150));
        QCOMPARE(data().lowCutHz, 2000.0f);
        release(view.get(), QPointF());

        showView(channel({{1000, 0, 1}}, 300, 2000, 1, 1));
        view->setCutSelectable(true, true);
        press(view.get(), handle(1));
        QCOMPARE(g_selectedBand, 200);
        move(view.get(), QPointF(x(40), 150));
        QCOMPARE(data().highCutHz, 300.0f);
    }

    void equalCornersStayOutsideThePlot()
    {
        showView(channel({{1000, 0, 1}}, 1000, 1000, 1, 1));
        view->setCutSelectable(true, false);
        QSignalSpy values(view.get(), &Chartview::valueChange);
        press(view.get(), handle(0));
        QCOMPARE(g_selectedBand, 100);
        // With both corners at 1000 Hz, moves past the left and the right edge leave the cut where
        // it is and send nothing.
        move(view.get(), QPointF(2, 150));
        move(view.get(), QPointF(700, 150));
        QCOMPARE(values.count(), 0);
        QCOMPARE(data().lowCutHz, 1000.0f);
    }

    // ---- wheel ----

    void wheelWithoutABand_data()
    {
        QTest::addColumn<int>("selection");
        QTest::newRow("none") << -1;
        QTest::newRow("low-cut handle") << 100;
        QTest::newRow("another view's band") << 5;
    }
    void wheelWithoutABand()
    {
        QFETCH(int, selection);
        showView(bandsApart());
        g_selectedBand = selection;
        QSignalSpy select(view.get(), &Chartview::selectChang);
        QSignalSpy values(view.get(), &Chartview::valueChange);
        QVERIFY(!wheel(view.get(), 120));
        QVERIFY(!wheel(view.get(), -120));
        // Each wheel event reports the selection, even when it is no band of this view and no gain
        // can change.
        QCOMPARE(select.count(), 2);
        QCOMPARE(select.at(0).at(0).toInt(), selection);
        QCOMPARE(values.count(), 0);
        const ChartData now = data();
        const ChartData before = bandsApart();
        QCOMPARE(std::memcmp(&now, &before, sizeof now), 0);
    }

    void wheelStepsTheGain()
    {
        showView(bandsApart());
        press(view.get(), marker(1));
        release(view.get(), marker(1));
        QSignalSpy values(view.get(), &Chartview::valueChange);
        QSignalSpy select(view.get(), &Chartview::selectChang);
        float expected = 0;
        for (int i = 0; i < 3; ++i) {
            // Only the sign of the delta counts: a delta of 1 moves the gain as far as a full
            // notch of 120.
            QVERIFY(!wheel(view.get(), i == 0 ? 1 : 120)); // one step whatever the delta
            // Adds up in float, in the same steps as the view, so both sides collect the same
            // rounding error.
            expected += 0.2f;
            QCOMPARE(param(values, i).gainDb, expected);
            QCOMPARE(int(param(values, i).band), 1);
        }
        QCOMPARE(select.count(), 3);
        QCOMPARE(select.at(2).at(0).toInt(), 1);
        // Three notches in one event are still one step of 0.2 dB, from 0.6 down to 0.4.
        wheel(view.get(), -360);
        QCOMPARE(data().gainDb[1], expected - 0.2f);
    }

    void wheelStaysWithinTheLimits_data()
    {
        QTest::addColumn<float>("start");
        QTest::addColumn<int>("delta");
        QTest::addColumn<float>("gain");
        // 11.9 + 0.2 would be 12.1, so the step is cut short at 12. At the limit itself the gain
        // stays put, but the signal is still sent.
        QTest::newRow("11.9 up") << 11.9f << 120 << 12.0f;
        QTest::newRow("-11.9 down") << -11.9f << -120 << -12.0f;
        QTest::newRow("12 up") << 12.0f << 120 << 12.0f;
        QTest::newRow("-12 down") << -12.0f << -120 << -12.0f;
        QTest::newRow("11.9 down") << 11.9f << -120 << 11.7f;
    }
    void wheelStaysWithinTheLimits()
    {
        QFETCH(float, start);
        QFETCH(int, delta);
        QFETCH(float, gain);
        showView(bandsApart());
        view->selectBand(1);
        view->setSelectedGain(start);
        QSignalSpy values(view.get(), &Chartview::valueChange);
        wheel(view.get(), delta);
        QVERIFY(std::abs(data().gainDb[1] - gain) < 1e-5);
        QCOMPARE(values.count(), 1);
        QCOMPARE(param(values, 0).gainDb, data().gainDb[1]);
    }

    void wheelInGraphicMode()
    {
        showView(bandsApart());
        view->graphicMode = true;
        view->selectBand(2);
        wheel(view.get(), 120);
        // Graphic mode locks frequency and Q but not the gain, so the wheel works as usual.
        QCOMPARE(data().gainDb[2], 0.2f);
    }

    // ---- the picture after many steps ----

    void dragStepsLeaveTheSamePictureAsAFreshView_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("bypass");
        QTest::newRow("670x210") << QSize(670, 210) << false;
        QTest::newRow("1600x500 bypassed") << QSize(1600, 500) << true;
    }
    void dragStepsLeaveTheSamePictureAsAFreshView()
    {
        QFETCH(QSize, size);
        QFETCH(bool, bypass);
        showView(sevenBands(), size);
        view->setBypass(bypass);
        const QPointF from = marker(3);
        press(view.get(), from);
        for (int i = 0; i < 25; ++i) {
            // Spreads the positions over the plot in a fixed pattern that is the same on every
            // run. At a height of 210, step 4 goes 148 - 150 = -2 pixels from the start in x and
            // to row 10 + 212 % 190 = 32.
            const QPointF to(from.x() + (i * 37 % 300) - 150, 10 + (i * 53 % int(size.height() - 20)));
            move(view.get(), to);
            // Events are handled only after every eighth step, so the repaints of several moves
            // are merged and the picture has to come out right all the same.
            if (i % 8 == 7)
                QCoreApplication::processEvents();
        }
        release(view.get(), QPointF());
        view->setSelectedQ(0.5f);
        QCOMPARE(view->grab().toImage(), freshPicture(view->channelData(), size, bypass, 3));
    }

    // A drag step repaints only what may have changed; at every step the picture must be
    // what a view drawn from scratch shows, for small moves, jumps that take the band's
    // area across the 0 dB line, a band below it, a Q drag, the banner and a cut handle.
    void everyDragStepShowsWhatAFreshViewShows_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("stride");
        QTest::addColumn<bool>("rightButton");
        QTest::addColumn<bool>("bypass");
        // The column stride only chooses the pattern: 0 for steps of a few pixels, 1 for jumps
        // across the view.
        QTest::newRow("small moves") << QSize(670, 210) << 3 << 0 << false << false;
        QTest::newRow("small moves 1600x500") << QSize(1600, 500) << 3 << 0 << false << false;
        QTest::newRow("jumps across 0 dB") << QSize(900, 300) << 3 << 1 << false << false;
        QTest::newRow("band below 0 dB") << QSize(670, 210) << 4 << 0 << false << false;
        QTest::newRow("Q drag") << QSize(670, 210) << 1 << 1 << true << false;
        QTest::newRow("jumps, bypassed") << QSize(1600, 500) << 6 << 1 << false << true;
        QTest::newRow("low-cut handle") << QSize(900, 300) << kLowCutItem << 1 << false << false;
    }
    void everyDragStepShowsWhatAFreshViewShows()
    {
        QFETCH(QSize, size);
        QFETCH(int, band);
        QFETCH(int, stride);
        QFETCH(bool, rightButton);
        QFETCH(bool, bypass);
        showView(sevenBands(), size);
        view->setBypass(bypass);
        view->setCutSelectable(true, false);
        const Qt::MouseButton button = rightButton ? Qt::RightButton : Qt::LeftButton;
        const QPointF from = band == kLowCutItem ? handle(0) : marker(band);
        press(view.get(), from, button);
        QCOMPARE(g_selectedBand, band);
        for (int i = 0; i < 10; ++i) {
            // Both patterns are offsets from the starting point, so errors can't add up from step
            // to step. For a jump the start's y cancels out and the pointer goes to row i * 53 %
            // height, for example 212 at step 4.
            const QPointF small(i % 2 ? 6 : -6, i % 3 ? 4 : -4);
            const QPointF jump((i * 37 % 200) - 100, (i * 53 % int(size.height())) - from.y());
            move(view.get(), from + (stride ? jump : small), button);
            // Lets the partial repaint of this step happen before the picture is taken; otherwise
            // the steps would merge into one repaint.
            QCoreApplication::processEvents();
            QVERIFY2(view->grab().toImage() == freshPicture(view->channelData(), size, bypass, band),
                     qPrintable(QStringLiteral("step %1").arg(i)));

            // The summed curve, to the bit, as a view with nothing selected computes it.
            g_selectedBand = -1;
            Chartview plain;
            plain.resize(size);
            plain.show();
            plain.setChannelData(view->channelData());
            // Puts the selection back right after the plain view has drawn. Left at -1, it would
            // give the next move nothing to drag.
            g_selectedBand = band;
            const QVector<QPointF> &curve = view->responseCurve();
            QCOMPARE(curve.size(), plain.responseCurve().size());
            for (int k = 0; k < curve.size(); ++k) {
                // Compared with == because QCOMPARE allows a small tolerance for floating-point
                // values, which would hide a sum that was built up in another order.
                QVERIFY2(curve[k].x() == plain.responseCurve()[k].x()
                             && curve[k].y() == plain.responseCurve()[k].y(),
                         qPrintable(QStringLiteral("step %1, point %2").arg(i).arg(k)));
            }
        }
        release(view.get(), from, button);
    }

    void pressAfterNewDataPicksOnlyItsBands()
    {
        showView(channel({{1000, 0, 1}, {1000, 0, 1}, {1000, 0, 1}}));
        const QPointF at = marker(2);
        press(view.get(), at);
        QCOMPARE(g_selectedBand, 2);
        view->setChannelData(channel({{1000, 0, 1}}));
        // Markers 1 and 2 of the old channel were at this very spot, and band 2 is still the
        // selection. The press must find only band 0, the one band of the new channel.
        press(view.get(), at);
        QCOMPARE(g_selectedBand, 0);
    }
};

QTEST_MAIN(TestChartviewEditing)
#include "tst_chartview_editing.moc"
