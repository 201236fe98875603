#pragma once

#include "effectparampage.h"

namespace Ui {
class mode_effect1;
}

// The echo + echo sub-page of the effect page: the eight parameters of echoes A and B.
class mode_effect1 : public EffectParamPage
{
    Q_OBJECT

public:
    explicit mode_effect1(QWidget *parent = nullptr);
    ~mode_effect1() override;

private:
    Ui::mode_effect1 *ui;
};
