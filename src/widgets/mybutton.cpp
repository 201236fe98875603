#include "mybutton.h"

#include <QMouseEvent>

MyButton::MyButton(QWidget *parent)
    : QPushButton(parent)
{
}

// Not passed on: the second press of a double click is no second click.
void MyButton::mouseDoubleClickEvent(QMouseEvent *)
{
    emit execClose();
}

// Not passed on: the pressed look stays while the button is held, on or off the button;
// the release still decides the click.
void MyButton::mouseMoveEvent(QMouseEvent *)
{
}
