#pragma once

#include "dirtycolumns.h"
#include "eqresponse.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QMetaType>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <QWidget>

#include <cstdint>

class QTime;

constexpr int kChartBands = 31;
constexpr int kLowCutItem = 100;   // selection value of the low-cut handle
constexpr int kHighCutItem = 200;  // selection value of the high-cut handle

// One channel as the curve shows it: 129 words, gains in dB (not tenths).
struct ChartData {
    float freqHz[kChartBands];
    float gainDb[kChartBands];
    float q[kChartBands];
    std::int32_t bandShape[kChartBands]; // 127: band 0 low shelf, band 3 high shelf
    float lowCutHz;
    float highCutHz;
    std::int32_t lowCutType;             // 0..9, 0 none
    std::int32_t highCutType;
    std::int32_t bandCount;              // 0..31; -1 no data yet
};
static_assert(sizeof(ChartData) == 129 * 4, "ChartData is 129 words");

// One edit reported by the curve. For a cut handle only freqHz carries meaning.
struct GEQ_Param {
    float gainDb;
    float q;
    std::int16_t freqHz;
    std::int16_t band; // band index, 100 low-cut handle, 200 high-cut handle
};
Q_DECLARE_METATYPE(GEQ_Param)

// The one selection shared by every curve: -1 none, 0..30 a band, 100/200 a cut handle.
extern int g_selectedBand;
extern QColor g_curveColour;
extern QColor g_bandAreaColour;

// Minute, second and millisecond of t in milliseconds.
int msecOfHour(const QTime &t);

// The equaliser curve of one channel: band areas, the summed response with the cut
// filters, band markers and cut handles, edited with the mouse and the wheel.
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

    int plotLeftPx() const { return int(plotLeft); }
    int plotRightPx() const { return int(plotLeft + plotWidth); }
    float frequencyToX(float hz) const;
    float xToFrequency(float x) const;
    QPointF pointFor(float hz, float db) const;
    int cutPositionPermille(int which) const;
    int setCutPosition(int which, int permille);
    void moveSelectedCut(int which, int hz);
    void setCutFromX(int which, int x);

    // Read access for the page and for checks without pixels.
    const QVector<QPointF> &bandCurve() const { return bandPoints; }
    const QVector<QPointF> &responseCurve() const { return curvePoints; }
    const EqResponse::CutSections &lowCutSections() const { return lowCutQ; }
    const EqResponse::CutSections &highCutSections() const { return highCutQ; }
    QRectF plotRect() const { return QRectF(plotLeft, plotTop, plotWidth, plotHeight); }
    int plotBottomPx() const { return plotBottom; }
    float zeroDbLevel() const { return zeroDbY; }
    float dbScale() const { return pixelsPerDb; }
    float lnScale() const { return pixelsPerLn; }
    QPointF infoTextPoint() const { return infoTextPos; }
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
    void updateLayout();
    void paintGrid();
    void redrawAll();
    void beginShown(QPainter &p, const QPixmap &base);
    void rebuildCache();
    void redrawSelection();
    bool canDraw() const;
    int selectedBandHere() const;
    bool isBand(int band) const { return band >= 0 && band < data.bandCount; }
    float gainAt(float y) const;

    void computeBandCurve(int band);
    void computeResponseCurve();
    void drawBandArea(QPainter &p) const;
    QPainterPath bandAreaPath() const;
    void fillBandArea(QPainter &p, const QPainterPath &path) const;
    void drawResponseCurve(QPainter &p) const;
    QVector<QLineF> responseSegments() const;
    void drawCurveSegments(QPainter &p, const QVector<QLineF> &segments) const;
    void drawBandMarker(QPainter &p, int band, bool selected);
    void drawCutHandle(QPainter &p, int which, bool selected);
    const QPixmap &markerSprite(int band, bool selected);
    const QPixmap &handleSprite(int which, bool selected);
    void drawSprite(QPainter &p, const QPixmap &sprite, int x, int y) const;
    void drawSelectionInfo(QPainter &p) const;
    void drawBypassBanner(QPainter &p) const;

    int hitTest(const QPointF &point);
    void extendHitArea(const QRectF &r);
    bool isPickable(int item) const;
    void dragBand(int band, const QPoint &pos);
    void dragCut(int item, int x);
    void dragQ(int band, int x);
    int cutDragTarget(int item, int hz) const;
    GEQ_Param bandParam(int band) const;
    GEQ_Param cutParam(int item) const;

    ChartData data;
    int freqMinHz = 20;
    int freqMaxHz = 20000;
    int lowCutRangeMinHz = 20;
    int lowCutRangeMaxHz = 20000;
    int highCutRangeMinHz = 20;
    int highCutRangeMaxHz = 20000;
    int gainMaxDb = 12;
    int gainMinDb = -24;
    float leftMargin = 20;
    float rightMargin = 10;
    float topMargin = 10;
    float bottomMargin = 15;
    int labelFontSize = 8;
    int labelBoxWidth = 20;
    // The size of the last resize event; named so as not to hide QWidget::width().
    float layoutWidth = -1;
    float layoutHeight = -1;
    float plotLeft = 0;
    float plotTop = 0;
    float plotWidth = 0;
    float plotHeight = 0;
    int plotRight = 0;
    int plotBottom = 0;
    float zeroDbY = 0;
    float pixelsPerDb = 0;
    float pixelsPerLn = 0;
    QPointF infoTextPos;
    bool paintEnabled = true;
    bool bypassShown = false;
    bool lowCutVisible = true;
    bool highCutVisible = true;
    bool lowCutSelectable = false;
    bool highCutSelectable = false;
    EqResponse::CutSections lowCutQ{};
    EqResponse::CutSections highCutQ{};
    QColor bandColours[kChartBands];
    QPixmap gridPixmap;
    QPixmap cachePixmap;
    QPixmap shownPixmap;
    QVector<QPointF> bandPoints;
    QVector<QPointF> curvePoints;
    QRectF markerRects[kChartBands];
    QRectF cutHandleRects[2];
    QVector<int> hitList;
    QRectF hitArea;
    bool pressed = false;
    bool dragging = false;
    int pressX = 0;
    float pressQ = 0;
    int bandZeroCapMode = 0;
    int bandThreeFloorMode = 0;

    // The selection cachePixmap was built for; it is rebuilt whenever that differs or the
    // bands or the grid behind it changed.
    int cacheSelection = -1;
    bool cacheStale = true;
    int cacheSerial = 0;
    // shownPixmap stands on the cache of this serial, with the selected band's area (whose
    // drawn edges lie in shownAreaEdges), the summed curve (in shownCurveCover) and the
    // marks in overlayRects painted over it; -1 after a full redraw.
    int shownSerial = -1;
    QVector<QRect> overlayRects;
    DirtyColumns shownAreaEdges;
    DirtyColumns shownCurveCover;
    QVector<QRect> *overlay = nullptr; // collects where a selection redraw puts its marks
    // The summed curve's factors that a step on the selected band leaves alone, for the
    // inputs in responseFactorsKey: per grid point the cuts and the bands before it
    // multiplied out, and the power of each band after it.
    QByteArray responseFactorsKey;
    QVector<double> powerBefore;
    QVector<float> powerAfter;
    QPixmap markerSprites[kChartBands][2];
    QPixmap handleSprites[2][2];
    QFont markerFont;
    QFont infoFont;
    QFont bannerFont;
};
