/*
 * Tests the translations at both ends: the compiled .qm files through QTranslator, and the .ts
 * sources through a small XML reader of its own. The first part looks up sample texts and checks
 * that installing the Chinese file sends a language change to a widget. The second part reads both
 * sources into Message lists with readTs() and compares them. A fault in a source travels back
 * through the error string, which has to be empty before the call.
 */
#include <QFile>
#include <QSet>
#include <QTranslator>
#include <QWidget>
#include <QXmlStreamReader>
#include <QtTest>

// The compiled-in translations load and translate, the Chinese one is not empty (an empty
// translator would skip the start-up re-translation), and the .ts sources stay consistent.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void translates_data();
    void translates();
    void neitherIsEmpty_data();
    void neitherIsEmpty();
    void chineseInstallRetranslates();
    void sourcesAreConsistent();
};

namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    // False as soon as the translation element has a type attribute, such as "unfinished".
    bool finished = true;
};

// Reads a .ts file; contexts must come in ascending order, each once, with no source twice.
QVector<Message> readTs(const QString &path, QString *error)
{
    // A format fault doesn't stop the reading: *error keeps the latest one, and the messages read
    // so far are still returned.
    QVector<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QStringList contexts;
    QSet<QString> sources;
    QString context;
    Message message;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Declared auto because Qt 5 returns a QStringRef here and Qt 6 a QStringView.
        const auto name = xml.name();
        if (name == QLatin1String("context")) {
            // A text may come again in another context, as 音乐 does in MainControl and QLabel, so
            // the set starts afresh with each context.
            sources.clear();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
            // Equality catches a context repeated right after itself; one repeated later breaks
            // the ascending order and is caught by the same test.
            if (!contexts.isEmpty() && contexts.last() >= context)
                *error = QStringLiteral("context %1 out of order or repeated").arg(context);
            contexts << context;
        } else if (name == QLatin1String("message")) {
            // A whole new value, so that nothing of the message before is left in it.
            message = Message{context, {}, {}, true};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
            if (sources.contains(message.source))
                *error = QStringLiteral("%1 twice in %2").arg(message.source, context);
            sources.insert(message.source);
        } else if (name == QLatin1String("translation")) {
            message.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            message.translation = xml.readElementText();
            // The message is complete only here, because its source element comes before its
            // translation.
            messages << message;
        }
    }
    // Broken XML also ends the loop through atEnd(), so it has to be told apart from a normal end.
    if (xml.hasError())
        *error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
    return messages;
}

// Stands in for a window that sets its texts again when the language changes.
class LanguageChangeCounter : public QWidget
{
public:
    int count = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++count;
        QWidget::changeEvent(event);
    }
};

} // namespace

void TestTranslations::translates_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    const QString en = QStringLiteral(":/language/en.qm");
    const QString ch = QStringLiteral(":/language/ch.qm");
    const QString label = QStringLiteral("QLabel");
    QTest::newRow("en connected") << en << label << "已连接" << "Connected";
    QTest::newRow("en disconnect") << en << label << "设备已断开" << "Disconnect";
    QTest::newRow("en saved") << en << label << "保存完成！" << "Save successfully!";
    QTest::newRow("en leading blanks kept") << en << label << "     设备连接完成！"
                                            << "     Device connection complete!";
    QTest::newRow("en line breaks kept") << en << label << "\n你确定要退出系统？\n"
                                         << "\nWhether to exit the program!\n";
    // This row and the next look up one source text in two contexts and expect different results,
    // so the context must take part in the lookup.
    QTest::newRow("en context MainControl") << en << "MainControl" << "音乐" << "MUS";
    QTest::newRow("en context QLabel") << en << label << "音乐" << "Music";
    QTest::newRow("ch keeps Chinese") << ch << label << "已连接" << "已连接";
    QTest::newRow("ch slot prompt") << ch << "SaveToDevicesDialog" << "请输入你要保存的位置 1--8"
                                    << "请输入你要保存的位置 1-8";
}

void TestTranslations::translates()
{
    QFETCH(QString, file);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, expected);

    QTranslator translator;
    QVERIFY(translator.load(file));
    // Asked directly, a translator returns an empty string for an unknown text, where tr() would
    // fall back to the source. So even the row that expects unchanged Chinese proves that an entry
    // exists.
    QCOMPARE(translator.translate(qPrintable(context), source.toUtf8().constData()), expected);
}

void TestTranslations::neitherIsEmpty_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("ch") << ":/language/ch.qm";
    QTest::newRow("en") << ":/language/en.qm";
}

void TestTranslations::neitherIsEmpty()
{
    QFETCH(QString, file);
    QTranslator translator;
    QVERIFY(translator.load(file));
    QVERIFY(!translator.isEmpty());
}

void TestTranslations::chineseInstallRetranslates()
{
    // The widget has to exist before the translator is installed, or the event would not reach it.
    // It need not be shown.
    LanguageChangeCounter widget;
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/language/ch.qm")));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The event can reach the widget through the event loop, so the count is awaited rather than
    // read at once.
    QTRY_VERIFY_WITH_TIMEOUT(widget.count > 0, 2000);
    QCoreApplication::removeTranslator(&translator);
}

void TestTranslations::sourcesAreConsistent()
{
    const QString dir = QStringLiteral(AMP_TRANSLATIONS_DIR);
    QString error;
    const QVector<Message> chinese = readTs(dir + QStringLiteral("/ch.ts"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QVector<Message> english = readTs(dir + QStringLiteral("/en.ts"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Both files carry the same texts, every one translated.
    auto keys = [](const QVector<Message> &messages) {
        // The separator keeps the two parts apart: without it, context "ab" with source "c" and
        // context "a" with source "bc" would give one key.
        QSet<QString> result;
        for (const Message &m : messages)
            result.insert(m.context + QLatin1Char('\x1f') + m.source);
        return result;
    };
    QCOMPARE(keys(chinese), keys(english));
    for (const QVector<Message> *messages : {&chinese, &english}) {
        for (const Message &m : *messages) {
            QVERIFY2(m.finished && !m.translation.isEmpty(),
                     qPrintable(QStringLiteral("%1 / %2 untranslated").arg(m.context, m.source)));
        }
    }
}

// LanguageChangeCounter is a widget, so the test needs the application object of a widget program.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
