// A generic input plugin that plays a user who ends the program, for the tests that start
// amp-controller itself (QT_QPA_GENERIC_PLUGINS=userclose, or userclose:connect to connect
// to the amplifier first). Once the main window is up it clicks the title bar's close
// button and confirms the quit question; every other prompt it acknowledges. It says on
// standard error what it did.

#include <QApplication>
#include <QDialogButtonBox>
#include <QGenericPlugin>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstdio>

namespace {

void say(const QString &what)
{
    std::fprintf(stderr, "user: %s\n", qUtf8Printable(what));
    std::fflush(stderr);
}

class ClosingUser : public QObject
{
public:
    explicit ClosingUser(bool connectFirst)
        : connectFirst(connectFirst)
    {
        QObject::connect(&poll, &QTimer::timeout, this, [this] { step(); });
        poll.start(50);
    }

private:
    static QWidget *mainWindow()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("MainWindow") && widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    // Clicks from a timer of its own: a click that opens a modal dialog returns only once
    // the dialog is answered, and the poll must go on meanwhile.
    void clickLater(QAbstractButton *button, const QString &what)
    {
        clickPending = true;
        QTimer::singleShot(0, this, [this, target = QPointer<QAbstractButton>(button), what] {
            clickPending = false;
            if (target) {
                say(what);
                QTest::mouseClick(target, Qt::LeftButton);
            }
        });
    }

    void answer(QWidget *modal)
    {
        QAbstractButton *button = nullptr;
        QString text;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            text = box->text();
            for (QAbstractButton *candidate : box->buttons()) {
                if (candidate->text() == QStringLiteral("确定"))
                    button = candidate;
            }
        } else if (auto *buttons = modal->findChild<QDialogButtonBox *>()) {
            button = buttons->button(QDialogButtonBox::Ok);
            for (QLabel *label : modal->findChildren<QLabel *>())
                text += label->text();
        }
        if (button)
            clickLater(button, QStringLiteral("answered \"%1\"").arg(text.simplified()));
    }

    void step()
    {
        if (clickPending)
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            answer(modal);
            return;
        }
        QWidget *window = mainWindow();
        if (!window)
            return;
        if (connectFirst && !connectClicked) {
            connectClicked = true;
            clickLater(window->findChild<QPushButton *>("pushButton_conn"), QStringLiteral("connect"));
            return;
        }
        if (connectFirst && window->findChild<QLabel *>("label_conn")->text() != QStringLiteral("已连接"))
            return;
        if (!closeClicked) {
            closeClicked = true;
            clickLater(window->findChild<QPushButton *>("pushButton_Close"), QStringLiteral("close"));
        }
    }

    QTimer poll;
    bool connectFirst;
    bool connectClicked = false;
    bool closeClicked = false;
    bool clickPending = false;
};

} // namespace

class ClosingUserPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "userclose.json")

public:
    // Loaded through QT_QPA_GENERIC_PLUGINS as "userclose" or "userclose:connect"; the
    // text after the colon says whether the user connects before closing.
    QObject *create(const QString &key, const QString &userSteps) override
    {
        if (key.compare(QLatin1String("userclose"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new ClosingUser(userSteps == QLatin1String("connect"));
    }
};

#include "userclose.moc"
