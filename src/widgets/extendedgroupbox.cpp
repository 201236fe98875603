/*
 * Makes the check box of a group box fold and unfold the widgets registered with it. Both
 * constructors share one set-up, and a click then changes the flat look, the widgets and the
 * stored state together.
 */
#include "extendedgroupbox.h"

ExtendedGroupBox::ExtendedGroupBox(QWidget *parent, int state)
    : QGroupBox(parent)
{
    init(state);
}

ExtendedGroupBox::ExtendedGroupBox(const QString &title, QWidget *parent, int state)
    : QGroupBox(title, parent)
{
    init(state);
}

void ExtendedGroupBox::init(int state)
{
    setObjectName(QStringLiteral("ExtendedGroupBox"));
    setCheckable(true);
    m_expanded = state;
    if (state == 0) {
        setFlat(true);
        setChecked(false);
    }
    // Only a user's click folds or unfolds; setChecked from code leaves the widgets alone.
    connect(this, SIGNAL(clicked(bool)), this, SLOT(onChecked(bool)));
}

void ExtendedGroupBox::addWidget(QWidget *widget)
{
    if (!widget)
        return;
    // A widget added to a collapsed box is hidden here, since no click will follow to do it.
    if (m_expanded == 0)
        widget->hide();
    m_registeredWidgets.append(widget);
}

QList<QWidget *> ExtendedGroupBox::registeredWidgets() const
{
    QList<QWidget *> widgets;
    for (const QPointer<QWidget> &widget : m_registeredWidgets) {
        if (widget)
            widgets.append(widget);
    }
    return widgets;
}

void ExtendedGroupBox::onChecked(bool checked)
{
    // Entries of destroyed widgets have turned null and must go first: the loop below dereferences
    // each one unchecked.
    m_registeredWidgets.removeAll(QPointer<QWidget>());
    setFlat(!checked);
    for (const QPointer<QWidget> &widget : qAsConst(m_registeredWidgets))
        widget->setVisible(checked);
    m_expanded = checked ? 1 : 0;
}
