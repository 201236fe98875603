#include "promptdialog.h"
#include "ui_promptdialog.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace {
const QString kErrorIcon = QStringLiteral("border-image: url(:/Image/img/error1.png);");
const QString kDeviceIcon = QStringLiteral("border-image: url(:/Image/img/devices1.png);");
constexpr int kMessagePoints = 11;

QString okText()
{
    return QCoreApplication::translate("QLabel", "确定");
}

QString cancelText()
{
    return QCoreApplication::translate("QLabel", "取消");
}
}

PromptDialog::PromptDialog(const QString &title, const QString &text, int type, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::PromptDialog)
{
    ui->setupUi(this);
    setFixedSize(404, 123);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->label->setWordWrap(true);
    setWindowTitle(title);
    ui->label->setText(text);
    if (type == ErrorMessage)
        setIcon(kErrorIcon);
    ui->label->setStyleSheet(QStringLiteral("color: rgb(2, 124, 255)"));

    // The message keeps its size in pixels at the screen's DPI: 14 px at 96 DPI.
    QFont font(QStringLiteral("Microsoft YaHei"));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const int points = screen->availableGeometry().height() / 174;
        if (points > 0)
            font.setPointSize(points);
        font.setPixelSize(int(screen->logicalDotsPerInch() * kMessagePoints / 72));
    }
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    ui->label->setFont(font);
}

PromptDialog::~PromptDialog()
{
    delete ui;
}

void PromptDialog::setIcon(const QString &styleSheet)
{
    ui->pushButton->setStyleSheet(styleSheet);
}

void PromptDialog::setMessage(const QString &title, const QString &text, int type)
{
    setWindowTitle(title);
    ui->label->setText(text);

    QPushButton *ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    QPushButton *cancel = ui->buttonBox->button(QDialogButtonBox::Cancel);
    switch (type) {
    case ErrorMessage:
    case DeviceMessage:
        cancel->hide();
        ok->setText(okText());
        setIcon(type == ErrorMessage ? kErrorIcon : kDeviceIcon);
        break;
    case Question:
        cancel->show();
        cancel->setText(cancelText());
        ok->setText(okText());
        setIcon(kErrorIcon);
        break;
    default:
        break;
    }
}

void PromptDialog::retranslate()
{
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(cancelText());
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(okText());
}
