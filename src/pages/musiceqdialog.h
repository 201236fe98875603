#pragma once

#include "eqdialog.h"

// A placeholder dialog for the music EQ; Ctrl+M closes it, Escape does not.
class MusicEQDialog : public EqDialog
{
    Q_OBJECT

public:
    explicit MusicEQDialog(QWidget *parent = nullptr);
};
