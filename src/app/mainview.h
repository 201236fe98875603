#pragma once

#include "model.h"

#include <QByteArray>
#include <QPoint>
#include <QStringList>
#include <QWidget>

namespace Ui {
class MainView;
}

class MainForm;
class PromptDialog;
class QTimer;

// The whole interface inside the main window: title bar, the control strip and the five
// channel tabs. It wires them to the link, turns the link's status codes and the device's
// replies into the model, the status display and prompts, and fans a refresh from the
// model and a re-translation out to every page.
class MainView : public QWidget
{
    Q_OBJECT

public:
    explicit MainView(QWidget *parent = nullptr);
    ~MainView() override;

    // Every channel tab, then the control strip, loads itself from the model.
    void refreshPages();
    // Tab titles, every page and the prompt dialog take the current language's texts.
    void retranslate();

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);
    void CommunicationClose();
    void windowChange(int way);
    void titlePull(QPoint pos);
    void ChangeLanguage(int num);

private slots:
    void SendFirstData();
    void on_tabWidget_currentChanged(int index);
    // A reply and the frame it answers (empty when not known).
    void CommunicationData(QByteArray bytes, QByteArray frame = QByteArray());
    void CommunicationCheckout(int num);
    void refreshData();
    void disconnectRequested();

private:
    enum class LinkStatus { Online, Disconnected, NotConnected };
    // A change of the link the device has yet to finish: the connect (until block 5 is
    // stored) or the disconnect (until it is acknowledged).
    enum class LinkChange { None, Connecting, Disconnecting };

    // What the device's acknowledgements lead to.
    void connectAccepted(const QByteArray &reply, const QByteArray &frame);
    void disconnectAccepted(const QByteArray &reply, const QByteArray &frame);
    void effectModeRecalled(const QByteArray &reply, const QByteArray &frame);
    void factoryResetAccepted(const QByteArray &reply, const QByteArray &frame);
    void modeDataReceived(const QByteArray &reply, const QByteArray &frame);
    void saveAcknowledged(const QByteArray &reply, const QByteArray &frame);

    void blockReceived(int block, const QByteArray &reply);
    void systemBlockReceived(const QByteArray &reply);
    void requestBlock(int block);

    void showLinkStatus(LinkStatus status);
    // Runs the view's prompt modally. One already open shows the newer message instead.
    void prompt(const QString &title, const QString &text, int type);
    void promptAgain();
    void buildChannelForms();
    MainForm *channelForm(int channel) const;

    Ui::MainView *ui;
    MainForm *channelForms[kChannelCount] = {};
    PromptDialog *promptDialog = nullptr;
    QStringList modeNamesChinese;
    QStringList modeNamesEnglish;
    QTimer *firstDataTimer = nullptr;
    LinkChange linkChange = LinkChange::None;
};
