/*
 * Hands the base meter one bar, centred as 20 + 60 + 20 of 100 units.
 */
#include "onevumeter.h"

OneVumeter::OneVumeter(QWidget *parent)
    : LevelMeter(15, parent)
{
}

void OneVumeter::setText(const QString &text)
{
    m_text = text;
}

QVector<LevelMeter::Bar> OneVumeter::bars() const
{
    return {{20, 60, leftValue(), m_text}};
}
