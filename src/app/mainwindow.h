#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <QPoint>

namespace Ui {
class MainWindow;
}

class CommunicationThread;
class MainView;
class MicrophoneEQDialog;
class MusicEQDialog;
class QStackedLayout;
class QTranslator;

// The program's one top-level window: frameless, the main view as its content. It carries
// out the title bar's window actions, swaps the translation when the control page asks for
// another language, and asks before the program closes.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The application's translator, installed by main; LanguageChange loads into it.
    void setTranslator(QTranslator *translator) { this->translator = translator; }
    void retranslate();
    // Qt's own texts (the file dialogs, the standard buttons) follow the language: Qt's
    // Chinese catalogue is installed for 0 and removed for 1. LanguageChange calls it too.
    void setQtTextsLanguage(int language);

    // The language index stored in the settings file: 1 when it holds 1, else 0.
    static int storedLanguage();
    // The compiled-in translation of a language index; empty for an unknown index.
    static QString translationFile(int language);

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

public slots:
    void windowChange(int way);
    void titlePull(QPoint pos);
    void LanguageChange(int num);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void disconnectBeforeClosing(CommunicationThread *link);

    Ui::MainWindow *ui;
    QStackedLayout *layout = nullptr;
    MainView *view = nullptr;
    QTranslator *translator = nullptr;
    QTranslator *qtTranslator = nullptr; // Qt's Chinese catalogue, loaded when first needed
    // Kept for the device's EQ editors to come; nothing shows them.
    MusicEQDialog *musicEqDialog = nullptr;
    MicrophoneEQDialog *microphoneEqDialog = nullptr;
};
