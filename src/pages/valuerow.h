#pragma once

#include "commands.h"

#include <QString>

class QLineEdit;
class QObject;
class QSignalMapper;
class QSlider;

// One setting shown as a slider and a value box. The slider holds the device value (a
// level, or a frequency code); the box shows it with its unit. A page keeps a small table
// of rows, wires every row to one mapper per signal kind and handles a row in one slot.
class ValueRow
{
public:
    enum Unit {
        Plain,         // "40"
        Decibel,       // "2dB"
        FrequencyCode, // the slider holds a frequency code, the box its Hz: "150Hz"
        KiloHertz,     // the slider holds (kHz - 4) x 100, 10 Hz steps: "4.5KHz"
    };

    struct Setting {
        int group;
        int item;
        int *value; // the model global
        Unit unit;
        int boxMin; // the validator's range, in the box's unit; boxMin > boxMax: none
        int boxMax;
        int chart = -1;     // channel whose EQ chart shows the value as a cut handle
        int cutHandle = -1; // on that chart: 0 the low-cut, 1 the high-cut handle
        bool twoBytes = false; // sent as a 16-bit value (effect group only)
    };

    ValueRow() = default;
    // Gives the box an integer validator of the setting's range, owned by validatorParent.
    // The box and the slider may be null; the row then skips what needs them.
    ValueRow(const Setting &setting, QSlider *slider, QLineEdit *box, QObject *validatorParent);

    QSlider *slider() const { return m_slider; }
    QLineEdit *box() const { return m_box; }
    const Setting &setting() const { return m_setting; }

    int model() const { return *m_setting.value; }
    void setModel(int value) const { *m_setting.value = value; }

    // The box's text as a device value: a trailing unit dropped, the number read as the
    // box's validator reads it (kHz as a decimal), a frequency turned into its code, and
    // kept within the slider's range, so no typed value can reach the device outside it.
    // False for text that is no number; every text the box shows reads back to its value.
    bool valueFromText(int *value) const;
    // Whether the box holds an entry not handled yet, marking it handled. The box also
    // reports editingFinished when it loses the focus untouched, or after Return has
    // already handled its entry; those are no new entries.
    bool takeEntry() const;
    // The value as the box shows it.
    QString text(int value) const;
    void showText(int value) const;
    // The value within the slider's range.
    int bounded(int value) const;
    // Puts the row's chart handle on the value's frequency; rows without one do nothing.
    void showOnChart(int value, bool repaint) const;
    Command command(int value) const;

    // valueChanged(int) of the slider to sliderMapper and editingFinished() of the box to
    // editMapper, both mapped to index.
    void bind(QSignalMapper *sliderMapper, QSignalMapper *editMapper, int index) const;

    // For refreshes: puts the slider on the model value without a signal, writes back
    // what the slider can show, and shows it in the box and on the chart (not repainted).
    // The result does not depend on where the slider stood before.
    void load() const;

private:
    Setting m_setting{};
    QSlider *m_slider = nullptr;
    QLineEdit *m_box = nullptr;
};
