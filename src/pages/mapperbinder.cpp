/*
 * Each method picks one signal of a widget and passes it to the bind template, which records the
 * row index in the mapper and connects the signal to it. When the signal fires, the mapper looks
 * up the sender and emits the index. The calling page still has to connect the mapper's own mapped
 * signal to its slot.
 */
#include "mapperbinder.h"

#include "dslider.h"
#include "mylineedit.h"

#include <QAbstractButton>
#include <QAction>
#include <QSignalMapper>

// Has no data members, so pages can share it without affecting one another.
MapperBinder g_mapperBinder;

namespace {

// A widget bound twice keeps the last index and calls map() once per binding.
template <class Sender, class Signal>
void bind(Sender *sender, Signal signal, QSignalMapper *mapper, int index)
{
    // A missing widget or mapper is skipped silently, and no connection is made.
    if (!sender || !mapper)
        return;
    // The mapper stores one index per sender, not per signal. Two signals of one widget that need
    // different handling therefore need two mappers.
    mapper->setMapping(sender, index);
    // qOverload<> selects the map() without parameters. The signal's own arguments, such as a
    // slider value, are dropped, so the slot reads them from the widget.
    QObject::connect(sender, signal, mapper, qOverload<>(&QSignalMapper::map));
}

} // namespace

// Qt emits this on Enter and also on loss of focus, so the slot can run although the text is the
// same.
void MapperBinder::mapEditingFinished(QLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &QLineEdit::editingFinished, mapper, index);
}

// Fires for setValue from code as well as for the user's moves, but not when the value stays the
// same. Pages that fill sliders from the model have to guard their slot.
void MapperBinder::mapValueChanged(DSlider *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &QAbstractSlider::valueChanged, mapper, index);
}

void MapperBinder::mapValueChanged(QSlider *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &QAbstractSlider::valueChanged, mapper, index);
}

void MapperBinder::mapValueChanged(QAbstractSlider *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &QAbstractSlider::valueChanged, mapper, index);
}

// The left, right and selection signals are offered for both DSlider and MyLineEdit; the static
// type of the pointer chooses the overload.
void MapperBinder::mapKeyPressLeft(DSlider *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &DSlider::keyPressLeft, mapper, index);
}

void MapperBinder::mapKeyPressLeft(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &MyLineEdit::keyPressLeft, mapper, index);
}

void MapperBinder::mapKeyPressRight(DSlider *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &DSlider::keyPressRight, mapper, index);
}

void MapperBinder::mapKeyPressRight(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &MyLineEdit::keyPressRight, mapper, index);
}

void MapperBinder::mapInSelected(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &MyLineEdit::InSelected, mapper, index);
}

void MapperBinder::mapInSelected(DSlider *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &DSlider::InSelected, mapper, index);
}

void MapperBinder::mapOutSelected(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &MyLineEdit::OutSelected, mapper, index);
}

void MapperBinder::mapOutSelected(DSlider *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &DSlider::OutSelected, mapper, index);
}

// From here to keyPressEnd the signals are bound for MyLineEdit only.
void MapperBinder::mapIswheelTo(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &MyLineEdit::IswheelTo, mapper, index);
}

void MapperBinder::mapIswheelDown(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &MyLineEdit::IswheelDown, mapper, index);
}

void MapperBinder::mapKeyPressTo(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &MyLineEdit::keyPressTo, mapper, index);
}

void MapperBinder::mapKeyPressDown(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &MyLineEdit::keyPressDown, mapper, index);
}

void MapperBinder::mapKeyPressPgUp(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &MyLineEdit::keyPressPgUp, mapper, index);
}

void MapperBinder::mapKeyPressPgDn(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &MyLineEdit::keyPressPgDn, mapper, index);
}

void MapperBinder::mapKeyPressHome(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &MyLineEdit::keyPressHome, mapper, index);
}

void MapperBinder::mapKeyPressEnd(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &MyLineEdit::keyPressEnd, mapper, index);
}

// The checked state carried by clicked is dropped; a slot that needs it asks the button.
void MapperBinder::mapClicked(QAbstractButton *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &QAbstractButton::clicked, mapper, index);
}

void MapperBinder::mapTriggered(QAction *sender, QSignalMapper *mapper, int index)
{
    bind(sender, &QAction::triggered, mapper, index);
}
