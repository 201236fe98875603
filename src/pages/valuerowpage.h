#pragma once

#include "valuerow.h"

#include <QByteArray>
#include <QSignalMapper>
#include <QWidget>

#include <cstddef>
#include <vector>

class HSlider;
class MyLineEdit;

// A channel page built of value rows (a slider and a value box each, see ValueRow): it
// keeps the rows, wires every row to one mapper per signal kind and handles a row in one
// slot, storing the value in the model, updating the sibling control and sending the
// setting. A page adds its form, its table of rows and its own rules through the hooks.
class ValueRowPage : public QWidget
{
    Q_OBJECT

public:
    // Loads the controls from the model with refreshing set, so nothing is sent.
    void refreshFromModel();

    // The row's value box and slider; null for an index outside the rows.
    MyLineEdit *lineEditAt(int index) const;
    HSlider *sliderAt(int index) const;

    bool isRefreshing() const { return refreshing; }
    bool isEditing() const { return editing; }

    // Set by the channel's EQ page while it moves a cut slider after a chart drag; the
    // slider's slot then leaves the model and the device to that page.
    bool syncingFromChart = false;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

protected:
    struct RowWidgets {
        HSlider *slider;
        MyLineEdit *box;
    };

    explicit ValueRowPage(QWidget *parent);

    // One row a setting, indexed as given; both tables must be of one length.
    template <std::size_t N>
    void setRows(const ValueRow::Setting (&settings)[N], const RowWidgets (&widgets)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            addRow(settings[i], widgets[i]);
    }

    const ValueRow *row(int index) const;
    // Emits CommunicationWrite unless refreshing.
    void send(const Command &command);

    // Loads every row in order; runs with refreshing set.
    virtual void loadFromModel();
    // A typed value the page refuses: the box shows the model value again, nothing moves.
    // Text that is no number is refused as well.
    virtual bool refusesEntry(int index, int value) const;
    // Whether the box shows a typed value back in its own form (151 becomes 150Hz), or
    // keeps the text as typed.
    virtual bool showsEntryBack(int index) const;
    // After a typed value was sent.
    virtual void entrySent(const ValueRow &row);
    // Where a moved slider may stand; the slider is set back there without a signal.
    virtual int allowedSliderValue(int index, int value) const;

    bool editing = false;
    bool refreshing = false;

private slots:
    void Edit_slot(int num);
    void Slider_slot(int num);

private:
    void addRow(const ValueRow::Setting &setting, const RowWidgets &widgets);

    // No parent: they go with the page.
    QSignalMapper sliderMapper;
    QSignalMapper editMapper;
    std::vector<ValueRow> rows;
};
