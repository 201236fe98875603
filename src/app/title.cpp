/*
 * Turns clicks and mouse gestures on the bar into windowChange and titlePull signals. The maximise
 * button and a double click share one path, which flips the global g_windowState and swaps the
 * icon to match. Dragging runs from press through move to release, with pressed and lastPos
 * carrying the state between the events.
 */
#include "title.h"
#include "ui_title.h"

#include "communicationthread.h"
#include "model.h"

#include <QApplication>
#include <QMouseEvent>

namespace {
const QSize kButtonIconSize(20, 15);
const QSize kLogoIconSize(23, 17);
}

Title::Title(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Title)
{
    // setupUi also connects slots by their on_object_signal names, so the three window buttons
    // need no connect here; renaming such a slot cuts it off without a compile error.
    ui->setupUi(this);
    ui->Label_Versions->setText(tr("Tolvane ZR Series Audio Effect Controller ") + QStringLiteral("V1.0"));

    connect(ui->pushButton_Img, &MyButton::execClose, this, &Title::on_pushButton_Close_clicked);
    connect(this, &Title::CommunicationWrite, CommunicationThread::instance(), &CommunicationThread::Write);

    minIcon = QIcon(QStringLiteral(":/Image/img/white_min.png"));
    maxIcon = QIcon(QStringLiteral(":/Image/img/white_max.png"));
    closeIcon = QIcon(QStringLiteral(":/Image/img/white_close.png"));
    restoreIcon = QIcon(QStringLiteral(":/Image/img/white_restore.png"));
    logoIcon = QIcon(QStringLiteral(":/Image/img/LogoIco.ico"));

    const std::pair<QPushButton *, const QIcon *> buttons[] = {
        {ui->pushButton_Min, &minIcon},
        {ui->pushButton_Max, &maxIcon},
        {ui->pushButton_Close, &closeIcon},
    };
    for (const auto &[button, icon] : buttons) {
        button->setIcon(*icon);
        button->setIconSize(kButtonIconSize);
        button->setFlat(true);
    }
    ui->pushButton_Img->setIcon(logoIcon);
    ui->pushButton_Img->setIconSize(kLogoIconSize);
    ui->pushButton_Img->setFlat(true);
}

Title::~Title()
{
    delete ui;
}

void Title::on_pushButton_Min_clicked()
{
    emit windowChange(MinimiseWindow);
}

void Title::on_pushButton_Close_clicked()
{
    emit windowChange(CloseWindow);
}

// The state is the title bar's own idea of the window: a restore through the system does
// not reach it, so the next click asks for the opposite of what it last asked for.
void Title::on_pushButton_Max_clicked()
{
    // From NormalWindow a click emits MaximiseWindow and then stores it, so a directly connected
    // receiver still reads the old state. Any other stored value than these two does nothing.
    if (g_windowState == NormalWindow) {
        emit windowChange(MaximiseWindow);
        g_windowState = MaximiseWindow;
        setMaxIcon(restoreIcon);
    } else if (g_windowState == MaximiseWindow) {
        emit windowChange(NormalWindow);
        g_windowState = NormalWindow;
        setMaxIcon(maxIcon);
    }
}

void Title::setMaxIcon(const QIcon &icon)
{
    ui->pushButton_Max->setIcon(icon);
    ui->pushButton_Max->setIconSize(kButtonIconSize);
    ui->pushButton_Max->setFlat(true);
}

void Title::on_pushButton_title1_clicked()
{
    pressed = true;
    lastPos = QCursor::pos();
}

void Title::on_pushButton_title1_released()
{
    pressed = false;
}

void Title::mouseDoubleClickEvent(QMouseEvent *)
{
    // The base handler, which would forward to mousePressEvent, is not called, so the second press
    // of a double click starts no drag.
    on_pushButton_Max_clicked();
}

void Title::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    // Screen coordinates, because widget coordinates would shift as the window moves under the
    // cursor.
    lastPos = event->globalPos();
}

void Title::mouseReleaseEvent(QMouseEvent *)
{
    pressed = false;
}

// Each step is measured from the previous one; a jitter within the start-drag distance of
// the last step moves nothing.
void Title::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed)
        return;
    const QPoint delta = event->globalPos() - lastPos;
    // lastPos stays put on this return, so slow movement adds up: with a distance of 10, (6, 4)
    // waits and (6, 5) is sent.
    if (delta.manhattanLength() <= QApplication::startDragDistance())
        return;
    emit titlePull(delta);
    lastPos = event->globalPos();
}
