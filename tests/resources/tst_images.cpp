/*
 * Loads the compiled-in pictures and judges them by their pixels. Most checks get a picture
 * through load(), which brings it to one pixel format, and count or compare pixels with the small
 * predicates beside it; the logo is read through QImageReader and QIcon instead, because it holds
 * several sizes in one file. The test functions share no state, so they can run alone or in a
 * different order.
 */
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSet>
#include <QtTest>

// The compiled-in images: each loads from its resource path, has a sensible size and is
// really drawn (not an empty or solid canvas).
class TestImages : public QObject
{
    Q_OBJECT

private slots:
    void loads_data();
    void loads();
    void titleButtonsAreWhiteOnTransparent_data();
    void titleButtonsAreWhiteOnTransparent();
    void connectStatesDiffer();
    void sliderHandleStatesDiffer();
    void logoHoldsEverySize();
    void logoAsWindowIcon();
};

namespace {

// Converting to ARGB32 lets pictures stored in different formats be compared pixel by pixel. A
// name that doesn't load gives a null image, which stays null through the conversion, so callers
// test isNull().
QImage load(const QString &name)
{
    QImage image(QStringLiteral(":/Image/img/") + name);
    return image.convertToFormat(QImage::Format_ARGB32);
}

int countPixels(const QImage &image, bool (*test)(QRgb))
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

bool isOpaque(QRgb p) { return qAlpha(p) > 128; }
// Green must lead both other channels by more than 80, which leaves out greys and pale tints:
// 40,200,60 counts, 150,200,150 does not.
bool isGreen(QRgb p) { return qAlpha(p) > 128 && qGreen(p) > qRed(p) + 80 && qGreen(p) > qBlue(p) + 80; }

} // namespace

void TestImages::loads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");

    // The limits are inclusive and apply to width and height separately.
    QTest::newRow("on") << "on.png" << QSize(48, 48) << QSize(256, 256);
    QTest::newRow("off") << "off.png" << QSize(48, 48) << QSize(256, 256);
    QTest::newRow("true") << "true.png" << QSize(20, 10) << QSize(32, 14);
    QTest::newRow("false") << "false.png" << QSize(20, 10) << QSize(32, 14);
    QTest::newRow("error1") << "error1.png" << QSize(32, 32) << QSize(64, 64);
    QTest::newRow("devices1") << "devices1.png" << QSize(32, 32) << QSize(64, 64);
    QTest::newRow("white_min") << "white_min.png" << QSize(16, 16) << QSize(32, 32);
    QTest::newRow("white_max") << "white_max.png" << QSize(16, 16) << QSize(32, 32);
    QTest::newRow("white_restore") << "white_restore.png" << QSize(16, 16) << QSize(32, 32);
    QTest::newRow("white_close") << "white_close.png" << QSize(16, 16) << QSize(32, 32);
}

void TestImages::loads()
{
    QFETCH(QString, name);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);

    const QImage image = load(name);
    QVERIFY2(!image.isNull(), qPrintable(name));
    QVERIFY(image.width() >= minimum.width() && image.height() >= minimum.height());
    QVERIFY(image.width() <= maximum.width() && image.height() <= maximum.height());
    QVERIFY(!QPixmap(QStringLiteral(":/Image/img/") + name).isNull());

    // Round or rounded shapes and strokes: the corner stays see-through, and some but not
    // all of the canvas is covered.
    QVERIFY(image.hasAlphaChannel());
    QVERIFY(qAlpha(image.pixel(0, 0)) < 255);
    const int area = image.width() * image.height();
    const int covered = countPixels(image, isOpaque);
    // Opaque here means an alpha above 128. A 48 x 48 picture has 2304 pixels, so it needs at
    // least 46 covered ones.
    QVERIFY2(covered >= area / 50 && covered < area, qPrintable(QString::number(covered)));
}

void TestImages::titleButtonsAreWhiteOnTransparent_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"white_min.png", "white_max.png", "white_restore.png", "white_close.png"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestImages::titleButtonsAreWhiteOnTransparent()
{
    QFETCH(QString, name);
    const QImage image = load(name);
    QVERIFY(!image.isNull());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A fully transparent pixel shows no colour, so what its colour channels hold doesn't
            // matter.
            if (qAlpha(p) == 0)
                continue;
            // Half-transparent edge pixels must be white too, otherwise a dark fringe would show
            // around the strokes.
            QVERIFY2(qRed(p) >= 250 && qGreen(p) >= 250 && qBlue(p) >= 250,
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(name).arg(x).arg(y)));
        }
    }
}

void TestImages::connectStatesDiffer()
{
    // Online is lit green; offline shows no green at all.
    const QImage on = load(QStringLiteral("on.png"));
    const QImage off = load(QStringLiteral("off.png"));
    // With equal sizes the picture can be swapped without moving what lies around it.
    QCOMPARE(on.size(), off.size());
    // More than a twentieth of the canvas: over 115 pixels at 48 x 48.
    QVERIFY(countPixels(on, isGreen) > on.width() * on.height() / 20);
    QCOMPARE(countPixels(off, isGreen), 0);
}

void TestImages::sliderHandleStatesDiffer()
{
    const QImage selected = load(QStringLiteral("true.png"));
    const QImage plain = load(QStringLiteral("false.png"));
    QCOMPARE(selected.size(), plain.size());
    QVERIFY(selected != plain);
    // A horizontal bar across the vertical slider's groove.
    QVERIFY(selected.width() > 2 * selected.height());
}

void TestImages::logoHoldsEverySize()
{
    QImageReader reader(QStringLiteral(":/Image/img/LogoIco.ico"));
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QCOMPARE(reader.format(), QByteArray("ico"));
    QSet<int> sides;
    for (int i = 0; i < reader.imageCount(); ++i) {
        // An icon file holds several pictures, and the reader must be moved to the wanted one
        // before read().
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.width(), image.height());
        QVERIFY(qAlpha(image.pixel(image.width() / 2, image.height() / 2)) == 255);
        sides.insert(image.width());
    }
    // The set drops repeats, so a size stored at two colour depths is accepted, while a missing or
    // an additional size fails.
    QCOMPARE(sides, (QSet<int>{16, 32, 48, 256}));
}

void TestImages::logoAsWindowIcon()
{
    const QIcon icon(QStringLiteral(":/Image/img/LogoIco.ico"));
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
    // The title bar shows it at 23 x 17.
    const QPixmap small = icon.pixmap(QSize(23, 17));
    QVERIFY(!small.isNull());
    // The icon is square and keeps its proportions, so the height of 17 is the limit and the width
    // of 23 is not filled.
    QCOMPARE(small.height(), 17);
}

// QPixmap and QIcon need a GUI application object, which the guiless main would not create.
QTEST_MAIN(TestImages)
#include "tst_images.moc"
