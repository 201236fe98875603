#include "mapperbinder.h"

#include "dslider.h"
#include "mylineedit.h"

#include <QAbstractButton>
#include <QAction>
#include <QSignalMapper>

MapperBinder g_mapperBinder;

// A widget bound twice keeps the last index and calls map() once per binding.
void MapperBinder::bind(QObject *sender, const char *signal, QSignalMapper *mapper, int index)
{
    if (!sender || !mapper)
        return;
    mapper->setMapping(sender, index);
    QObject::connect(sender, signal, mapper, SLOT(map()));
}

void MapperBinder::mapEditingFinished(QLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(editingFinished()), mapper, index);
}

void MapperBinder::mapValueChanged(DSlider *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(valueChanged(int)), mapper, index);
}

void MapperBinder::mapValueChanged(QSlider *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(valueChanged(int)), mapper, index);
}

void MapperBinder::mapValueChanged(QAbstractSlider *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(valueChanged(int)), mapper, index);
}

void MapperBinder::mapKeyPressLeft(DSlider *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(keyPressLeft()), mapper, index);
}

void MapperBinder::mapKeyPressLeft(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(keyPressLeft()), mapper, index);
}

void MapperBinder::mapKeyPressRight(DSlider *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(keyPressRight()), mapper, index);
}

void MapperBinder::mapKeyPressRight(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(keyPressRight()), mapper, index);
}

void MapperBinder::mapInSelected(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(InSelected()), mapper, index);
}

void MapperBinder::mapInSelected(DSlider *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(InSelected()), mapper, index);
}

void MapperBinder::mapOutSelected(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(OutSelected()), mapper, index);
}

void MapperBinder::mapOutSelected(DSlider *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(OutSelected()), mapper, index);
}

void MapperBinder::mapIswheelTo(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(IswheelTo()), mapper, index);
}

void MapperBinder::mapIswheelDown(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(IswheelDown()), mapper, index);
}

void MapperBinder::mapKeyPressTo(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(keyPressTo()), mapper, index);
}

void MapperBinder::mapKeyPressDown(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(keyPressDown()), mapper, index);
}

void MapperBinder::mapKeyPressPgUp(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(keyPressPgUp()), mapper, index);
}

void MapperBinder::mapKeyPressPgDn(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(keyPressPgDn()), mapper, index);
}

void MapperBinder::mapKeyPressHome(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(keyPressHome()), mapper, index);
}

void MapperBinder::mapKeyPressEnd(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(keyPressEnd()), mapper, index);
}

void MapperBinder::mapClicked(QAbstractButton *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(clicked()), mapper, index);
}

void MapperBinder::mapTriggered(QAction *sender, QSignalMapper *mapper, int index)
{
    bind(sender, SIGNAL(triggered()), mapper, index);
}
