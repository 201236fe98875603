#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPoint>
#include <QWidget>

namespace Ui {
class Title;
}

// The title bar of the frameless main window: logo, caption, minimise, maximise/restore and
// close. It never touches the window itself; it asks through windowChange and titlePull,
// which the main view relays to the main window.
class Title : public QWidget
{
    Q_OBJECT

public:
    // Window actions of windowChange.
    enum WindowAction { CloseWindow = 0, MinimiseWindow = 1, MaximiseWindow = 2, NormalWindow = 3 };

    explicit Title(QWidget *parent = nullptr);
    ~Title() override;

signals:
    void windowChange(int way);
    void titlePull(QPoint pos);
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void on_pushButton_Min_clicked();
    void on_pushButton_Max_clicked();
    void on_pushButton_Close_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // For a drag button the form does not have; plain functions, so that connecting the
    // form's slots by name finds nothing missing.
    void on_pushButton_title1_clicked();
    void on_pushButton_title1_released();

    void setMaxIcon(const QIcon &icon);

    Ui::Title *ui;
    bool pressed = false;
    QPoint lastPos;
    QIcon minIcon;
    QIcon maxIcon;
    QIcon closeIcon;
    QIcon restoreIcon;
    QIcon logoIcon;
};
