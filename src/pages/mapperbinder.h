/*
 * Declares a stateless helper and its shared instance, through which pages connect many like
 * widgets to one slot by row index.
 */
#pragma once

// Forward declarations are enough because only pointers appear below. A caller needs the full
// class when it passes a derived pointer where a base is expected.
class DSlider;
class MyLineEdit;
class QAbstractButton;
class QAbstractSlider;
class QAction;
class QLineEdit;
class QObject;
class QSignalMapper;
class QSlider;

// Wires one signal of a row's widget to a signal mapper, the mapping being the row index,
// so a page handles a whole row of like controls in one slot.
class MapperBinder
{
public:
    // There is nothing to set up; the indices live in the mappers that callers pass in.
    MapperBinder() = default;

    // Neither sender nor mapper is owned here. Qt ends the connection when either is destroyed,
    // and the caller keeps the mapper alive as long as the signals matter.
    void mapEditingFinished(QLineEdit *sender, QSignalMapper *mapper, int index);
    // Of the three slider overloads, the one closest to the pointer's type is chosen; they connect
    // the same QAbstractSlider signal.
    void mapValueChanged(DSlider *sender, QSignalMapper *mapper, int index);
    void mapValueChanged(QSlider *sender, QSignalMapper *mapper, int index);
    void mapValueChanged(QAbstractSlider *sender, QSignalMapper *mapper, int index);
    void mapKeyPressLeft(DSlider *sender, QSignalMapper *mapper, int index);
    void mapKeyPressLeft(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void mapKeyPressRight(DSlider *sender, QSignalMapper *mapper, int index);
    void mapKeyPressRight(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void mapInSelected(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void mapInSelected(DSlider *sender, QSignalMapper *mapper, int index);
    void mapOutSelected(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void mapOutSelected(DSlider *sender, QSignalMapper *mapper, int index);
    void mapIswheelTo(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void mapIswheelDown(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void mapKeyPressTo(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void mapKeyPressDown(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void mapKeyPressPgUp(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void mapKeyPressPgDn(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void mapKeyPressHome(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void mapKeyPressEnd(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void mapClicked(QAbstractButton *sender, QSignalMapper *mapper, int index);
    void mapTriggered(QAction *sender, QSignalMapper *mapper, int index);
};

// Defined in mapperbinder.cpp.
extern MapperBinder g_mapperBinder;
