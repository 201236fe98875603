/*
 * Supplies the base meter with a left and a right bar.
 */
#include "vumeter.h"

Vumeter::Vumeter(QWidget *parent)
    : LevelMeter(12, parent)
{
}

QVector<LevelMeter::Bar> Vumeter::bars() const
{
    return {{20, 25, leftValue(), QStringLiteral("L")}, {55, 25, rightValue(), QStringLiteral("R")}};
}
