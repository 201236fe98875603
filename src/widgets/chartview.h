#pragma once

#include "chartdata.h"
#include "chartpainter.h"
#include "chartstyle.h"
#include "curveeditor.h"
#include "eqresponse.h"
#include "plotgeometry.h"
#include "summedresponse.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <QWidget>

class QTime;

// The one selection shared by every curve: -1 none, 0..30 a band, 100/200 a cut handle.
// The shared colours g_curveColour and g_bandAreaColour come with the curve's style.
extern int g_selectedBand;

// Minute, second and millisecond of t in milliseconds.
int msecOfHour(const QTime &t);

// The equaliser curve of one channel: band areas, the summed response with the cut
// filters, band markers and cut handles, edited with the mouse and the wheel. It holds the
// channel and its settings, and ties together the plot's geometry, the response, the
// pictures and the editing.
class Chartview : public QWidget
{
    Q_OBJECT

public:
    explicit Chartview(QWidget *parent = nullptr);

    void setChannelData(ChartData data);
    ChartData channelData() const { return data; }
    void setCutSelectable(bool low, bool high);
    void setLowCutVisible(bool on) { lowCutVisible = on; }
    void setHighCutVisible(bool on) { highCutVisible = on; }
    void setBypass(bool on);
    void setLowCutType(int type);
    void setHighCutType(int type);
    void setCutFrequency(int which, int hz);
    void setPaintEnabled(bool on);
    void selectBand(int band);
    int selectedBand() const { return g_selectedBand; }
    void setSelectedFrequency(float hz);
    void setSelectedQ(float q);
    void setSelectedGain(float db);
    int setBandFrequency(int band, int hz);
    void setBandFrequencyUnlessGraphic(int band, int hz);

    void setFrequencyRange(int minHz, int maxHz);
    void setLowCutRange(int minHz, int maxHz);
    void setHighCutRange(int minHz, int maxHz);
    int bandShape(int band) const;
    void setBandShape(int band, int shape);
    void setLowCutSections(int type) { setCutSections(type, 0); }
    void setHighCutSections(int type) { setCutSections(type, 1); }
    void setLowCutEnabled(bool on);
    void setHighCutEnabled(bool on);
    void computeBandCurveIfValid(int band);

    int plotLeftPx() const { return int(geometry.left()); }
    int plotRightPx() const { return int(geometry.left() + geometry.width()); }
    float frequencyToX(float hz) const { return geometry.frequencyToX(hz); }
    float xToFrequency(float x) const { return geometry.xToFrequency(x); }
    QPointF pointFor(float hz, float db) const { return geometry.pointFor(hz, db); }
    int cutPositionPermille(int which) const;
    int setCutPosition(int which, int permille);
    void moveSelectedCut(int which, int hz);
    void setCutFromX(int which, int x);

    // Read access for the page and for checks without pixels.
    const QVector<QPointF> &bandCurve() const { return bandPoints; }
    const QVector<QPointF> &responseCurve() const { return curvePoints; }
    const EqResponse::CutSections &lowCutSections() const { return lowCutQ; }
    const EqResponse::CutSections &highCutSections() const { return highCutQ; }
    QRectF plotRect() const { return geometry.plotRect(); }
    int plotBottomPx() const { return geometry.bottomPx(); }
    float zeroDbLevel() const { return geometry.zeroDbY(); }
    float dbScale() const { return geometry.pixelsPerDb(); }
    float lnScale() const { return geometry.pixelsPerLn(); }
    QPointF infoTextPoint() const { return geometry.infoTextPos(); }
    QRectF markerRect(int band) const;
    QRectF cutHandleRect(int which) const;
    bool bypass() const { return bypassShown; }

    // Written directly by the channel page.
    bool graphicMode = false;
    int lowCutMinHz = 20;
    int lowCutMaxHz = 20000;
    int highCutMinHz = 20;
    int highCutMaxHz = 20000;

signals:
    void valueChange(GEQ_Param param);
    void RangeChange();
    void selectChang(int item);
    void sizeChange();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void timerPaintIcon() {}

private:
    void setCutSections(int type, int which);
    void redrawAll();
    void redrawSelection();
    void rebuildCache();
    void redrawAfterChange();
    ChartScene scene() const;
    ChartPainter::BandPoints bandPointsSource();
    bool isBand(int band) const { return band >= 0 && band < data.bandCount; }
    int selectedBandHere() const { return isBand(g_selectedBand) ? g_selectedBand : -1; }

    void computeBandCurve(int band);
    void computeResponseCurve();

    void dragBand(int band, const QPoint &pos);
    void dragCut(int item, int x);
    void dragQ(int band, int x);
    GEQ_Param bandParam(int band) const;
    GEQ_Param cutParam(int item) const;

    ChartData data;
    int freqMinHz = 20;
    int freqMaxHz = 20000;
    int lowCutRangeMinHz = 20;
    int lowCutRangeMaxHz = 20000;
    int highCutRangeMinHz = 20;
    int highCutRangeMaxHz = 20000;
    bool laidOut = false; // a resize event has come
    bool paintEnabled = true;
    bool bypassShown = false;
    bool lowCutVisible = true;
    bool highCutVisible = true;
    bool lowCutSelectable = false;
    bool highCutSelectable = false;
    int bandZeroCapMode = 0;
    int bandThreeFloorMode = 0;
    EqResponse::CutSections lowCutQ{};
    EqResponse::CutSections highCutQ{};

    PlotGeometry geometry;
    SummedResponse response;
    ChartPainter painter;
    CurveEditor editor;
    QVector<QPointF> bandPoints;  // the band computed last
    QVector<QPointF> curvePoints;
};
