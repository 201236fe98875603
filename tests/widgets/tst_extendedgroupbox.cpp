/*
 * Checks a group box whose check box folds and unfolds the widgets registered with addWidget().
 * Fixture puts two labels into a shown box, and its click() goes through the real mouse path at
 * the place the style gives the check box. The tests compare four things that a click moves
 * together: the checked state, the flat look, expanded() and the visibility of the labels.
 */
#include "extendedgroupbox.h"

#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The box with its check box's place on screen, as the style lays it out.
class Box : public ExtendedGroupBox
{
public:
    using ExtendedGroupBox::ExtendedGroupBox;

    QPoint checkBoxCentre()
    {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, this).center();
    }
};

// A shown box holding two labels, both registered.
struct Fixture {
    // The labels exist before this body runs, because member initialisers come first. They are
    // created without a parent; the layout makes them children of box, which then deletes them.
    explicit Fixture(int state)
        : box(QStringLiteral("Echo"), nullptr, state)
    {
        auto *layout = new QVBoxLayout(&box);
        for (QLabel *label : {first, second}) {
            layout->addWidget(label);
            box.addWidget(label);
        }
        box.resize(200, 120);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
    }
    void click() { QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, box.checkBoxCentre()); }
    bool shown() const { return first->isVisible() && second->isVisible(); }
    // Not the opposite of shown(): with one label visible and one hidden both return false, so a
    // half-folded box fails either check.
    bool hidden() const { return first->isHidden() && second->isHidden(); }

    Box box;
    QLabel *first = new QLabel(QStringLiteral("first"));
    QLabel *second = new QLabel(QStringLiteral("second"));
};

} // namespace

class TestExtendedGroupBox : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        ExtendedGroupBox collapsed(nullptr, 0);
        QVERIFY(collapsed.isCheckable());
        QVERIFY(!collapsed.isChecked());
        QVERIFY(collapsed.isFlat());
        QCOMPARE(collapsed.expanded(), 0);
        QCOMPARE(collapsed.objectName(), QStringLiteral("ExtendedGroupBox"));

        ExtendedGroupBox open(QStringLiteral("Reverb"), nullptr, 2);
        QVERIFY(open.isCheckable());
        QVERIFY(open.isChecked());
        QVERIFY(!open.isFlat());
        // The state passed in is kept as it is: 2 counts as open and is not reduced to 1.
        QCOMPARE(open.expanded(), 2);
        QCOMPARE(open.title(), QStringLiteral("Reverb"));
    }

    void addWidgetHidesWhenCollapsed()
    {
        ExtendedGroupBox collapsed(nullptr, 0);
        QLabel label(QStringLiteral("x"));
        label.show();
        collapsed.addWidget(&label);
        QVERIFY(label.isHidden());

        ExtendedGroupBox open(nullptr, 1);
        QLabel other(QStringLiteral("y"));
        other.show();
        open.addWidget(&other);
        // Registering does not reparent the label. As a child of this box, which is never shown,
        // it could not be visible.
        QVERIFY(other.isVisible());
        QCOMPARE(open.registeredWidgets(), QList<QWidget *>{&other});
    }

    void addNullChangesNothing()
    {
        ExtendedGroupBox box(nullptr, 0);
        box.addWidget(nullptr);
        QVERIFY(box.registeredWidgets().isEmpty());
    }

    void clicksFoldAndUnfold()
    {
        Fixture f(0);
        QVERIFY(f.hidden());

        f.click();
        QVERIFY(f.box.isChecked());
        QVERIFY(!f.box.isFlat());
        QCOMPARE(f.box.expanded(), 1);
        QVERIFY(f.shown());

        f.click();
        QVERIFY(!f.box.isChecked());
        QVERIFY(f.box.isFlat());
        QCOMPARE(f.box.expanded(), 0);
        QVERIFY(f.hidden());
    }

    void setCheckedInCodeLeavesWidgets()
    {
        Fixture f(1);
        QVERIFY(f.shown());
        // setChecked() emits toggled() but not clicked(). Folding must therefore hang on the click
        // alone, and the check box may disagree with expanded() after a change from code.
        f.box.setChecked(false);
        QVERIFY(f.shown());
        QVERIFY(!f.box.isFlat());
        QCOMPARE(f.box.expanded(), 1);
    }

    // A registered widget deleted elsewhere drops out; the next toggle handles the others.
    void deletedWidgetIsSkipped()
    {
        Fixture f(1);
        delete f.second;
        // From here on shown() and hidden() must not be called, since both dereference second; the
        // test looks at first directly.
        f.second = nullptr;
        QCOMPARE(f.box.registeredWidgets(), QList<QWidget *>{f.first});
        f.click();
        QVERIFY(f.first->isHidden());
        f.click();
        QVERIFY(f.first->isVisible());
    }
};

QTEST_MAIN(TestExtendedGroupBox)
#include "tst_extendedgroupbox.moc"
