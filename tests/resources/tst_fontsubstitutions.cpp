/*
 * Installs the substitutions once and then asks Qt which fonts it really uses for the requested
 * families. The results depend on the fonts installed on the machine that runs the tests.
 */
#include "fontsubstitutions.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

// The Windows families that the forms ask for resolve to the Debian fonts standing in for them.
class TestFontSubstitutions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void resolves_data();
    void resolves();
    void chineseTextHasGlyphs();
    void secondCallAddsNothing();
};

void TestFontSubstitutions::initTestCase()
{
    // Has to come before the first lookup; Qt keeps the table for the whole process, so one call
    // serves all the tests.
    installFontSubstitutions();
}

void TestFontSubstitutions::resolves_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("expected");
    QTest::newRow("YaHei") << "Microsoft YaHei" << "WenQuanYi Micro Hei";
    QTest::newRow("Yahei") << "Microsoft Yahei" << "WenQuanYi Micro Hei";
    QTest::newRow("Chinese name") << "微软雅黑" << "WenQuanYi Micro Hei";
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    QTest::newRow("Norasi") << "Norasi" << "Norasi";
}

void TestFontSubstitutions::resolves()
{
    QFETCH(QString, family);
    QFETCH(QString, expected);
    QFont font(family);
    font.setPointSize(11);
    // QFontInfo reports the family in use, whereas QFont::family() would just repeat the request.
    QCOMPARE(QFontInfo(font).family(), expected);
}

void TestFontSubstitutions::chineseTextHasGlyphs()
{
    const QFontMetrics metrics(QFont(QStringLiteral("Microsoft YaHei"), 11));
    for (const QChar ch : QStringLiteral("设备未连接"))
        QVERIFY(metrics.inFont(ch));
}

void TestFontSubstitutions::secondCallAddsNothing()
{
    const QStringList before = QFont::substitutes(QStringLiteral("Microsoft YaHei"));
    // Qt keeps substitutes in lower case.
    QVERIFY(before.contains(QStringLiteral("WenQuanYi Micro Hei"), Qt::CaseInsensitive));
    installFontSubstitutions();
    // Comparing the whole list also catches a name that was added twice.
    QCOMPARE(QFont::substitutes(QStringLiteral("Microsoft YaHei")), before);
}

QTEST_MAIN(TestFontSubstitutions)
#include "tst_fontsubstitutions.moc"
