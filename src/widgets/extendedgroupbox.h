#pragma once

#include <QGroupBox>
#include <QList>
#include <QPointer>

// A collapsible group box: clearing its check box hides the widgets registered with it and
// draws the box flat; setting it shows them again inside the normal frame.
class ExtendedGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    // A state of 0 starts collapsed: flat, unchecked, registered widgets hidden.
    explicit ExtendedGroupBox(QWidget *parent = nullptr, int state = 1);
    explicit ExtendedGroupBox(const QString &title, QWidget *parent = nullptr, int state = 1);

    // Widgets are not owned; one deleted elsewhere simply drops out of the list.
    void addWidget(QWidget *widget);

    QList<QWidget *> registeredWidgets() const;
    // Non-zero while the registered widgets are shown.
    int expanded() const { return m_expanded; }

private slots:
    void onChecked(bool checked);

private:
    void init(int state);

    QList<QPointer<QWidget>> m_registeredWidgets;
    int m_expanded = 1;
};
