#include "systemcontrol.h"
#include "ui_systemcontrol.h"

#include "commands.h"
#include "communicationthread.h"
#include "mapperbinder.h"
#include "mylineedit.h"
#include "model.h"
#include "promptdialog.h"

#include <QGuiApplication>
#include <QIntValidator>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QSignalMapper>

namespace {

QString labelText(const char *source)
{
    return QCoreApplication::translate("QLabel", source);
}

// One volume row: the model value it edits, its item in the system group, and the row of
// the same channel on the other side (maximum <-> power-on).
struct VolumeRow {
    int *value;
    int item;
    int partner;
    const char *caption;
};

const VolumeRow kVolumeRows[SystemControl::kRows] = {
    {&g_musicMaxVolume, Item::MusicMaxVolume, 3, "音乐最大音量："},
    {&g_micMaxVolume, Item::MicMaxVolume, 4, "话筒最大音量："},
    {&g_effectMaxVolume, Item::EffectMaxVolume, 5, "效果最大音量："},
    {&g_musicPowerOnVolume, Item::MusicPowerOnVolume, 0, "音乐开机音量："},
    {&g_micPowerOnVolume, Item::MicPowerOnVolume, 1, "话筒开机音量："},
    {&g_effectPowerOnVolume, Item::EffectPowerOnVolume, 2, "效果开机音量："},
};

bool isRow(int row)
{
    return row >= 0 && row < SystemControl::kRows;
}

bool isMaximumRow(int row)
{
    return row < 3;
}

int pixelSize(int points)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return int(dpi * points / 72);
}

QFont yaHei(int pixels, int weight)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setWeight(weight);
    font.setItalic(false);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

SystemControl::SystemControl(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SystemControl)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(labelText("系统设置"));
    promptDialog = new PromptDialog(labelText("错误提示"), labelText("错误文本"), PromptDialog::ErrorMessage, this);

    const struct {
        SwitchButton *button;
        void (SystemControl::*slot)(bool);
    } switches[] = {
        {ui->widget_mute, &SystemControl::MuteOnOffCheckedChanged_slot},
        {ui->widget_lock, &SystemControl::LockOnOffCheckedChanged_slot},
    };
    for (const auto &s : switches) {
        s.button->setText(QStringLiteral("OFF"), QStringLiteral("ON"));
        s.button->setTextColor(QColor(55, 55, 55), QColor(0, 151, 251));
        s.button->setButtonStyle(SwitchButton::ButtonStyle_CircleIn);
        connect(s.button, &SwitchButton::checkedChanged, this, s.slot);
    }

    sliderMapper = new QSignalMapper(this);
    editMapper = new QSignalMapper(this);
    auto *validator = new QIntValidator(0, 80, this);
    for (int row = 0; row < kRows; ++row) {
        g_mapperBinder.mapEditingFinished(valueEdit(row), editMapper, row);
        valueEdit(row)->setValidator(validator);
        g_mapperBinder.mapValueChanged(valueSlider(row), sliderMapper, row);
    }
    connect(editMapper, &QSignalMapper::mappedInt, this, &SystemControl::Edit_slot);
    connect(sliderMapper, &QSignalMapper::mappedInt, this, &SystemControl::Slider_slot);

    connect(this, &SystemControl::CommunicationWrite, CommunicationThread::instance(), &CommunicationThread::Write);
    setFontSize();
}

SystemControl::~SystemControl()
{
    // The children go after this object's own part: a box that loses its focus then must
    // not reach a slot of it.
    for (QSignalMapper *mapper : {sliderMapper, editMapper})
        mapper->disconnect(this);
    delete ui;
}

MyLineEdit *SystemControl::valueEdit(int row) const
{
    MyLineEdit *const edits[kRows] = {ui->lineEdit_1, ui->lineEdit_2, ui->lineEdit_3,
                                      ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6};
    return isRow(row) ? edits[row] : nullptr;
}

HSlider *SystemControl::valueSlider(int row) const
{
    HSlider *const sliders[kRows] = {ui->horizontalSlider_1, ui->horizontalSlider_2, ui->horizontalSlider_3,
                                     ui->horizontalSlider_4, ui->horizontalSlider_5, ui->horizontalSlider_6};
    return isRow(row) ? sliders[row] : nullptr;
}

void SystemControl::sendSetting(int item, int value)
{
    const Command c = settingCommand(Group::System, item, float(value));
    emit CommunicationWrite(c.pattern, c.frame);
}

void SystemControl::sendRow(int row)
{
    sendSetting(kVolumeRows[row].item, *kVolumeRows[row].value);
}

// A typed maximum below the channel's power-on volume, or a power-on volume above its
// maximum, is refused, as is text that is no number: the box shows the stored value again.
void SystemControl::Edit_slot(int num)
{
    if (!isRow(num))
        return;
    // The box reports editingFinished again whenever it loses the focus; only a new entry
    // acts, so an entry already handled (or refused) is not sent twice.
    MyLineEdit *box = valueEdit(num);
    if (!takeNewEntry(box))
        return;
    QScopedValueRollback<bool> busyWithSlider(applying, true);
    const VolumeRow &row = kVolumeRows[num];
    int v = 0;
    const bool read = readBoxInt(box, box->text(), &v);
    // The partner's stored value, not its box: the box may hold an edit never finished.
    const int partner = *kVolumeRows[row.partner].value;
    if (!read || (isMaximumRow(num) ? v < partner : v > partner)) {
        valueEdit(num)->setText(QString::number(*row.value));
        return;
    }
    *row.value = v;
    valueEdit(num)->setText(QString::number(v));
    valueSlider(num)->setValue(v);
    if (refreshing)
        return;
    sendRow(num);
    if (isMaximumRow(num))
        emit Max_VOL_Change(num);
}

void SystemControl::Slider_slot(int num)
{
    if (applying || !isRow(num))
        return;
    const VolumeRow &row = kVolumeRows[num];
    QSlider *slider = valueSlider(num);
    QSlider *partner = valueSlider(row.partner);

    if (isMaximumRow(num)) {
        const int v = slider->value();
        *row.value = v;
        if (partner->value() >= v && !maxDragging) {
            // The power-on volume follows the maximum down; the device lowers it itself,
            // so only the maximum is sent.
            QScopedValueRollback<bool> pulling(maxDragging, true);
            partner->setValue(v);
        }
        valueEdit(num)->setText(QString::number(*row.value));
        if (refreshing)
            return;
        sendRow(num);
        emit Max_VOL_Change(num);
        return;
    }

    if (powerOnDragging)
        return;
    const int v = slider->value();
    const int maximum = partner->value();
    if (v < maximum || maxDragging) {
        *row.value = v;
    } else {
        QScopedValueRollback<bool> puttingBack(powerOnDragging, true);
        *row.value = maximum;
        slider->setValue(maximum);
    }
    valueEdit(num)->setText(QString::number(*row.value));
    if (!refreshing && !maxDragging)
        sendRow(num);
}

void SystemControl::MuteOnOffCheckedChanged_slot(bool checked)
{
    g_mute = checked ? kOn : kOff;
    if (!refreshing)
        sendSetting(Item::Mute, g_mute);
}

// The lock is inverted on the wire: locked is 0, unlocked 255.
void SystemControl::LockOnOffCheckedChanged_slot(bool checked)
{
    g_panelLock = checked ? kPanelLocked : kPanelUnlocked;
    if (!refreshing)
        sendSetting(Item::PanelLock, g_panelLock);
}

void SystemControl::on_pushButton_reset_clicked()
{
    if (refreshing)
        return;
    promptDialog->setMessage(labelText("恢复出厂设置！"), labelText("是否恢复出厂设置？"), PromptDialog::Question);
    promptDialog->setModal(true);
    if (promptDialog->exec() != QDialog::Accepted)
        return;
    const Command c = factoryResetCommand();
    emit CommunicationWrite(c.pattern, c.frame);
}

// Shows the model as it stands. The rows are loaded without their coupling, so a maximum
// loaded before its power-on volume cannot overwrite the stored power-on volume.
void SystemControl::refreshFromModel()
{
    QScopedValueRollback<bool> loading(refreshing, true);
    for (int row = 0; row < kRows; ++row) {
        const QSignalBlocker quiet(valueSlider(row));
        valueSlider(row)->setValue(*kVolumeRows[row].value);
        valueEdit(row)->setText(QString::number(*kVolumeRows[row].value));
    }
    ui->widget_mute->setChecked(g_mute != 0);
    ui->widget_mute->ChangeBug();
    ui->widget_lock->setChecked(g_panelLock != kPanelUnlocked);
    ui->widget_lock->ChangeBug();
}

void SystemControl::setFontSize()
{
    const QFont caption = yaHei(pixelSize(10), QFont::Normal);
    for (QLabel *label : {ui->label_8, ui->label_7, ui->label_6, ui->label_5, ui->label_4, ui->label,
                          ui->label_2, ui->label_3, ui->label_13})
        label->setFont(caption);
    for (int row = 0; row < kRows; ++row)
        valueEdit(row)->setFont(yaHei(pixelSize(9), QFont::Normal));
    ui->label_2->setFont(yaHei(pixelSize(12), QFont::Normal));
    const QFont switchFont = yaHei(pixelSize(10), QFont::Bold);
    ui->widget_mute->setFontSize(switchFont);
    ui->widget_lock->setFontSize(switchFont);
}

void SystemControl::retranslate()
{
    setWindowTitle(labelText("系统设置"));
    QLabel *const captions[kRows] = {ui->label_8, ui->label_7, ui->label_6, ui->label_5, ui->label_4, ui->label};
    for (int row = 0; row < kRows; ++row)
        captions[row]->setText(labelText(kVolumeRows[row].caption));
    ui->label_2->setText(labelText("音量管理"));
    ui->label_3->setText(labelText("静音："));
    ui->label_13->setText(labelText("面板锁："));
    ui->pushButton_reset->setText(labelText("恢复出厂设置"));
}
