/*
 * Handles the music channel's input choice, output limit, exciter switch and key shift. A user
 * action writes the model global, updates the widgets and sends a setting command.
 * refreshFromModel fills the same widgets from the model with the refreshing flag up, which keeps
 * the slots it triggers from sending. The flat and sharp buttons also share two remembered keys,
 * so switching sides returns to the step used there before.
 */
#include "music.h"
#include "ui_music.h"

#include "commands.h"
#include "communicationthread.h"
#include "model.h"

#include <QDebug>
#include <QSignalBlocker>
#include <QSignalMapper>

namespace {
// The unshifted key sits in the middle: 0..4 are b5..b1 and 6..10 are #1..#5.
constexpr int kNormalKey = 5;
constexpr int kLowestKey = 0;
constexpr int kHighestKey = 10;

// Output limit levels 0..6 as the value box shows them.
const char *const kLimitTexts[] = {"OFF", "0.775V", "1V", "1.2V", "1.5V", "1.75V", "2V"};
// Follows the table, so a new level needs only its text here, besides the slider's range.
constexpr int kLimitCount = int(sizeof kLimitTexts / sizeof kLimitTexts[0]);

QStringList limitTexts()
{
    QStringList texts;
    for (const char *text : kLimitTexts)
        texts << QString::fromLatin1(text);
    return texts;
}
}

// The mapper has no parent, so the destructor deletes it.
Music::Music(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_Music)
    , inputMapper(new QSignalMapper)
{
    ui->setupUi(this);
    ui->widget_ONOFF->setText(QStringLiteral("OFF"), QStringLiteral("ON"));
    ui->widget_ONOFF->setTextColor(QColor(55, 55, 55), QColor(0, 151, 251));
    ui->widget_ONOFF->setButtonStyle(SwitchButton::ButtonStyle_CircleIn);

    inputs = ChoiceRow({ui->pushButton_input_1, ui->pushButton_input_2, ui->pushButton_input_3,
                        ui->pushButton_input_4, ui->pushButton_input_5, ui->pushButton_input_6,
                        ui->pushButton_input_7, ui->pushButton_input_8, ui->pushButton_input_9});
    inputs.bind(inputMapper);
    connect(inputMapper, &QSignalMapper::mappedInt, this, &Music::button_input_slot);
    connect(this, &Music::CommunicationWrite, CommunicationThread::instance(), &CommunicationThread::Write);
    connect(ui->widget_ONOFF, &SwitchButton::checkedChanged, this, &Music::OnOffCheckedChanged_slot);

    // Indexed by key, so the order must run from b5 at 0 to #5 at 10.
    keyLabels = QStringList{QStringLiteral("b5"), QStringLiteral("b4"), QStringLiteral("b3"), QStringLiteral("b2"),
                            QStringLiteral("b1"), QStringLiteral("<>"), QStringLiteral("#1"), QStringLiteral("#2"),
                            QStringLiteral("#3"), QStringLiteral("#4"), QStringLiteral("#5")};
    ui->lineEdit->setEnabled(false);
    // Gives the box the full set of texts it may have to show.
    ui->lineEdit->setWidestTexts(limitTexts());
}

Music::~Music()
{
    delete inputMapper;
    delete ui;
}

QPushButton *Music::inputButton(int index) const
{
    return inputs.button(index);
}

void Music::send(const Command &command)
{
    // The one gate for commands: while a refresh runs, nothing reaches the device, even from slots
    // that have no check of their own.
    if (!refreshing)
        emit CommunicationWrite(command.pattern, command.frame);
}

void Music::button_input_slot(int num)
{
    if (!inputs.contains(num))
        return;
    // Buttons count from 0, the model and the device from 1: button 2 is input 3.
    const int input = num + 1;
    if (input == g_musicInput)
        return;
    g_musicInput = input;
    inputs.showSelected(num);
    send(settingCommand(Group::System, Item::MusicInput, input));
}

void Music::showLimit(int limit)
{
    // A limit outside the table leaves the box empty instead of reading past the array.
    ui->lineEdit->setText(limit >= 0 && limit < kLimitCount ? QString::fromLatin1(kLimitTexts[limit]) : QString());
}

void Music::on_horizontalSlider_valueChanged(int value)
{
    // Stored even during a refresh, which is how a clamped limit gets back into the model.
    g_musicOutLimit = value;
    showLimit(value);
    if (refreshing)
        return;
    send(settingCommand(Group::Music, Item::MusicOutLimit, value));
    qDebug().noquote() << QStringLiteral("music_limit  %1").arg(value);
}

void Music::on_lineEdit_editingFinished()
{
    // The limit box only displays; it is disabled.
}

void Music::OnOffCheckedChanged_slot(bool checked)
{
    // May also run from setChecked during a refresh; the value is then stored, and send drops the
    // command.
    g_exciter = checked ? kOn : kOff;
    send(settingCommand(Group::Music, Item::MusicExciter, g_exciter));
}

QString Music::keyLabel(int key) const
{
    return key >= 0 && key < keyLabels.size() ? keyLabels.at(key) : QString();
}

void Music::selectKey(QPushButton *button, int key)
{
    // Marks only the new button. The caller has already taken the highlight off the one left
    // behind.
    g_musicKey = key;
    button->setStyleSheet(g_buttonStyleSelected);
    send(settingCommand(Group::System, Item::MusicKey, key));
}

// A press on the flat side after the sharp side returns to the flat step last left;
// repeated presses walk 4, 3, 2, 1, 0 and wrap to 4.
void Music::on_pushButton_Failing_Tone_clicked()
{
    if (refreshing)
        return;
    const int k = g_musicKey;
    // Coming from the sharp side, that key is remembered and the count restarts at the middle.
    // From key 3, a sharp press saves 3 and gives 6; the next flat press saves 6 and returns to 3.
    if (k > kNormalKey) {
        savedRaisingKey = k;
        g_musicKey = kNormalKey;
        ui->pushButton_Raising_Tone->setStyleSheet(g_buttonStyleNormal);
    } else if (k == kNormalKey) {
        ui->pushButton_Normal_Tone->setStyleSheet(g_buttonStyleNormal);
    }
    int key = g_musicKey - 1;
    // The remembered key is used once and then cleared, so the following presses step down
    // normally.
    if (savedFallingKey != -1) {
        key = savedFallingKey;
        savedFallingKey = -1;
    }
    // Also keeps a key that came from outside 0..10 off the device.
    if (key < kLowestKey || key >= kNormalKey)
        key = kNormalKey - 1;
    ui->pushButton_Failing_Tone->setText(keyLabel(key));
    selectKey(ui->pushButton_Failing_Tone, key);
}

void Music::on_pushButton_Raising_Tone_clicked()
{
    if (refreshing)
        return;
    const int k = g_musicKey;
    if (k < kNormalKey) {
        savedFallingKey = k;
        g_musicKey = kNormalKey;
        ui->pushButton_Failing_Tone->setStyleSheet(g_buttonStyleNormal);
    } else if (k == kNormalKey) {
        ui->pushButton_Normal_Tone->setStyleSheet(g_buttonStyleNormal);
    }
    // Mirrors the flat side: repeated presses walk 6 to 10, and the step to 11 wraps to 6.
    int key = g_musicKey + 1;
    if (savedRaisingKey != -1) {
        key = savedRaisingKey;
        savedRaisingKey = -1;
    }
    if (key > kHighestKey || key <= kNormalKey)
        key = kNormalKey + 1;
    ui->pushButton_Raising_Tone->setText(keyLabel(key));
    selectKey(ui->pushButton_Raising_Tone, key);
}

void Music::on_pushButton_Normal_Tone_clicked()
{
    if (refreshing)
        return;
    // Forgets both sides, so the next flat press gives 4 and the next sharp press 6, matching the
    // captions set below.
    savedFallingKey = -1;
    savedRaisingKey = -1;
    ui->pushButton_Raising_Tone->setText(QStringLiteral("#1"));
    ui->pushButton_Failing_Tone->setText(QStringLiteral("b1"));
    ui->pushButton_Raising_Tone->setStyleSheet(g_buttonStyleNormal);
    ui->pushButton_Failing_Tone->setStyleSheet(g_buttonStyleNormal);
    selectKey(ui->pushButton_Normal_Tone, kNormalKey);
}

void Music::refreshFromModel()
{
    refreshing = true;
    // Undoes the offset of button_input_slot.
    inputs.showSelected(g_musicInput - 1);

    // The slider clamps a limit outside 0..6; the model then holds what the page shows.
    {
        // setValue emits nothing when the value is unchanged, so the signal is blocked and the
        // slot called directly below. It then runs exactly once in either case.
        const QSignalBlocker blocker(ui->horizontalSlider);
        ui->horizontalSlider->setValue(g_musicOutLimit);
    }
    on_horizontalSlider_valueChanged(ui->horizontalSlider->value());

    ui->widget_ONOFF->setChecked(g_exciter != 0);
    ui->widget_ONOFF->ChangeBug();

    // A key from outside 0..10 has no caption; it is shown, and kept, at the nearest end.
    const int k = qBound(kLowestKey, g_musicKey, kHighestKey);
    g_musicKey = k;
    if (k < kNormalKey) {
        // The next flat press continues from here: key 3 saves 2. Key 0 saves -1, which means
        // none, and the press then wraps to 4.
        savedFallingKey = k - 1;
        ui->pushButton_Failing_Tone->setText(keyLabel(k));
    } else if (k > kNormalKey) {
        // Key 10 saves 11, which the range check of the next sharp press turns into 6.
        savedRaisingKey = k + 1;
        ui->pushButton_Raising_Tone->setText(keyLabel(k));
    }
    // A temporary row over the three key buttons, used just to move the highlight: 0 flat, 1
    // normal, 2 sharp.
    const ChoiceRow keyButtons({ui->pushButton_Failing_Tone, ui->pushButton_Normal_Tone, ui->pushButton_Raising_Tone});
    keyButtons.showSelected(k < kNormalKey ? 0 : k == kNormalKey ? 1 : 2);
    refreshing = false;
}

void Music::retranslate()
{
    ui->label_3->setText(QCoreApplication::translate("QLabel", "音乐变调："));
    ui->label_4->setText(QCoreApplication::translate("QLabel", "音乐输入："));
    // Of the nine input buttons, only these two have their caption set here.
    ui->pushButton_input_3->setText(QCoreApplication::translate("QLabel", "蓝牙"));
    ui->pushButton_input_8->setText(QCoreApplication::translate("QLabel", "光纤"));
}
