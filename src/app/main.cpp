#include "mainwindow.h"
#include "qsingleapplication.h"

#include "communicationthread.h"
#include "fontsubstitutions.h"
#include "model.h"

#include <QTranslator>

int main(int argc, char *argv[])
{
    QSingleApplication app(argc, argv);
    if (app.isRunning())
        return 0;
    installFontSubstitutions();
    CommunicationThread::instance();

    // Built with the forms' own texts; installing the translator re-translates it.
    MainWindow window;
    g_language = MainWindow::storedLanguage();
    auto *translator = new QTranslator(&app);
    const QString file = MainWindow::translationFile(g_language);
    if (!file.isEmpty())
        translator->load(file);
    QCoreApplication::installTranslator(translator);
    window.setQtTextsLanguage(g_language);
    window.setWindowTitle(QStringLiteral("Tolvane ZR Series Audio Effect Controller"));
    window.setTranslator(translator);
    window.show();
    const int result = app.exec();
    // Stop the link's thread while the window's objects still exist.
    CommunicationThread::shutdown();
    return result;
}
