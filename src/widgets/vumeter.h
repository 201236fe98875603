#pragma once

#include "levelmeter.h"

// A stereo level meter: the left and the right level side by side, captioned L and R.
class Vumeter : public LevelMeter
{
    Q_OBJECT

public:
    explicit Vumeter(QWidget *parent = nullptr);

protected:
    QVector<Bar> bars() const override;
};
