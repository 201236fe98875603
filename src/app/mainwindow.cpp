#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "devicereply.h"
#include "mainview.h"
#include "microphoneeqdialog.h"
#include "musiceqdialog.h"
#include "promptdialog.h"

#include "commands.h"
#include "communicationthread.h"
#include "configfile.h"
#include "model.h"
#include "trace.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QTranslator>

namespace {
constexpr int kGoodbyeWaitMs = 500; // for the disconnect's acknowledgement at exit

QString labelText(const char *source)
{
    return QCoreApplication::translate("QLabel", source);
}
}

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    initDataModel();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);

    view = new MainView(ui->centralWidget);
    layout = new QStackedLayout(ui->centralWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);

    connect(view, SIGNAL(windowChange(int)), this, SLOT(windowChange(int)));
    connect(view, SIGNAL(titlePull(QPoint)), this, SLOT(titlePull(QPoint)));
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::instance(),
            SLOT(Write(QByteArray,QByteArray)));
    connect(view, SIGNAL(ChangeLanguage(int)), this, SLOT(LanguageChange(int)));

    musicEqDialog = new MusicEQDialog(this);
    microphoneEqDialog = new MicrophoneEQDialog(this);
}

MainWindow::~MainWindow()
{
    delete ui;
}

int MainWindow::storedLanguage()
{
    QString value;
    if (!readConfigValue(kUserIniPath, kLanguageKey, value))
        return 0;
    // Only English is not Chinese: an index the program does not know would leave the
    // window in Chinese with the language button reading as if it were English.
    bool ok = false;
    const int language = value.toInt(&ok, 10);
    return ok && language == 1 ? 1 : 0;
}

QString MainWindow::translationFile(int language)
{
    switch (language) {
    case 0: return QStringLiteral(":/language/ch.qm");
    case 1: return QStringLiteral(":/language/en.qm");
    default: return QString();
    }
}

void MainWindow::retranslate()
{
    view->retranslate();
}

// The catalogue comes with the system's Qt (Debian's qttranslations5-l10n); without it
// Qt's texts stay English.
void MainWindow::setQtTextsLanguage(int language)
{
    // Removed first, as installing an installed translator again would list it twice.
    if (qtTranslator)
        QCoreApplication::removeTranslator(qtTranslator);
    if (language != 0)
        return;
    if (!qtTranslator) {
        qtTranslator = new QTranslator(this);
        const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
        if (!qtTranslator->load(QStringLiteral("qtbase_zh_CN"), folder))
            AMP_TRACE() << "Qt's Chinese catalogue is not in" << folder;
    }
    if (!qtTranslator->isEmpty())
        QCoreApplication::installTranslator(qtTranslator);
}

void MainWindow::windowChange(int way)
{
    switch (way) {
    case 0: close(); break;
    case 1: showMinimized(); break;
    case 2: showMaximized(); break;
    case 3: showNormal(); break;
    default: break;
    }
}

void MainWindow::titlePull(QPoint pos)
{
    move(pos + this->pos());
}

void MainWindow::LanguageChange(int num)
{
    AMP_TRACE() << QString::asprintf("selected: %d", num);
    const QString file = translationFile(num);
    if (translator && !file.isEmpty() && translator->load(file)) {
        // Installing an installed translator again would list it twice.
        QCoreApplication::removeTranslator(translator);
        QCoreApplication::installTranslator(translator);
        setQtTextsLanguage(num);
    }
    // The window has switched already; only the next start would not know.
    if (!writeConfigValue(kUserIniPath, kLanguageKey, QString::number(num))) {
        PromptDialog prompt(QString(), QString(), PromptDialog::ErrorMessage, this);
        prompt.setMessage(labelText("语言设置"), labelText("语言设置无法保存到 translations/user.ini！"),
                          PromptDialog::ErrorMessage);
        prompt.exec();
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        view->retranslate();
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Two plain buttons and no escape button: only a click on one of them answers.
    QMessageBox question(QMessageBox::Information, labelText("系统"), labelText("\n你确定要退出系统？\n"),
                         QMessageBox::NoButton, this);
    QPushButton *ok = question.addButton(labelText("确定"), QMessageBox::ActionRole);
    QPushButton *cancel = question.addButton(labelText("取消"), QMessageBox::ActionRole);
    question.setDefaultButton(cancel);
    question.exec();
    if (question.clickedButton() != ok) {
        event->ignore();
        return;
    }
    CommunicationThread *link = CommunicationThread::instance();
    if (link->connected)
        disconnectBeforeClosing(link);
    event->accept();
}

// The disconnect goes out after the link's send delay and the device acknowledges it a
// moment later; the program must not end before. A device that does not answer, or a line
// that drops, holds the close no longer than the wait.
void MainWindow::disconnectBeforeClosing(CommunicationThread *link)
{
    QEventLoop wait;
    QTimer::singleShot(kGoodbyeWaitMs, &wait, &QEventLoop::quit);
    connect(link, &CommunicationThread::ReadyRead, &wait, [&wait](const QByteArray &reply) {
        const DeviceReply::Header header = DeviceReply::classify(reply);
        if (header.kind == DeviceReply::Kind::Acknowledgement && header.group == Group::Link
            && header.item == Item::LinkDisconnect)
            wait.quit();
    });
    connect(link, &CommunicationThread::CommunicationCheckout, &wait, [&wait](int code) {
        if (code == CommunicationThread::SerialLost)
            wait.quit();
    });
    const Command disconnect = disconnectCommand();
    emit CommunicationWrite(disconnect.pattern, disconnect.frame);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}
