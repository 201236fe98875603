/*
 * Treats a list of buttons as one choice, where a button's position is both the number it sends
 * through the mapper and the index that selects it.
 */
#include "choicerow.h"

#include "mapperbinder.h"
#include "model.h"
#include "stylesheets.h"

#include <QPushButton>

QPushButton *ChoiceRow::button(int index) const
{
    return contains(index) ? m_buttons.at(index) : nullptr;
}

void ChoiceRow::bind(QSignalMapper *mapper) const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        g_mapperBinder.mapClicked(m_buttons.at(i), mapper, i);
}

void ChoiceRow::showSelected(int index) const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        setStyleSheetIfChanged(m_buttons.at(i), i == index ? g_buttonStyleSelected : g_buttonStyleNormal);
}
