#include "maincontrol.h"
#include "ui_maincontrol.h"

#include "commands.h"
#include "communicationthread.h"
#include "mapperbinder.h"
#include "mylineedit.h"
#include "model.h"
#include "parameterblock.h"
#include "parameterfile.h"
#include "promptdialog.h"
#include "savetodevicesdialog.h"
#include "systemcontrol.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIntValidator>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalMapper>

namespace {

QString labelText(const char *source)
{
    return QCoreApplication::translate("QLabel", source);
}

QString glyph(char16_t code)
{
    return QString(QChar(code));
}

const QString kLinkOffStyle = QStringLiteral("border-image: url(:/Image/img/off.png);");
const QString kStatusWaitStyle = QStringLiteral("color: rgb(255,140,0);");

// One master volume row: the model volume, the maximum it may not pass, and its command.
struct MasterVolume {
    int *volume;
    int *maximum;
    int group;
    int item;
    const char *caption; // context "MainControl"
};

const MasterVolume kMasterVolumes[MainControl::kVolumeRows] = {
    {&g_musicVolume, &g_musicMaxVolume, Group::Music, Item::MusicVolume, QT_TRANSLATE_NOOP("MainControl", "音乐")},
    {&g_micVolume, &g_micMaxVolume, Group::Microphone, Item::MicVolume, QT_TRANSLATE_NOOP("MainControl", "话筒")},
    {&g_effectVolume, &g_effectMaxVolume, Group::Effect, Item::EffectVolume, QT_TRANSLATE_NOOP("MainControl", "效果")},
};

// The mode buttons' captions as the language sets them (context "QLabel").
const char *const kModeCaptions[MainControl::kModeCount] = {
    QT_TRANSLATE_NOOP("QLabel", "K歌"), QT_TRANSLATE_NOOP("QLabel", "唱将"),
    QT_TRANSLATE_NOOP("QLabel", "大"), QT_TRANSLATE_NOOP("QLabel", "中"),
    QT_TRANSLATE_NOOP("QLabel", "专业"), QT_TRANSLATE_NOOP("QLabel", "魔音"),
    QT_TRANSLATE_NOOP("QLabel", "小"), QT_TRANSLATE_NOOP("QLabel", "会议"),
};

bool isVolumeRow(int row)
{
    return row >= 0 && row < MainControl::kVolumeRows;
}

int pixelSize(int points)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return int(dpi * points / 72);
}

QFont yaHei(int pixels)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

MainControl::MainControl(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MainControl)
{
    ui->setupUi(this);
    // The button's layout runs again after style changes and would stretch the picture.
    ui->pushButton_conn->installEventFilter(this);

    systemControl = new SystemControl;
    systemControl->setModal(true);
    connect(systemControl, &SystemControl::ChangeLanguage, this, &MainControl::ChangeLanguage);
    connect(systemControl, &SystemControl::Max_VOL_Change, this, &MainControl::Max_VOL_Change);

    saveToDevicesDialog = new SaveToDevicesDialog(&deviceSlot, this);
    setFontSize();

    modeMapper = new QSignalMapper(this);
    muteMapper = new QSignalMapper(this);
    sliderMapper = new QSignalMapper(this);
    editMapper = new QSignalMapper(this);
    for (int mode = 1; mode <= kModeCount; ++mode)
        g_mapperBinder.mapClicked(modeButton(mode), modeMapper, mode);
    connect(modeMapper, &QSignalMapper::mappedInt, this, &MainControl::button_mode_slot);

    CommunicationThread *link = CommunicationThread::instance();
    connect(this, &MainControl::CommunicationWrite, link, &CommunicationThread::Write);
    connect(this, &MainControl::CommunicationStart, link, &CommunicationThread::init);

    auto *validator = new QIntValidator(0, 80, this);
    for (int row = 0; row < kVolumeRows; ++row) {
        g_mapperBinder.mapClicked(muteButton(row), muteMapper, row);
        g_mapperBinder.mapValueChanged(volumeSlider(row), sliderMapper, row);
        g_mapperBinder.mapEditingFinished(volumeEdit(row), editMapper, row);
        volumeEdit(row)->setValidator(validator);
    }
    connect(muteMapper, &QSignalMapper::mappedInt, this, &MainControl::button_volume_slot);
    connect(sliderMapper, &QSignalMapper::mappedInt, this, &MainControl::Slider_slot);
    connect(editMapper, &QSignalMapper::mappedInt, this, &MainControl::Edit_slot);

    promptDialog = new PromptDialog(labelText("错误提示"), labelText("错误文本"), PromptDialog::ErrorMessage, this);

    // The owner connects only after construction, so this reaches no one yet.
    emit ChangeLanguage(g_language);
}

MainControl::~MainControl()
{
    // The children go after this object's own part: a box that loses its focus then must
    // not reach a slot of it.
    for (QSignalMapper *mapper : {modeMapper, muteMapper, sliderMapper, editMapper})
        mapper->disconnect(this);
    delete systemControl; // a top-level dialog without parent, owned by this page
    delete ui;
}

QPushButton *MainControl::modeButton(int mode) const
{
    QPushButton *const buttons[kModeCount] = {ui->mode_1, ui->mode_2, ui->mode_3, ui->mode_4,
                                              ui->mode_5, ui->mode_6, ui->mode_7, ui->mode_8};
    return mode >= 1 && mode <= kModeCount ? buttons[mode - 1] : nullptr;
}

QPushButton *MainControl::muteButton(int row) const
{
    QPushButton *const buttons[kVolumeRows] = {ui->pushButton_4, ui->pushButton_5, ui->pushButton_6};
    return isVolumeRow(row) ? buttons[row] : nullptr;
}

QSlider *MainControl::volumeSlider(int row) const
{
    QSlider *const sliders[kVolumeRows] = {ui->verticalSlider_1, ui->verticalSlider_2, ui->verticalSlider_3};
    return isVolumeRow(row) ? sliders[row] : nullptr;
}

MyLineEdit *MainControl::volumeEdit(int row) const
{
    MyLineEdit *const edits[kVolumeRows] = {ui->lineEdit_1, ui->lineEdit_2, ui->lineEdit_3};
    return isVolumeRow(row) ? edits[row] : nullptr;
}

void MainControl::setLinkStatus(const QString &buttonStyle, const QString &text, const QString &textStyle)
{
    ui->pushButton_conn->setStyleSheet(buttonStyle);
    ui->label_conn->setText(text);
    ui->label_conn->setStyleSheet(textStyle);
    squareConnectButton();
}

void MainControl::squareConnectButton()
{
    const QRect r = ui->pushButton_conn->geometry();
    const int side = qMin(r.width(), r.height());
    QPoint at = r.topLeft();
    if (r.width() >= r.height())
        at.rx() += (r.width() - r.height()) / 2;
    else
        at.ry() += (r.height() - r.width()) / 2;
    ui->pushButton_conn->setGeometry(QRect(at, QSize(side, side)));
}

bool MainControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->pushButton_conn && event->type() == QEvent::Resize) {
        const QSize size = ui->pushButton_conn->size();
        if (size.width() != size.height())
            squareConnectButton();
    }
    return QWidget::eventFilter(watched, event);
}

void MainControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    squareConnectButton();
}

void MainControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    squareConnectButton();
}

void MainControl::prompt(const QString &title, const QString &text, int type)
{
    promptDialog->setMessage(title, text, type);
    promptDialog->setModal(true);
    promptDialog->exec();
}

void MainControl::on_pushButton_conn_clicked()
{
    CommunicationThread *link = CommunicationThread::instance();
    const int type = link->linkType;
    if (type != CommunicationThread::NoLink && type != CommunicationThread::SerialLink)
        return;
    if (g_busy)
        return;
    g_busy = true; // cleared by the reply handling: disconnect acknowledged, block 5, or a link failure

    if (link->connected) {
        const Command c = disconnectCommand();
        emit CommunicationWrite(c.pattern, c.frame);
        emit disconnectRequested();
        return;
    }
    setLinkStatus(kLinkOffStyle, labelText("请稍后......"), kStatusWaitStyle);
    emit CommunicationStart(CommunicationThread::SerialLink);
}

void MainControl::highlightMode()
{
    for (int mode = 1; mode <= kModeCount; ++mode)
        modeButton(mode)->setStyleSheet(g_buttonStyleNormal);
    if (QPushButton *selected = modeButton(g_mode))
        selected->setStyleSheet(g_buttonStyleSelected);
}

void MainControl::button_mode_slot(int num)
{
    if (!modeButton(num) || g_busy || num == g_mode)
        return;
    g_mode = num;
    highlightMode();
    if (refreshing)
        return;
    // Busy only for a load that can be answered; the mode data reply clears it. While the
    // link is down the frame is dropped and nothing would ever clear it.
    if (CommunicationThread::instance()->connected)
        g_busy = true;
    const Command c = modeLoadCommand(num);
    emit CommunicationWrite(c.pattern, c.frame);
}

void MainControl::showMuteGlyph(int row, int volume)
{
    muteButton(row)->setFont(g_iconFont);
    muteButton(row)->setText(glyph(volume != 0 ? kIconVolume : kIconMuted));
}

void MainControl::sendVolume(int row, int volume)
{
    const MasterVolume &v = kMasterVolumes[row];
    const Command c = settingCommand(v.group, v.item, float(volume));
    emit CommunicationWrite(c.pattern, c.frame);
}

void MainControl::button_volume_slot(int num)
{
    if (!isVolumeRow(num))
        return;
    const MasterVolume &row = kMasterVolumes[num];
    {
        QScopedValueRollback<bool> movingSlider(applying, true);
        if (savedVolume[num] != 0) {
            // The maximum may have been lowered while muted; the restored volume keeps to it.
            *row.volume = qMin(savedVolume[num], *row.maximum);
            savedVolume[num] = 0;
        } else {
            savedVolume[num] = *row.volume;
            *row.volume = 0;
        }
        showMuteGlyph(num, *row.volume);
        volumeEdit(num)->setText(QString::number(*row.volume));
        volumeSlider(num)->setValue(*row.volume);
    }
    if (!refreshing)
        sendVolume(num, *row.volume);
}

void MainControl::Slider_slot(int num)
{
    if (applying || !isVolumeRow(num))
        return;
    const MasterVolume &row = kMasterVolumes[num];
    QSlider *slider = volumeSlider(num);
    const int v = slider->value();
    if (v > *row.maximum) {
        // Snaps back to the stored volume; the move re-enters here and sends that volume
        // again if it lies within the maximum.
        slider->setValue(*row.volume);
        return;
    }
    showMuteGlyph(num, v);
    *row.volume = v;
    volumeEdit(num)->setText(QString::number(v));
    savedVolume[num] = 0;
    if (!refreshing && !maxChanging)
        sendVolume(num, v);
}

void MainControl::Edit_slot(int num)
{
    if (!isVolumeRow(num))
        return;
    // The box reports editingFinished again whenever it loses the focus; only a new entry
    // acts, so an entry already handled (or refused) is not sent twice.
    MyLineEdit *box = volumeEdit(num);
    if (!takeNewEntry(box))
        return;
    const MasterVolume &row = kMasterVolumes[num];
    int v = 0;
    if (!readBoxInt(box, box->text(), &v) || v > *row.maximum) {
        volumeEdit(num)->setText(QString::number(*row.volume));
        return;
    }
    showMuteGlyph(num, v);
    {
        QScopedValueRollback<bool> movingSlider(applying, true);
        *row.volume = v;
        volumeEdit(num)->setText(QString::number(v));
        volumeSlider(num)->setValue(v);
        savedVolume[num] = 0;
    }
    if (!refreshing)
        sendVolume(num, v);
}

// A lowered maximum pulls the volume down with it; the device lowers its own volume, so
// nothing is sent.
void MainControl::Max_VOL_Change(int num)
{
    if (!isVolumeRow(num))
        return;
    const MasterVolume &row = kMasterVolumes[num];
    if (*row.maximum >= *row.volume)
        return;
    QScopedValueRollback<bool> quiet(maxChanging, true);
    volumeSlider(num)->setValue(*row.maximum);
    if (*row.volume > *row.maximum) { // the slider already stood there, so its slot did not run
        showMuteGlyph(num, *row.maximum);
        *row.volume = *row.maximum;
        volumeEdit(num)->setText(QString::number(*row.volume));
        savedVolume[num] = 0;
    }
}

void MainControl::on_pushButton_ChEn_clicked()
{
    if (refreshing)
        return;
    if (g_language != 0) {
        g_language = 0;
        ui->pushButton_ChEn->setText(QStringLiteral("English"));
    } else {
        g_language = 1;
        ui->pushButton_ChEn->setText(QStringLiteral("中文"));
    }
    emit ChangeLanguage(g_language);
}

void MainControl::on_pushButton_systemSet_clicked()
{
    systemControl->exec();
}

void MainControl::setFontSize()
{
    const int p10 = pixelSize(10);
    g_iconFont.setPixelSize(p10);
    const struct {
        QPushButton *button;
        char16_t icon;
        const char *text;
    } fileButtons[] = {
        {ui->pushButton_save, kIconSave, QT_TRANSLATE_NOOP("QLabel", " 上传数据到电脑")},
        {ui->pushButton_outDevice, kIconRecall, QT_TRANSLATE_NOOP("QLabel", " 导出数据到设备")},
        {ui->pushButton_systemSet, kIconSettings, QT_TRANSLATE_NOOP("QLabel", " 系统设置")},
    };
    for (const auto &b : fileButtons) {
        b.button->setFont(g_iconFont);
        b.button->setText(glyph(b.icon) + labelText(b.text));
    }
    ui->label_conn->setFont(yaHei(pixelSize(12)));
    for (QWidget *w : {static_cast<QWidget *>(ui->pushButton_ChEn), static_cast<QWidget *>(ui->label_1),
                       static_cast<QWidget *>(ui->label_2), static_cast<QWidget *>(ui->label_3)})
        w->setFont(yaHei(p10));
}

void MainControl::refreshFromModel()
{
    systemControl->refreshFromModel();
    {
        QScopedValueRollback<bool> loading(refreshing, true);
        for (int row = 0; row < kVolumeRows; ++row) {
            volumeSlider(row)->setValue(*kMasterVolumes[row].volume);
            // The box shows the model even when the slider refused it or did not move.
            volumeEdit(row)->setText(QString::number(*kMasterVolumes[row].volume));
        }
    }
    for (int row = 0; row < kVolumeRows; ++row)
        showMuteGlyph(row, *kMasterVolumes[row].volume);
    highlightMode();
}

void MainControl::retranslate()
{
    ui->pushButton_ChEn->setText(g_language == 0 ? QStringLiteral("English") : QStringLiteral("中文"));
    ui->label_conn->setText(CommunicationThread::instance()->connected ? labelText("已连接") : labelText("设备未连接"));
    QLabel *const captions[kVolumeRows] = {ui->label_1, ui->label_2, ui->label_3};
    for (int row = 0; row < kVolumeRows; ++row)
        captions[row]->setText(tr(kMasterVolumes[row].caption));
    ui->groupBox->setTitle(labelText("模式加载"));

    QFont modeFont(QStringLiteral("Microsoft YaHei"), 8, QFont::Normal);
    for (int mode = 1; mode <= kModeCount; ++mode) {
        modeButton(mode)->setFont(modeFont);
        modeButton(mode)->setText(labelText(kModeCaptions[mode - 1]));
    }
    ui->pushButton_save->setText(glyph(kIconSave) + labelText(" 上传数据到电脑"));
    ui->pushButton_outDevice->setText(glyph(kIconRecall) + labelText(" 导出数据到设备"));
    ui->pushButton_systemSet->setText(glyph(kIconSettings) + labelText(" 系统设置"));
    systemControl->retranslate();
}

// Save To PC: the whole model as one parameter block in a file; nothing goes to the device.
void MainControl::on_pushButton_save_clicked()
{
    if (g_busy)
        return;
    QScopedValueRollback<bool> busy(g_busy, true); // held only while the dialogs are open
    if (!CommunicationThread::instance()->connected) {
        prompt(labelText("存储到电脑"), labelText("此功能在联机状态下才可使用！"), PromptDialog::ErrorMessage);
        return;
    }
    // A name typed without a suffix gets ".vl", as the platform's own dialog does elsewhere;
    // otherwise the recall dialog's filter would hide the file just saved.
    QFileDialog dialog(this, labelText("保存数据"), QStringLiteral("data"), tr("Velin Files(*.vl)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("vl"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString name = dialog.selectedFiles().constFirst();
    if (name.isEmpty())
        return;

    switch (writeParameterFile(name, buildParameterBlock())) {
    case ParameterFileStatus::Ok:
        prompt(labelText("保存数据"), labelText("数据保存完成"), PromptDialog::DeviceMessage);
        break;
    case ParameterFileStatus::BadBlock:
        QMessageBox::information(this, QString(), labelText("数据保存中，出现未知错误!"));
        break;
    case ParameterFileStatus::CannotOpen:
    case ParameterFileStatus::WriteFailed:
        QMessageBox::information(this, QString(), labelText("数据保存失败，请检查文件是否可写！")
                                                      + QLatin1Char('\n') + QDir::toNativeSeparators(name));
        break;
    }
}

// Recall From PC: a parameter file into the model, then in one bulk write to the device.
void MainControl::on_pushButton_outDevice_clicked()
{
    if (g_busy)
        return;
    QScopedValueRollback<bool> busy(g_busy, true); // held only while the dialogs are open
    if (!CommunicationThread::instance()->connected) {
        prompt(labelText("从电脑调用"), labelText("此功能在联机状态下才可使用！"), PromptDialog::ErrorMessage);
        return;
    }
    const QString name = QFileDialog::getOpenFileName(this, labelText("打开数据"), QString(),
                                                      tr("Velin Files(*.vl)"));
    if (name.isEmpty())
        return;

    QByteArray block;
    const ParameterFileStatus status = readParameterFile(name, &block);
    if (status != ParameterFileStatus::Ok) {
        // The model and the device stay as they were.
        g_parameterBlock.clear();
        QMessageBox::information(this, QString(),
                                 status == ParameterFileStatus::CannotOpen
                                     ? labelText("文件无法打开，请检查文件！") + QLatin1Char('\n')
                                           + QDir::toNativeSeparators(name)
                                     : labelText("数据错误，请核对数据!"));
        return;
    }
    g_parameterBlock = block;
    parseParameterBlock(g_parameterBlock);
    const Command c = bulkWriteCommand();
    emit CommunicationWrite(c.pattern, c.frame);
    emit refreshData(); // the pages show the recalled values before the device answers
    prompt(labelText("从电脑调用"), labelText("参数导入完成！"), PromptDialog::DeviceMessage);
}
