#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The forms built of rows of like widgets are written by one generator and committed. The
// generator runs here into a folder of its own, and every form it writes must be the
// committed one byte for byte: a hand edit of such a form, or a change of the generator
// that was not run, shows here.
class TestGeneratedForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void committedFormIsGenerated_data();
    void committedFormIsGenerated();
    void nothingElseIsGenerated();

private:
    QTemporaryDir folder;
};

namespace {

const char *const kGeneratedForms[] = {
    "centreout.ui", "effect.ui", "form1.ui", "microphone.ui", "mode_effect1.ui",
    "mode_effect2.ui", "music.ui", "subwooferout.ui", "testform.ui",
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where two texts part: the first line that differs, as both have it.
QString firstDifference(const QByteArray &committed, const QByteArray &generated)
{
    const QList<QByteArray> a = committed.split('\n');
    const QList<QByteArray> b = generated.split('\n');
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QByteArray left = a.value(i, "(end of file)");
        const QByteArray right = b.value(i, "(end of file)");
        if (left != right)
            return QStringLiteral("line %1: committed \"%2\", generated \"%3\"")
                .arg(i + 1)
                .arg(QString::fromUtf8(left.trimmed()), QString::fromUtf8(right.trimmed()));
    }
    return QStringLiteral("the same lines");
}

} // namespace

void TestGeneratedForms::initTestCase()
{
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    QProcess generator;
    generator.start(QStringLiteral(AMP_PYTHON3), {QStringLiteral(AMP_FORMS_GENERATOR), folder.path()});
    QVERIFY2(generator.waitForFinished(60000), qPrintable(generator.errorString()));
    QVERIFY2(generator.exitStatus() == QProcess::NormalExit && generator.exitCode() == 0,
             generator.readAllStandardError().constData());
}

void TestGeneratedForms::committedFormIsGenerated_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : kGeneratedForms)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestGeneratedForms::committedFormIsGenerated()
{
    QFETCH(QString, name);
    const QByteArray generated = readAll(QDir(folder.path()).filePath(name));
    QVERIFY2(!generated.isEmpty(), "the generator wrote no such form");
    const QByteArray committed = readAll(QDir(QStringLiteral(AMP_FORMS_DIR)).filePath(name));
    QVERIFY2(committed == generated,
             qPrintable(firstDifference(committed, generated)
                        + QStringLiteral("; change resources/generators/make_forms.py and run it")));
}

// A form the generator writes but this test does not know would go unchecked.
void TestGeneratedForms::nothingElseIsGenerated()
{
    QStringList expected;
    for (const char *name : kGeneratedForms)
        expected << QString::fromLatin1(name);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name), expected);
}

QTEST_GUILESS_MAIN(TestGeneratedForms)
#include "tst_generatedforms.moc"
