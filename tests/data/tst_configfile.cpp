/*
 * Checks that single values in an ini file are read and written, and that failures show in the
 * returned bool. Each test works in its own temporary directory, so none depends on another or on
 * the user's real settings. Reads hand the value back through a reference, which is preset to
 * "stale" where the test must prove that it was cleared.
 */
#include "configfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

class TestConfigFile : public QObject
{
    Q_OBJECT

private slots:
    // A file that does not exist, even in a missing directory, is a successful read of an empty
    // value, not an error.
    void missingFileReadsEmpty()
    {
        QTemporaryDir dir;
        QString value = QStringLiteral("stale");
        QVERIFY(readConfigValue(dir.filePath(QStringLiteral("nope/user.ini")), kLanguageKey, value));
        QVERIFY(value.isEmpty());
    }

    void writeThenRead()
    {
        QTemporaryDir dir;
        // The translations directory does not exist yet, so the write has to create it before the
        // file.
        const QString path = dir.filePath(QStringLiteral("translations/user.ini"));
        QVERIFY(writeConfigValue(path, kLanguageKey, QStringLiteral("1")));
        QString value;
        QVERIFY(readConfigValue(path, kLanguageKey, value));
        QCOMPARE(value, QStringLiteral("1"));
        // Reads the raw text too, since a round trip alone would also pass with another group or
        // key name on disk.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains("[config]"));
        QVERIFY(text.contains("language=1"));
    }

    void otherKeysAreKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("user.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The key to change sits between foreign entries: one in another group and one beside it
        // in [config].
        f.write("[other]\nkeep=yes\n[config]\nlanguage=0\nvolume=3\n");
        f.close();
        QVERIFY(writeConfigValue(path, kLanguageKey, QStringLiteral("1")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains("keep=yes"));
        QVERIFY(text.contains("volume=3"));
        QVERIFY(text.contains("language=1"));
    }

    // Unlike a missing file, an empty key or path is a failure for both calls. The output is still
    // cleared, and the refused writes leave no file behind.
    void emptyKeyOrPath()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("user.ini"));
        QVERIFY(!writeConfigValue(path, QString(), QStringLiteral("1")));
        QVERIFY(!writeConfigValue(QString(), kLanguageKey, QStringLiteral("1")));
        QVERIFY(!QFile::exists(path));
        QString value = QStringLiteral("stale");
        QVERIFY(!readConfigValue(path, QString(), value));
        QVERIFY(value.isEmpty());
        value = QStringLiteral("stale");
        QVERIFY(!readConfigValue(QString(), kLanguageKey, value));
        QVERIFY(value.isEmpty());
    }

    void garbageFileReadsEmpty()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("user.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        static const char garbage[] = "\x00\xff\xfe[[[config\n=\n\x01\x02language";
        // The data begins with a zero byte, so the length comes from sizeof, less the closing
        // zero; a string length would be 0.
        f.write(garbage, sizeof garbage - 1);
        f.close();
        QString value = QStringLiteral("stale");
        QVERIFY(readConfigValue(path, kLanguageKey, value));
        bool ok = false;
        value.toInt(&ok);
        // Some text may be salvaged from the garbage, but it must not convert to a number.
        QVERIFY(value.isEmpty() || !ok);
    }

    void failedWriteIsReported()
    {
        // Permission bits do not stop root, so the write would succeed and the test would fail for
        // no reason.
        if (geteuid() == 0)
            QSKIP("root can write into a read-only directory");
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(!writeConfigValue(dir.filePath(QStringLiteral("user.ini")), kLanguageKey, QStringLiteral("1")));
        // Gives the write permission back before the temporary directory is removed.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void failedWriteIntoAFileIsReported()
    {
        // A path below a regular file can never be written, even by root.
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("translations"));
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(!writeConfigValue(blocker + QStringLiteral("/user.ini"), kLanguageKey, QStringLiteral("1")));
    }
};

QTEST_APPLESS_MAIN(TestConfigFile)
#include "tst_configfile.moc"
