/*
 * Keeps the model, slider, box and chart of each row in step. A user's change arrives through a
 * mapper with the row's index, passes the page's hooks, updates the sibling control and ends in
 * send(). A refresh runs the other way, from the model to the widgets. The flags stop echoes:
 * refreshing mutes send(), while editing and syncingFromChart make Slider_slot() return early.
 */
#include "valuerowpage.h"

#include "communicationthread.h"
#include "hslider.h"
#include "mylineedit.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>

ValueRowPage::ValueRowPage(QWidget *parent)
    : QWidget(parent)
{
    connect(&editMapper, &QSignalMapper::mappedInt, this, &ValueRowPage::Edit_slot);
    connect(&sliderMapper, &QSignalMapper::mappedInt, this, &ValueRowPage::Slider_slot);
    connect(this, &ValueRowPage::CommunicationWrite, CommunicationThread::instance(), &CommunicationThread::Write);
}

void ValueRowPage::addRow(const ValueRow::Setting &setting, const RowWidgets &widgets)
{
    // Growing the vector may move the rows, so a pointer from row() must not be kept across
    // addRow().
    rows.emplace_back(setting, widgets.slider, widgets.box, this);
    rows.back().bind(&sliderMapper, &editMapper, int(rows.size()) - 1);
}

const ValueRow *ValueRowPage::row(int index) const
{
    return index >= 0 && index < int(rows.size()) ? &rows[index] : nullptr;
}

MyLineEdit *ValueRowPage::lineEditAt(int index) const
{
    const ValueRow *r = row(index);
    // The cast holds because addRow() takes its box as a MyLineEdit; ValueRow merely stores it as
    // the base type.
    return r ? static_cast<MyLineEdit *>(r->box()) : nullptr;
}

HSlider *ValueRowPage::sliderAt(int index) const
{
    const ValueRow *r = row(index);
    return r ? static_cast<HSlider *>(r->slider()) : nullptr;
}

void ValueRowPage::send(const Command &command)
{
    if (!refreshing)
        emit CommunicationWrite(command.pattern, command.frame);
}

void ValueRowPage::refreshFromModel()
{
    refreshing = true;
    loadFromModel();
    refreshing = false;
}

void ValueRowPage::loadFromModel()
{
    for (const ValueRow &r : rows)
        r.load();
}

bool ValueRowPage::refusesEntry(int, int) const
{
    return false;
}

bool ValueRowPage::showsEntryBack(int) const
{
    return true;
}

void ValueRowPage::entrySent(const ValueRow &)
{
}

int ValueRowPage::allowedSliderValue(int, int value) const
{
    return value;
}

// editing holds back the slider change made here, so it does not come back through
// Slider_slot.
void ValueRowPage::Edit_slot(int num)
{
    const ValueRow *r = row(num);
    // takeEntry() marks the entry handled even if it is refused below, so losing the focus later
    // does not process it again.
    if (!r || !r->takeEntry())
        return;
    const QScopedValueRollback<bool> guard(editing, true);
    int value = 0;
    // valueFromText() runs first, so refusesEntry() judges a value already within the slider's
    // range.
    if (!r->valueFromText(&value) || refusesEntry(num, value)) {
        r->showText(r->model());
        return;
    }
    r->setModel(value);
    r->slider()->setValue(value);
    if (showsEntryBack(num))
        r->showText(value);
    r->showOnChart(value, true);
    send(r->command(value));
    if (!refreshing)
        entrySent(*r);
}

void ValueRowPage::Slider_slot(int num)
{
    const ValueRow *r = row(num);
    if (!r || editing || syncingFromChart)
        return;
    const int moved = r->slider()->value();
    // With SubwooferOut's high cut at 100, a low cut dragged to 120 comes back as 100 and the
    // slider is put back there.
    const int value = allowedSliderValue(num, moved);
    if (value != moved) {
        // Unblocked, this setValue() would enter the slot again and send the value twice.
        const QSignalBlocker blocker(r->slider());
        r->slider()->setValue(value);
    }
    r->setModel(value);
    r->showOnChart(value, true);
    r->showText(value);
    send(r->command(value));
}
