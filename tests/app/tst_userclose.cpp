// The program itself, started and ended as a user does: its window closed with the title
// bar's button and the quit question confirmed (by the userclose input plugin), so that it
// returns from main and the sanitizer run sees what main and the exit leave behind.

#include "ampsim.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
#if defined(AMP_CONTROLLER_PATH) && defined(AMP_USER_PLUGINS)
const QString kProgram = QStringLiteral(AMP_CONTROLLER_PATH);
const QString kPlugins = QStringLiteral(AMP_USER_PLUGINS);
#else
const QString kProgram;
const QString kPlugins;
#endif
}

class TestUserClose : public QObject
{
    Q_OBJECT

private slots:
    void programEndsWhenTheUserClosesIt_data()
    {
        QTest::addColumn<bool>("connectFirst");
        QTest::newRow("no amplifier") << false;
        QTest::newRow("connected to the simulated amplifier") << true;
    }

    void programEndsWhenTheUserClosesIt()
    {
        QFETCH(bool, connectFirst);
        if (kProgram.isEmpty())
            QSKIP("the program or the plugin is not built");
        QTemporaryDir dir; // its folder, runtime folder and temp folder
        QVERIFY(dir.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_PLUGIN_PATH", kPlugins);
        env.insert("QT_QPA_GENERIC_PLUGINS", connectFirst ? "userclose:connect" : "userclose");
        env.insert("XDG_RUNTIME_DIR", dir.path());
        env.insert("TMPDIR", dir.path());
        std::unique_ptr<AmpSim> sim;
        if (connectFirst) {
            sim = std::make_unique<AmpSim>();
            QVERIFY2(sim->openPty(), qPrintable(sim->errorString()));
            env.insert("AMP_SERIAL_PORTS", sim->portPath());
        } else {
            env.insert("AMP_SERIAL_PORTS", dir.filePath("no-device"));
        }

        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(dir.path());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(kProgram, QStringList());
        QVERIFY(program.waitForStarted());
        // The simulated amplifier answers from this event loop: wait by spinning it.
        const bool ended = QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 60000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        const QByteArray said = program.readAll();
        QStringList actions; // what the user did, as the plugin tells it
        for (const QByteArray &line : said.split('\n')) {
            if (line.startsWith("user: "))
                actions << QString::fromUtf8(line.mid(6));
        }
        QVERIFY2(ended, qPrintable(actions.join(" / ")));
        // A leak found at the exit makes the exit code non-zero.
        const int report = said.indexOf("ERROR: ");
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 (report >= 0 ? said.mid(report, 3000) : said.right(3000)).constData());
        QStringList expected {"close", "answered \"你确定要退出系统？\""};
        if (connectFirst)
            expected = QStringList {"connect", "answered \"设备连接完成！\""} + expected;
        QCOMPARE(actions, expected);
    }
};

QTEST_MAIN(TestUserClose)
#include "tst_userclose.moc"
