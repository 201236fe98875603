/*
 * Checks the compiled-in icon font from three sides: its raw glyph outlines, its drawing through
 * the font database, and the font that initDataModel sets up. Qt Test runs initTestCase first,
 * which reads the resource into fontData; the functions after it take the bytes from there and
 * leave them unchanged. The functions that register the font themselves take it out again at their
 * end, so that no registration carries over from one of them to the next.
 */
#include "model.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QtTest>

// The compiled-in icon font: registered under its own family, it draws a real icon at each
// of the five code points the pages use, and initDataModel makes g_iconFont of it.
class TestIconFont : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hasItsOwnFamily();
    void drawsEveryIcon_data();
    void drawsEveryIcon();
    void iconsAreDistinct();
    void holdsOnlyTheMovedIcons_data();
    void holdsOnlyTheMovedIcons();
    void initDataModelLoadsIt();

private:
    // Filled once by initTestCase. If that fails, Qt Test skips the other functions, so they can
    // count on bytes being here.
    QByteArray fontData;
};

namespace {

const QString kFamily = QStringLiteral("AmpIcons");
const char16_t kIcons[] = {kIconVolume, kIconMuted, kIconSave, kIconRecall, kIconSettings};

} // namespace

void TestIconFont::initTestCase()
{
    QFile file(QStringLiteral(":/form/form/iconfont.ttf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    fontData = file.readAll();
    QVERIFY(!fontData.isEmpty());
}

void TestIconFont::hasItsOwnFamily()
{
    const int id = QFontDatabase::addApplicationFontFromData(fontData);
    QVERIFY(id != -1);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{kFamily});
    QVERIFY(QFontDatabase::removeApplicationFont(id));
}

void TestIconFont::drawsEveryIcon_data()
{
    QTest::addColumn<int>("codePoint");
    QTest::newRow("volume") << int(kIconVolume);
    QTest::newRow("muted") << int(kIconMuted);
    QTest::newRow("save") << int(kIconSave);
    QTest::newRow("recall") << int(kIconRecall);
    QTest::newRow("settings") << int(kIconSettings);
}

void TestIconFont::drawsEveryIcon()
{
    QFETCH(int, codePoint);
    const QChar ch(codePoint);

    const QRawFont raw(fontData, 48);
    QVERIFY(raw.isValid());
    QVERIFY(raw.supportsCharacter(ch));
    const QVector<quint32> glyphs = raw.glyphIndexesForString(QString(ch));
    QCOMPARE(glyphs.size(), 1);
    QVERIFY(glyphs.first() != 0); // not the missing-glyph box
    // A real outline that fills a good part of the em square.
    const QRectF box = raw.pathForGlyph(glyphs.first()).boundingRect();
    // The raw font is 48 pixels to the em, so both sides of the outline must pass half of that.
    QVERIFY2(box.width() > 24 && box.height() > 24,
             qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));

    // Through the font database, as the pages draw it.
    const int id = QFontDatabase::addApplicationFontFromData(fontData);
    QVERIFY(id != -1);
    QFont font(kFamily);
    font.setPixelSize(32);
    // QFont takes another family without complaint when the asked one is missing; QFontInfo tells
    // which one was really matched.
    QCOMPARE(QFontInfo(font).family(), kFamily);
    QVERIFY(QFontMetrics(font).inFont(ch));
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read back.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignCenter, QString(ch));
    }
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    // Antialiased edges count as ink from half dark on. At least 145 of the 2304 pixels must be
    // dark, so a stray dot or a blank image fails.
    QVERIFY2(ink > 48 * 48 / 16, qPrintable(QString::number(ink)));
    QVERIFY(QFontDatabase::removeApplicationFont(id));
}

void TestIconFont::iconsAreDistinct()
{
    const QRawFont raw(fontData, 48);
    QSet<quint32> seen;
    for (char16_t code : kIcons)
        seen.insert(raw.glyphIndexesForString(QString(QChar(code))).value(0));
    // A missing glyph gives 0, so two missing icons, or two code points with one glyph, leave
    // fewer than five entries.
    QCOMPARE(seen.size(), 5);
}

void TestIconFont::holdsOnlyTheMovedIcons_data()
{
    QTest::addColumn<int>("codePoint");
    QTest::newRow("letter A") << int('A');
    QTest::newRow("volume_up at its Material place") << 0xE050;
    QTest::newRow("settings at its Material place") << 0xE8B8;
}

void TestIconFont::holdsOnlyTheMovedIcons()
{
    QFETCH(int, codePoint);
    const QRawFont raw(fontData, 48);
    // The font must not claim code points outside its own set, or it could draw text meant for
    // another font.
    QVERIFY(!raw.supportsCharacter(QChar(codePoint)));
}

void TestIconFont::initDataModelLoadsIt()
{
    initDataModel();
    QCOMPARE(g_iconFont.family(), kFamily);
    QCOMPARE(g_iconFont.pointSize(), 10);
    QCOMPARE(QFontInfo(g_iconFont).family(), kFamily);
    for (char16_t code : kIcons)
        QVERIFY(QFontMetrics(g_iconFont).inFont(QChar(code)));
}

QTEST_MAIN(TestIconFont)
#include "tst_iconfont.moc"
