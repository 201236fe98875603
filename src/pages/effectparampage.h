#pragma once

#include <QByteArray>
#include <QVector>
#include <QWidget>

class HSlider;
class QAbstractScrollArea;
class QLabel;
class QSignalMapper;

// Milliseconds of an echo delay step 0..15; other values come back unchanged.
int echoDelayMs(int step);

// What the echo and reverb sub-pages share: a table of parameter rows, each a slider with
// a value label, stored in one of the model's effect parameter arrays and sent as one
// effect-group command per move (item = first item + row).
class EffectParamPage : public QWidget
{
    Q_OBJECT

public:
    enum class Display {
        Plain,        // "40"
        EchoDelay,    // the echo delay table: "12ms"
        TripleMs,     // value x 3: "381ms"
        TenthSeconds, // value / 10: "2.5s"
        Ms,           // "40ms"
    };
    struct Row {
        int maximum;
        Display display;
    };

    static QString valueText(Display display, int value);

    // Loads every slider from the model and sends nothing.
    void refreshFromModel();
    // Null outside the page's rows.
    HSlider *sliderAt(int index) const;
    QLabel *valueLabelAt(int index) const;
    void disableSliders();

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

protected:
    EffectParamPage(int *model, int firstItem, QWidget *parent);
    // Called once the form is built: one slider and one label per row, in row order.
    void bindRows(const QVector<Row> &rows, const QVector<HSlider *> &sliders, const QVector<QLabel *> &labels);
    // Called once the form is built: its scroll area's bars take the area's style sheet.
    static void restyleScrollBars(QAbstractScrollArea *area);

private slots:
    void Slider_slot(int num);

private:
    void showValue(int num);

    int *model;
    int firstItem;
    QVector<Row> rows;
    QVector<HSlider *> sliders;
    QVector<QLabel *> labels;
    QSignalMapper *sliderMapper;
    bool refreshing = false;
};
