#include "maincontrol.h"
#include "parameterfile.h"
#include "systemcontrol.h"

#include "controltestsupport.h"
#include "model.h"
#include "parameterblock.h"

#include "../parameterblocks.h"
#include "../threadlog.h"

#include <QFileDialog>
#include <QLocalServer>
#include <QProcess>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTemporaryDir>

#include <memory>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Goes to the file's folder and types its name into the dialog's name box, then presses
// Return, as a user would. (Qt adds the default suffix only when no dot is in what was
// typed, so a whole path typed through a folder such as /tmp/tmp.x7 would keep no suffix.)
ModalScript::Step chooseFile(const QString &path, QString *caption = nullptr, QStringList *filters = nullptr)
{
    return [=](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY2(dialog, qPrintable(QString("expected a file dialog, got %1").arg(modal->metaObject()->className())));
        QVERIFY(g_busy);
        if (caption)
            *caption = dialog->windowTitle();
        if (filters)
            *filters = dialog->nameFilters();
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(name);
        const QFileInfo file(path);
        dialog->setDirectory(file.absolutePath());
        name->setText(file.fileName());
        QTest::keyClick(name, Qt::Key_Return);
    };
}

ModalScript::Step cancelFileDialog()
{
    return [](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        dialog->reject();
    };
}

// Answers "replace the existing file?" with Yes.
ModalScript::Step confirmReplace()
{
    return [](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    };
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Files of this process may grow only to the given size while it lives: a write past it
// fails (EFBIG; SIGXFSZ, which would end the process, is ignored meanwhile).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        applied = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }
    bool isApplied() const { return applied; }

private:
    rlimit saved {};
    void (*oldHandler)(int) = SIG_DFL;
    bool applied = false;
};

// Moves many fields of the model off their defaults, all on the code grids.
void setDistinctModel()
{
    g_eqChannels[MusicChannel].gain[0] = 55;
    g_eqChannels[MusicChannel].q[3] = 2.5f;
    g_eqChannels[MusicChannel].freqHz[9] = 5000;
    g_eqChannels[MicrophoneChannel].gain[9] = -100;
    g_eqChannels[CentreChannel].freqHz[2] = 1000;
    g_eqChannels[SubwooferChannel].q[1] = 0.7f;
    g_eqChannels[EffectChannel].gain[2] = 30;
    g_musicOutLimit = 4;
    g_centreEffectIn = 0x47;
    g_subInvert = 255;
    g_micLowCut = 77;
    g_echoModeParams[5] = 19;
    g_reverbModeParams[9] = 90;
    g_echoHighPass = 300;
    g_reverbLowPass = 1400;
    g_effectMode = 4;
}

} // namespace

class TestParameterFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void saveWritesTheBlock();
    void saveAddsTheSuffix();
    void saveReplacesAnExistingFile();
    void saveThatCannotWriteSaysSo();
    void saveThatFailsMidWriteKeepsTheOldFile();
    void saveThatCannotReachTheDiskKeepsTheOldFile_data();
    void saveThatCannotReachTheDiskKeepsTheOldFile();
    void saveThenRecallRoundTrip();
    void savedModelsRecall_data();
    void savedModelsRecall();
    void saveOfAModelOutOfRangeIsRefused();
    void recallOfABadFileIsRefused_data();
    void recallOfABadFileIsRefused();
    void recallOfAVanishedFileSaysSo();
    void recallOfAReadOnlyFile();
    void recallOfWhatIsNotAFileIsRefused_data();
    void recallOfWhatIsNotAFileIsRefused();
    void cancelledDialogsDoNothing_data();
    void cancelledDialogsDoNothing();
    void notConnected_data();
    void notConnected();
    void ignoredWhileBusy_data();
    void ignoredWhileBusy();
    void fileFunctions();

private:
    // Recalls through the given answer to the file dialog, which the program cannot open:
    // the message names the file, and the model, the device and the pages stay as they were.
    void recallCannotOpen(const QString &name, const ModalScript::Step &choose);
    // Saves to, or recalls from, the file chosen in the dialog; records the prompts after it.
    void saveTo(const QString &name, QStringList *prompts) { chooseThroughButton(saveButton(), name, prompts); }
    void recallFrom(const QString &name, QStringList *prompts) { chooseThroughButton(recallButton(), name, prompts); }
    void chooseThroughButton(QPushButton *button, const QString &name, QStringList *prompts)
    {
        ModalScript script;
        script.then(chooseFile(name)).acknowledge(prompts);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(script.finished());
    }
    QPushButton *saveButton() const { return page->findChild<QPushButton *>("pushButton_save"); }
    QPushButton *recallButton() const { return page->findChild<QPushButton *>("pushButton_outDevice"); }
    QString path(const QString &name) const { return dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MainControl> page;
    std::unique_ptr<QSignalSpy> writes;
    std::unique_ptr<QSignalSpy> refreshes;
};

void TestParameterFiles::recallCannotOpen(const QString &name, const ModalScript::Step &choose)
{
    setDistinctModel();
    const QByteArray before = buildParameterBlock();
    QStringList prompts;
    ModalScript script;
    script.then(choose).acknowledge(&prompts);
    QTest::mouseClick(recallButton(), Qt::LeftButton);
    QVERIFY(script.finished());
    QCOMPARE(prompts, QStringList{"|文件无法打开，请检查文件！\n" + QDir::toNativeSeparators(name)});
    QCOMPARE(buildParameterBlock(), before);
    QCOMPARE(writes->count(), 0);
    QCOMPARE(refreshes->count(), 0);
    QVERIFY(!g_busy);
}

void TestParameterFiles::initTestCase()
{
    logOtherThreadsToStderr();
    initDataModel();
}

void TestParameterFiles::init()
{
    initDataModel();
    g_busy = false;
    g_parameterBlock.clear();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    CommunicationThread::instance()->connected = true;
    page = std::make_unique<MainControl>();
    detachFromLink(page.get());
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    writes = std::make_unique<QSignalSpy>(page.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    refreshes = std::make_unique<QSignalSpy>(page.get(), SIGNAL(refreshData()));
}

void TestParameterFiles::cleanup()
{
    writes.reset();
    refreshes.reset();
    page.reset();
    dir.reset();
    CommunicationThread::instance()->connected = false;
    g_busy = false;
}

void TestParameterFiles::cleanupTestCase()
{
    CommunicationThread::shutdown();
}

void TestParameterFiles::saveWritesTheBlock()
{
    setDistinctModel();
    QString caption;
    QStringList filters;
    QStringList prompts;
    ModalScript script;
    script.then(chooseFile(path("params.vl"), &caption, &filters)).acknowledge(&prompts);
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QVERIFY(script.finished());
    QCOMPARE(caption, QString("保存数据"));
    QCOMPARE(filters, QStringList{"Velin Files(*.vl)"});
    QCOMPARE(prompts, QStringList{"保存数据|数据保存完成"});
    QCOMPARE(readAll(path("params.vl")), buildParameterBlock());
    QCOMPARE(writes->count(), 0);
    QVERIFY(!g_busy);
}

// The recall dialog shows only *.vl files, so a name typed without a suffix gets one.
void TestParameterFiles::saveAddsTheSuffix()
{
    QStringList prompts;
    saveTo(path("named"), &prompts);
    QCOMPARE(prompts, QStringList{"保存数据|数据保存完成"});
    QCOMPARE(readAll(path("named.vl")), buildParameterBlock());
    QVERIFY(!QFile::exists(path("named")));
}

void TestParameterFiles::saveReplacesAnExistingFile()
{
    QVERIFY(writeBytes(path("old.vl"), QByteArray(500, 'x')));
    QStringList prompts;
    ModalScript script;
    script.then(chooseFile(path("old.vl"))).then(confirmReplace()).acknowledge(&prompts);
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QVERIFY(script.finished());
    QCOMPARE(prompts, QStringList{"保存数据|数据保存完成"});
    QCOMPARE(readAll(path("old.vl")), buildParameterBlock());
}

// /proc takes no new files: the save fails and must not be reported as done.
void TestParameterFiles::saveThatCannotWriteSaysSo()
{
    QStringList prompts;
    ModalScript script;
    script.then(chooseFile("/proc/params.vl")).acknowledge(&prompts);
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QVERIFY(script.finished());
    QCOMPARE(prompts.size(), 1);
    QVERIFY2(prompts.first().startsWith("|数据保存失败，请检查文件是否可写！\n"), qPrintable(prompts.first()));
    QVERIFY(!prompts.first().contains("数据保存完成"));
    QVERIFY(!g_busy);
}

// The disk fills up after the file was opened: the block stays in the write buffer, so
// write() succeeds and only the flush fails. The old file must survive byte for byte.
void TestParameterFiles::saveThatFailsMidWriteKeepsTheOldFile()
{
    const QByteArray old(500, 'x'); // larger than the limit: only new writes are held back
    QVERIFY(writeBytes(path("old.vl"), old));
    QStringList prompts;
    {
        ModalScript script;
        script.then(chooseFile(path("old.vl"))).then(confirmReplace()).acknowledge(&prompts);
        const FileSizeLimit limit(100);
        QVERIFY(limit.isApplied());
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        QVERIFY(script.finished());
    }
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first(), "|数据保存失败，请检查文件是否可写！\n" + QDir::toNativeSeparators(path("old.vl")));
    QCOMPARE(readAll(path("old.vl")), old);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.vl"});
    QVERIFY(!g_busy);
}

void TestParameterFiles::saveThatCannotReachTheDiskKeepsTheOldFile_data()
{
    QTest::addColumn<QByteArray>("calls"); // what fails
    QTest::newRow("sync") << QByteArray("sync");
    QTest::newRow("close") << QByteArray("close");
}

// The block is written, but syncing or closing the file fails (EIO): the save failed, and
// the old file must survive byte for byte. The disk is made to fail by a library that
// this test preloads into a run of itself.
void TestParameterFiles::saveThatCannotReachTheDiskKeepsTheOldFile()
{
    QFETCH(QByteArray, calls);
    const char kLoaded[] = "AMP_FAULTY_FILES_LOADED";
    if (!qEnvironmentVariableIsSet(kLoaded)) {
#ifdef AMP_FAULTY_FILES_PATH
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kLoaded, "1");
        env.insert("LD_PRELOAD", AMP_FAULTY_FILES_PATH);
        // Under AddressSanitizer its runtime would have to be loaded first.
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        const QString run = QStringLiteral("%1:%2").arg(QTest::currentTestFunction(), QTest::currentDataTag());
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-silent"), run});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
        return;
#else
        QSKIP("the faulty-disk library is not built");
#endif
    }
    const QByteArray old(500, 'x');
    QVERIFY(writeBytes(path("old.vl"), old));
    const QByteArray folder = QFile::encodeName(QDir(dir->path()).canonicalPath());
    const auto healDisk = [] { qunsetenv("AMP_FAULTY_FOLDER"); };
    QStringList prompts;
    ModalScript script;
    script.then(chooseFile(path("old.vl"))).then([&](QWidget *modal) {
        qputenv("AMP_FAULTY_CALLS", calls);
        qputenv("AMP_FAULTY_FOLDER", folder); // from the last question before the save
        confirmReplace()(modal);
    }).then([&](QWidget *modal) {
        healDisk();
        prompts << titleAndText(modal);
        ModalScript::pressOk(modal);
    });
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    healDisk();
    QVERIFY(script.finished());
    QCOMPARE(prompts, QStringList{"|数据保存失败，请检查文件是否可写！\n" + QDir::toNativeSeparators(path("old.vl"))});
    QCOMPARE(readAll(path("old.vl")), old);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.vl"});
    QVERIFY(!g_busy);
}

void TestParameterFiles::saveThenRecallRoundTrip()
{
    setDistinctModel();
    const QByteArray saved = buildParameterBlock();
    QStringList prompts;
    saveTo(path("round.vl"), &prompts);
    initDataModel(); // everything back to the defaults
    g_musicOutLimit = 0;
    g_centreEffectIn = 0;
    g_subInvert = 0;
    g_echoModeParams[5] = 0;
    g_reverbModeParams[9] = 0;
    QVERIFY(buildParameterBlock() != saved);

    // The order of what the recall does: write, refresh, then the prompt.
    QStringList order;
    connect(page.get(), &MainControl::CommunicationWrite, this, [&] { order << "write"; });
    connect(page.get(), &MainControl::refreshData, this, [&] { order << "refresh"; });
    QString caption;
    QStringList filters;
    ModalScript script;
    script.then(chooseFile(path("round.vl"), &caption, &filters)).then([&](QWidget *modal) {
        order << "prompt";
        prompts << titleAndText(modal);
        QVERIFY(g_busy);
        ModalScript::pressOk(modal);
    });
    QTest::mouseClick(recallButton(), Qt::LeftButton);
    QVERIFY(script.finished());

    QCOMPARE(caption, QString("打开数据"));
    QCOMPARE(filters, QStringList{"Velin Files(*.vl)"});
    QCOMPARE(prompts.last(), QString("从电脑调用|参数导入完成！"));
    QCOMPARE(order, (QStringList{"write", "refresh", "prompt"}));
    QCOMPARE(buildParameterBlock(), saved);
    QCOMPARE(g_parameterBlock, saved);
    QCOMPARE(g_echoModeParams[5], 19);
    QCOMPARE(g_effectMode, 4);
    QCOMPARE(g_eqChannels[MicrophoneChannel].gain[9], -100.0f);

    QCOMPARE(writes->count(), 1);
    QCOMPARE(spyPattern(*writes, 0), hex("358213d5"));
    const QByteArray frame = spyFrame(*writes, 0);
    QCOMPARE(frame.size(), 221);
    QCOMPARE(frame.left(8), hex("a56733313130 d5 13"));
    QCOMPARE(frame.mid(8), saved);
    QVERIFY(!g_busy);
}

void TestParameterFiles::savedModelsRecall_data()
{
    QTest::addColumn<QByteArray>("model"); // loaded into the model; empty: the defaults
    QTest::newRow("defaults") << QByteArray();
    QTest::newRow("lowest") << lowestParameterBlock();
    QTest::newRow("highest") << highestParameterBlock();
    for (quint32 seed = 1; seed <= 5; ++seed)
        QTest::newRow(qPrintable(QString("random %1").arg(seed))) << randomValidParameterBlock(seed);
}

// What Save writes, Recall takes back whole.
void TestParameterFiles::savedModelsRecall()
{
    QFETCH(QByteArray, model);
    if (!model.isEmpty())
        parseParameterBlock(model);
    const QByteArray saved = buildParameterBlock();
    QStringList prompts;
    saveTo(path("saved.vl"), &prompts);
    QCOMPARE(readAll(path("saved.vl")), saved);
    parseParameterBlock(randomValidParameterBlock(99)); // something else in the model
    recallFrom(path("saved.vl"), &prompts);
    QCOMPARE(prompts, (QStringList{"保存数据|数据保存完成", "从电脑调用|参数导入完成！"}));
    QCOMPARE(buildParameterBlock().toHex(), saved.toHex());
    QCOMPARE(writes->count(), 1);
    QCOMPARE(spyFrame(*writes, 0).mid(8), saved);
}

// A value no page can hold (the device may report one) is not saved into a file that
// Recall would refuse; the file already there is kept.
void TestParameterFiles::saveOfAModelOutOfRangeIsRefused()
{
    QVERIFY(writeBytes(path("old.vl"), "old"));
    const QScopedValueRollback<int> mode(g_effectMode, 2);
    QStringList prompts;
    ModalScript script;
    script.then(chooseFile(path("old.vl"))).then(confirmReplace()).acknowledge(&prompts);
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QVERIFY(script.finished());
    QCOMPARE(prompts, QStringList{"|数据保存中，出现未知错误!"});
    QCOMPARE(readAll(path("old.vl")), QByteArray("old"));
    QVERIFY(!g_busy);
}

void TestParameterFiles::recallOfABadFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("212 bytes") << QByteArray(212, '\x11');
    QTest::newRow("214 bytes") << QByteArray(214, '\x11');
    QTest::newRow("100000 bytes") << QByteArray(100000, '\x11');

    // A valid block with one field just outside its range.
    const struct {
        const char *name;
        int offset;
        QByteArray bytes;
    } outside[] = {
        {"gain +12.1 dB", 0, "\xF1"},
        {"Q 0.2", 10, "\x02"},
        {"Q 15.1", 107, "\x97"},
        {"frequency 20010 Hz", 20, "\x0B\x28"},
        {"output limit 7", 40, "\x07"},
        {"volume 81", 54, "\x51"},
        {"EFF IN C 255", 56, "\xFF"},
        {"invert 1", 85, "\x01"},
        {"microphone low cut 202 Hz", 128, "\x9C"},
        {"H_Curve 4", 129, "\x04"},
        {"Echo-A Rep 16", 142, "\x10"},
        {"REV 1 Time 6.1 s", 156, "\x3D"},
        {"echo high pass 1004 Hz", 162, QByteArray::fromHex("01d9")},
        {"reverb low pass 18.01 kHz", 168, QByteArray::fromHex("0579")},
        {"effect mode 11", 170, "\x0B"},
    };
    for (const auto &row : outside) {
        const QByteArray block = randomValidParameterBlock(3);
        QTest::newRow(row.name) << block.left(row.offset) + row.bytes + block.mid(row.offset + row.bytes.size());
    }
    for (quint32 seed = 1; seed <= 5; ++seed)
        QTest::newRow(qPrintable(QString("noise %1").arg(seed))) << randomBytes(seed);
}

// Refused, with the model, the pages and the device left as they were.
void TestParameterFiles::recallOfABadFileIsRefused()
{
    QFETCH(QByteArray, contents);
    QVERIFY(writeBytes(path("bad.vl"), contents));
    setDistinctModel();
    const QByteArray before = buildParameterBlock();
    g_parameterBlock = QByteArray(213, '\x22');

    QStringList prompts;
    recallFrom(path("bad.vl"), &prompts);
    QCOMPARE(prompts, QStringList{"|数据错误，请核对数据!"});
    QCOMPARE(buildParameterBlock(), before);
    QVERIFY(g_parameterBlock.isEmpty());
    QCOMPARE(writes->count(), 0);
    QCOMPARE(refreshes->count(), 0);
    QVERIFY(!g_busy);
}

// The file goes away between choosing it and reading it: a clear message, model untouched.
void TestParameterFiles::recallOfAVanishedFileSaysSo()
{
    const QString name = path("gone.vl");
    QVERIFY(writeBytes(name, buildParameterBlock()));
    recallCannotOpen(name, [&](QWidget *modal) {
        connect(qobject_cast<QFileDialog *>(modal), &QFileDialog::fileSelected, this,
                [&] { QFile::remove(name); });
        chooseFile(name)(modal);
    });
}

// A write-protected parameter file is still a good one.
void TestParameterFiles::recallOfAReadOnlyFile()
{
    setDistinctModel();
    const QByteArray wanted = buildParameterBlock();
    initDataModel();
    const QString name = path("locked.vl");
    QVERIFY(writeBytes(name, wanted));
    QVERIFY(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    QStringList prompts;
    recallFrom(name, &prompts);
    QCOMPARE(prompts, QStringList{"从电脑调用|参数导入完成！"});
    QCOMPARE(buildParameterBlock(), wanted);
    QCOMPARE(writes->count(), 1);
}

void TestParameterFiles::recallOfWhatIsNotAFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("device") << "device";
    QTest::newRow("socket") << "socket";
}

// Opening a FIFO would wait for a writer for good, on the GUI thread: such a name is
// refused at once, before it is opened. (The file dialog itself steps into a directory;
// fileFunctions covers that one.)
void TestParameterFiles::recallOfWhatIsNotAFileIsRefused()
{
    QFETCH(QString, kind);
    QString name = path("odd.vl");
    QLocalServer server;
    if (kind == "fifo")
        QCOMPARE(mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    else if (kind == "device")
        name = "/dev/null";
    else
        QVERIFY(server.listen(name));
    recallCannotOpen(name, chooseFile(name));
}

void TestParameterFiles::cancelledDialogsDoNothing_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("save") << true;
    QTest::newRow("recall") << false;
}

void TestParameterFiles::cancelledDialogsDoNothing()
{
    QFETCH(bool, save);
    const QByteArray before = buildParameterBlock();
    ModalScript script;
    script.then(cancelFileDialog());
    QTest::mouseClick(save ? saveButton() : recallButton(), Qt::LeftButton);
    QVERIFY(script.finished());
    QCOMPARE(writes->count(), 0);
    QCOMPARE(refreshes->count(), 0);
    QCOMPARE(buildParameterBlock(), before);
    QVERIFY(QDir(dir->path()).isEmpty());
    QVERIFY(!g_busy);
}

void TestParameterFiles::notConnected_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("title");
    QTest::newRow("save") << true << "存储到电脑";
    QTest::newRow("recall") << false << "从电脑调用";
}

void TestParameterFiles::notConnected()
{
    QFETCH(bool, save);
    QFETCH(QString, title);
    CommunicationThread::instance()->connected = false;
    QStringList prompts;
    ModalScript script;
    script.then([&](QWidget *modal) {
        QVERIFY(!qobject_cast<QFileDialog *>(modal));
        QVERIFY(g_busy);
        prompts << titleAndText(modal);
        ModalScript::pressOk(modal);
    });
    QTest::mouseClick(save ? saveButton() : recallButton(), Qt::LeftButton);
    QVERIFY(script.finished());
    QCOMPARE(prompts, QStringList{title + "|此功能在联机状态下才可使用！"});
    QCOMPARE(writes->count(), 0);
    QVERIFY(!g_busy);
}

void TestParameterFiles::ignoredWhileBusy_data()
{
    cancelledDialogsDoNothing_data();
}

void TestParameterFiles::ignoredWhileBusy()
{
    QFETCH(bool, save);
    g_busy = true; // a connect, disconnect or mode load is pending
    int dialogs = 0;
    ModalScript script;
    script.then([&](QWidget *modal) {
        ++dialogs;
        modal->close();
    });
    QTest::mouseClick(save ? saveButton() : recallButton(), Qt::LeftButton);
    QCOMPARE(dialogs, 0);
    QVERIFY(g_busy);
    QCOMPARE(writes->count(), 0);
}

void TestParameterFiles::fileFunctions()
{
    QByteArray block;
    QCOMPARE(readParameterFile(path("missing.vl"), &block), ParameterFileStatus::CannotOpen);
    QCOMPARE(readParameterFile(dir->path(), &block), ParameterFileStatus::CannotOpen);
    QVERIFY(block.isEmpty());

    // A block of the wrong size is never written, and the file there is kept.
    QVERIFY(writeBytes(path("keep.vl"), "keep"));
    QCOMPARE(writeParameterFile(path("keep.vl"), QByteArray(212, 'a')), ParameterFileStatus::BadBlock);
    QCOMPARE(readAll(path("keep.vl")), QByteArray("keep"));
    QCOMPARE(writeParameterFile(path("no/such/dir/x.vl"), buildParameterBlock()), ParameterFileStatus::CannotOpen);

    QCOMPARE(writeParameterFile(path("ok.vl"), buildParameterBlock()), ParameterFileStatus::Ok);
    QCOMPARE(readParameterFile(path("ok.vl"), &block), ParameterFileStatus::Ok);
    QCOMPARE(block, buildParameterBlock());
}

QTEST_MAIN(TestParameterFiles)
#include "tst_parameterfiles.moc"
