#pragma once

#include "effectparampage.h"

namespace Ui {
class mode_effect2;
}

// The echo + reverb sub-page of the effect page: the echo and the reverb's ten parameters.
class mode_effect2 : public EffectParamPage
{
    Q_OBJECT

public:
    explicit mode_effect2(QWidget *parent = nullptr);
    ~mode_effect2() override;

private:
    Ui::mode_effect2 *ui;
};
