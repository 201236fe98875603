#pragma once

#include <QVector>

class QPushButton;
class QSignalMapper;

// A row of choice buttons, one of which shows as selected: g_buttonStyleSelected on it,
// g_buttonStyleNormal on the others.
class ChoiceRow
{
public:
    ChoiceRow() = default;
    explicit ChoiceRow(const QVector<QPushButton *> &buttons) : m_buttons(buttons) {}

    int count() const { return m_buttons.size(); }
    // Null outside 0..count() - 1.
    QPushButton *button(int index) const;
    bool contains(int index) const { return index >= 0 && index < m_buttons.size(); }

    // clicked() of button i to the mapper, mapped to i.
    void bind(QSignalMapper *mapper) const;
    // An index outside the row leaves every button unselected.
    void showSelected(int index) const;

private:
    QVector<QPushButton *> m_buttons;
};
