#pragma once

#include <QColor>
#include <QFont>
#include <QPen>

// The colours of the summed curve and of the band areas, shared by every curve.
extern QColor g_curveColour;
extern QColor g_bandAreaColour;

// The look the EQ curve's pictures share: the plot's background, its pens and its font.
namespace ChartStyle {

inline QColor background()
{
    return QColor(45, 45, 45);
}

inline QPen pen(const QColor &colour, qreal width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

inline QFont font()
{
    QFont font(QStringLiteral("Norasi"));
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace ChartStyle
