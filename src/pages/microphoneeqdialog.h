#pragma once

#include "eqdialog.h"

// A placeholder dialog for the microphone EQ; Ctrl+H closes it, Escape does not.
class MicrophoneEQDialog : public EqDialog
{
    Q_OBJECT

public:
    explicit MicrophoneEQDialog(QWidget *parent = nullptr);
};
