#include "mainview.h"
#include "ui_mainview.h"

#include "devicereply.h"
#include "maincontrol.h"
#include "mainform.h"
#include "promptdialog.h"

#include "commands.h"
#include "communicationthread.h"
#include "frames.h"
#include "model.h"
#include "trace.h"

#include <QTimer>

namespace {

constexpr int kFactoryResetSettleMs = 800;

QString labelText(const char *source)
{
    return QCoreApplication::translate("QLabel", source);
}

// Link status codes and what each leaves behind: flags, status display and prompt. A
// failure code ends whatever road was under way; a give-up in the middle of a connect or a
// disconnect also closes the link, so the next click starts afresh with a handshake. A new
// link ends in its own status and prompt, whatever a factory reset left pending before it.
struct CheckoutRow {
    int code;
    bool sendConnect;
    bool clearBusy;
    bool clearFactoryReset;
    bool showNotConnected;
    bool endsLinkChange;
    const char *title; // null: no prompt
    const char *text;
};
const CheckoutRow kCheckoutRows[] = {
    {CommunicationThread::SerialUp, true, false, true, false, false, nullptr, nullptr},
    {CommunicationThread::TcpUp, true, false, true, false, false, nullptr, nullptr},
    {CommunicationThread::SerialNoReply, false, true, true, false, true,
     QT_TRANSLATE_NOOP("QLabel", "设备没反应了！"),
     QT_TRANSLATE_NOOP("QLabel", "请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！")},
    {CommunicationThread::SerialFailed, false, true, true, true, false,
     QT_TRANSLATE_NOOP("QLabel", "连接设备失败！"),
     QT_TRANSLATE_NOOP("QLabel", "连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！")},
    {CommunicationThread::TcpFailed, false, true, true, false, false,
     QT_TRANSLATE_NOOP("QLabel", "连接设备失败！"),
     QT_TRANSLATE_NOOP("QLabel", "连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！")},
    {CommunicationThread::TcpNoReply, false, true, true, false, true,
     QT_TRANSLATE_NOOP("QLabel", "设备没反应了！"),
     QT_TRANSLATE_NOOP("QLabel", "请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！")},
    // The link is already closed; a factory reset it was waiting for cannot finish.
    {CommunicationThread::SerialLost, false, true, true, true, false,
     QT_TRANSLATE_NOOP("QLabel", "设备没反应了！"), QT_TRANSLATE_NOOP("QLabel", "USB接口已断开！")},
};

const char *const kTabTitles[kChannelCount] = {
    QT_TRANSLATE_NOOP("QLabel", "音乐"),
    QT_TRANSLATE_NOOP("QLabel", "麦克风"),
    QT_TRANSLATE_NOOP("QLabel", "效果"),
    QT_TRANSLATE_NOOP("QLabel", "中置输出"),
    QT_TRANSLATE_NOOP("QLabel", "超低音输出"),
};

} // namespace

MainView::MainView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MainView)
{
    ui->setupUi(this);
    buildChannelForms();
    g_currentChannel = ui->tabWidget->currentIndex();

    CommunicationThread *link = CommunicationThread::instance();
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), link, SLOT(Write(QByteArray,QByteArray)));
    connect(this, SIGNAL(CommunicationClose()), link, SLOT(Close()));
    connect(link, SIGNAL(ReadyRead(QByteArray,QByteArray)), this, SLOT(CommunicationData(QByteArray,QByteArray)));
    connect(link, SIGNAL(CommunicationCheckout(int)), this, SLOT(CommunicationCheckout(int)));
    connect(ui->widget_5, SIGNAL(windowChange(int)), this, SIGNAL(windowChange(int)));
    connect(ui->widget_5, SIGNAL(titlePull(QPoint)), this, SIGNAL(titlePull(QPoint)));

    promptDialog = new PromptDialog(labelText("错误提示"), labelText("错误文本"), PromptDialog::ErrorMessage, this);

    connect(ui->widget_MainControl, SIGNAL(refreshData()), this, SLOT(refreshData()));
    connect(ui->widget_MainControl, SIGNAL(ChangeLanguage(int)), this, SIGNAL(ChangeLanguage(int)));
    connect(ui->widget_MainControl, SIGNAL(disconnectRequested()), this, SLOT(disconnectRequested()));

    refreshPages();

    firstDataTimer = new QTimer(this);
    firstDataTimer->setObjectName(QStringLiteral("firstDataTimer"));
    firstDataTimer->setSingleShot(true);
    connect(firstDataTimer, SIGNAL(timeout()), this, SLOT(SendFirstData()));

    modeNamesChinese = QStringList{"K歌模式", "唱将模式", "大模式", "中模式", "专业模式", "魔音模式", "小模式", "会议模式"};
    modeNamesEnglish = QStringList{"MODE1", "MODE2", "BIG Hall", "MID HALL", "MODE3", "MODE4", "SMALL HALL", "CONFERENCE"};
}

MainView::~MainView()
{
    delete ui;
}

// Each channel's page is built inside its tab, which the form has already put into the tab
// widget: a page built in a tab of its own and moved in afterwards has every styled widget
// polished twice, once without the window's style sheets and once with them.
void MainView::buildChannelForms()
{
    QWidget *const tabs[kChannelCount] = {ui->tab_0, ui->tab_1, ui->tab_2, ui->tab_3, ui->tab_4};
    QVBoxLayout *const layouts[kChannelCount] = {ui->verticalLayout_0, ui->verticalLayout_1, ui->verticalLayout_2,
                                                 ui->verticalLayout_3, ui->verticalLayout_4};
    for (int channel = 0; channel < kChannelCount; ++channel) {
        channelForms[channel] = new MainForm(tabs[channel]);
        channelForms[channel]->setObjectName(QStringLiteral("widget_%1").arg(channel));
        layouts[channel]->addWidget(channelForms[channel]);
    }
}

MainForm *MainView::channelForm(int channel) const
{
    return channel >= 0 && channel < kChannelCount ? channelForms[channel] : nullptr;
}

void MainView::refreshPages()
{
    for (int channel = 0; channel < kChannelCount; ++channel)
        channelForm(channel)->refreshFromModel();
    ui->widget_MainControl->refreshFromModel();
}

void MainView::refreshData()
{
    refreshPages();
}

void MainView::retranslate()
{
    for (int channel = 0; channel < kChannelCount; ++channel)
        ui->tabWidget->setTabText(channel, labelText(kTabTitles[channel]));
    for (int channel = 0; channel < kChannelCount; ++channel)
        channelForm(channel)->retranslate();
    ui->widget_MainControl->retranslate();
    promptDialog->retranslate();
}

void MainView::on_tabWidget_currentChanged(int index)
{
    g_currentChannel = index;
}

void MainView::SendFirstData()
{
    const Command load = modeLoadCommand(g_mode);
    emit CommunicationWrite(load.pattern, load.frame);
}

void MainView::CommunicationCheckout(int num)
{
    for (const CheckoutRow &row : kCheckoutRows) {
        if (row.code != num)
            continue;
        const LinkChange underWay = linkChange;
        if (row.sendConnect) {
            linkChange = LinkChange::Connecting;
            const Command connectFrame = connectCommand();
            emit CommunicationWrite(connectFrame.pattern, connectFrame.frame);
        } else {
            linkChange = LinkChange::None;
        }
        if (row.clearBusy)
            g_busy = false;
        if (row.clearFactoryReset) {
            g_factoryResetPending = false;
            firstDataTimer->stop();
        }
        const bool closeLink = row.endsLinkChange && underWay != LinkChange::None;
        if (closeLink)
            emit CommunicationClose();
        if (row.showNotConnected || closeLink)
            showLinkStatus(LinkStatus::NotConnected);
        if (row.title)
            prompt(labelText(row.title), labelText(row.text), PromptDialog::ErrorMessage);
        return;
    }
}

void MainView::CommunicationData(QByteArray bytes, QByteArray frame)
{
    // The acknowledgements that do more than pace the link's queue; first match wins.
    constexpr int kAnyItem = -1;
    struct AckRow {
        int group;
        int item;
        void (MainView::*handle)(const QByteArray &, const QByteArray &);
    };
    static const AckRow kAcknowledgements[] = {
        {Group::Link, Item::LinkConnect, &MainView::connectAccepted},
        {Group::Link, Item::LinkDisconnect, &MainView::disconnectAccepted},
        {Group::Effect, Item::EffectMode, &MainView::effectModeRecalled},
        {Group::System, Item::FactoryReset, &MainView::factoryResetAccepted},
        {Group::ModeLoad, kAnyItem, &MainView::modeDataReceived},
        {0x12, kAnyItem, &MainView::saveAcknowledged},
    };

    const DeviceReply::Header header = DeviceReply::classify(bytes);
    switch (header.kind) {
    case DeviceReply::Kind::Acknowledgement:
        for (const AckRow &row : kAcknowledgements) {
            if (row.group == header.group && (row.item == kAnyItem || row.item == header.item)) {
                (this->*row.handle)(bytes, frame);
                return;
            }
        }
        break;
    case DeviceReply::Kind::Block:
        blockReceived(header.block, bytes);
        break;
    case DeviceReply::Kind::Ignored:
        break;
    }
}

void MainView::connectAccepted(const QByteArray &, const QByteArray &)
{
    requestBlock(1);
}

void MainView::disconnectRequested()
{
    linkChange = LinkChange::Disconnecting;
}

void MainView::disconnectAccepted(const QByteArray &, const QByteArray &)
{
    linkChange = LinkChange::None;
    g_busy = false;
    emit CommunicationClose();
    showLinkStatus(LinkStatus::Disconnected);
}

void MainView::effectModeRecalled(const QByteArray &reply, const QByteArray &frame)
{
    if (reply.size() < kEffectModeReplyLength)
        return; // half a reply: nothing to store, nothing recalled
    // The parameters are those of the mode the frame asked for, which the page may have
    // moved on from since; a reply handed in without its frame is taken for the current mode.
    DeviceReply::storeEffectModeParams(reply, frame.isEmpty() ? g_effectMode : effectModeOfFrame(frame));
    channelForm(EffectChannel)->refreshFromModel();
    prompt(labelText("调用完成！"), labelText("效果模式调用完成！"), PromptDialog::DeviceMessage);
}

void MainView::factoryResetAccepted(const QByteArray &, const QByteArray &)
{
    g_factoryResetPending = true;
    firstDataTimer->start(kFactoryResetSettleMs);
}

void MainView::modeDataReceived(const QByteArray &reply, const QByteArray &)
{
    g_busy = false;
    if (reply.size() < kModeDataReplyLength) {
        // Half a mode: the model keeps what it had, and the load (or the reset) is over.
        g_factoryResetPending = false;
        return;
    }
    DeviceReply::storeModeData(reply);
    // After a factory reset the system block follows; it ends the road with its prompt.
    if (g_factoryResetPending) {
        requestBlock(kBulkBlockCount);
        return;
    }
    refreshPages();
    switch (g_language) {
    case 0:
        prompt(QStringLiteral("调用完成！"), QStringLiteral("调用模式完成！"), PromptDialog::DeviceMessage);
        break;
    case 1:
        prompt(labelText("Load！"), QStringLiteral("Load User Mode complete!"), PromptDialog::DeviceMessage);
        break;
    default:
        promptAgain();
        break;
    }
}

void MainView::saveAcknowledged(const QByteArray &, const QByteArray &)
{
    prompt(labelText("保存完成！"), labelText(" 保存完成！"), PromptDialog::DeviceMessage);
}

void MainView::requestBlock(int block)
{
    const Command read = bulkReadCommand(block);
    emit CommunicationWrite(read.pattern, read.frame);
}

void MainView::blockReceived(int block, const QByteArray &reply)
{
    if (block < 1 || block > kBulkBlockCount)
        return;
    if (block == 1)
        AMP_TRACE() << QString::asprintf("get data :    %d", DeviceReply::byteAt(reply, 72));
    if (block == kBulkBlockCount) {
        systemBlockReceived(reply);
        return;
    }
    DeviceReply::storeParameterPart(reply, block); // block 4 carries nothing that is read
    requestBlock(block + 1);
}

void MainView::systemBlockReceived(const QByteArray &reply)
{
    DeviceReply::storeSystemBlock(reply);
    linkChange = LinkChange::None;
    refreshPages();
    g_busy = false;
    if (g_factoryResetPending) {
        g_factoryResetPending = false;
        prompt(QStringLiteral("恢复成功！"), QStringLiteral("成功恢复出厂设置！"), PromptDialog::DeviceMessage);
        return;
    }
    // Only the serial link shows its status here.
    if (CommunicationThread::instance()->linkType == CommunicationThread::SerialLink)
        showLinkStatus(LinkStatus::Online);
    prompt(labelText("连接完成！"), labelText("     设备连接完成！"), PromptDialog::DeviceMessage);
}

void MainView::showLinkStatus(LinkStatus status)
{
    static const QString kOff = QStringLiteral("border-image: url(:/Image/img/off.png);");
    static const QString kOrange = QStringLiteral("color: rgb(255,140,0);");
    MainControl *control = ui->widget_MainControl;
    switch (status) {
    case LinkStatus::Online:
        control->setLinkStatus(QStringLiteral("border-image: url(:/Image/img/on.png);"), labelText("已连接"),
                               QStringLiteral("color:#00EE00;"));
        break;
    case LinkStatus::Disconnected:
        control->setLinkStatus(kOff, labelText("设备已断开"), kOrange);
        break;
    case LinkStatus::NotConnected:
        control->setLinkStatus(kOff, labelText("设备未连接"), kOrange);
        break;
    }
}

void MainView::prompt(const QString &title, const QString &text, int type)
{
    promptDialog->setMessage(title, text, type);
    promptAgain();
}

// Prompts run a nested event loop, so a reply can ask for one while another is open; Qt
// refuses to run the same dialog twice, and the open one now shows the newer message.
void MainView::promptAgain()
{
    if (promptDialog->isVisible())
        return;
    promptDialog->setModal(true);
    promptDialog->exec();
}
