#pragma once

#include <QRect>
#include <QVector>

class QLineF;

// The part of a picture that some drawing covered, kept as the vertical span touched in
// each column of fixed width. Marking every edge of a filled outline covers its inside
// too, since a vertical line through the inside meets an edge above and one below.
class DirtyColumns
{
public:
    DirtyColumns() = default;
    DirtyColumns(int width, int height, int margin);

    void addLine(const QLineF &line);

    // Adds what other marked, column by column: each column then spans both and the gap
    // between them. Nothing for another size.
    void unite(const DirtyColumns &other);

    // Rectangles that together cover every marked pixel, neighbouring columns merged where
    // that adds little area.
    QVector<QRect> rects() const;

private:
    static constexpr int kColumnWidth = 32;
    void mark(qreal left, qreal top, qreal right, qreal bottom);

    int width = 0;
    int height = 0;
    int margin = 0; // added around everything marked (pen width, antialiasing)
    QVector<int> tops;
    QVector<int> bottoms;
};
