#include "model.h"
#include "parameterblock.h"
#include "valuecodes.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Every byte of a block that a reload keeps: the reserved ranges are skipped, and the
// other fields must hold values the model can carry back.
QByteArray randomBlock(quint32 seed)
{
    QRandomGenerator rng(seed);
    QByteArray block(kParameterBlockSize, '\0');
    for (int i = 0; i < parameterFieldCount(); ++i) {
        const ParameterField &f = parameterField(i);
        char *out = block.data() + f.offset;
        for (int k = 0; k < f.count; ++k) {
            switch (f.kind) {
            case FieldKind::EqGains: out[k] = char(rng.bounded(241)); break;
            case FieldKind::EqQs:
            case FieldKind::Setting:
            case FieldKind::Settings: out[k] = char(rng.bounded(256)); break;
            case FieldKind::EqFreqs: {
                const int code = rng.bounded(2856);
                out[2 * k] = char(code >> 8);
                out[2 * k + 1] = char(code);
                break;
            }
            case FieldKind::Word: {
                const int v = rng.bounded(65536);
                out[0] = char(v >> 8);
                out[1] = char(v);
                break;
            }
            case FieldKind::Reserved: break;
            }
        }
    }
    return block;
}

} // namespace

class TestParameterBlock : public QObject
{
    Q_OBJECT

    // The block's settings as the program starts with them: initDataModel resets only the
    // EQ channels, so init() puts these back for tests that change them.
    QList<int> startSettings;

    template <typename Visit>
    static void forEachSetting(Visit visit)
    {
        for (int i = 0; i < parameterFieldCount(); ++i) {
            const ParameterField &f = parameterField(i);
            if (f.setting)
                for (int k = 0; k < f.count; ++k)
                    visit(f.setting[k]);
        }
    }

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        forEachSetting([this](int &value) { startSettings << value; });
    }
    void init()
    {
        initDataModel();
        int next = 0;
        forEachSetting([&](int &value) { value = startSettings.at(next++); });
    }

    void layoutCoversTheBlockInOrder()
    {
        int next = 0;
        for (int i = 0; i < parameterFieldCount(); ++i) {
            const ParameterField &f = parameterField(i);
            QCOMPARE(f.offset, next);
            next += fieldSize(f);
        }
        QCOMPARE(next, kParameterBlockSize);
    }

    void defaultsBlock()
    {
        const QByteArray block = buildParameterBlock();
        QCOMPARE(block.size(), kParameterBlockSize);
        QCOMPARE(block.left(10), QByteArray(10, '\x78'));
        QCOMPARE(block.mid(10, 10), QByteArray(10, '\x0A'));
        QCOMPARE(block.mid(20, 2).toHex(' '), QByteArray("00 25"));
        QCOMPARE(block.at(40), '\x00');
        QCOMPARE(block.mid(69, 2).toHex(' '), QByteArray("0a ff"));
        QCOMPARE(block.at(128), '\x0A');
        QCOMPARE(block.right(42), QByteArray(42, '\0'));
    }

    void settingsLandAtTheirOffsets()
    {
        g_musicOutLimit = 6;
        g_centreEffectIn = 71;
        g_subInvert = 255;
        g_micHCurve = 3;
        g_echoModeParams[9] = 17;
        g_reverbModeParams[0] = 200;
        g_echoHighPass = 472;
        g_reverbLowPass = 1400;
        g_effectMode = 4;
        g_eqChannels[CentreChannel].gain[2] = -35;
        g_eqChannels[EffectChannel].freqHz[0] = 20000;
        const QByteArray b = buildParameterBlock();
        QCOMPARE(b.at(40), char(6));
        QCOMPARE(b.at(56), char(0x47));
        QCOMPARE(b.at(85), char(0xFF));
        QCOMPARE(b.at(129), char(3));
        QCOMPARE(b.at(151), char(17));
        QCOMPARE(b.at(152), char(200));
        QCOMPARE(b.mid(162, 2).toHex(' '), QByteArray("01 d8"));
        QCOMPARE(b.mid(168, 2).toHex(' '), QByteArray("05 78"));
        QCOMPARE(b.at(170), char(4));
        QCOMPARE(b.at(59), char(85));
        QCOMPARE(b.mid(136, 2).toHex(' '), QByteArray("0b 27"));
    }

    void reloadKeepsGridValuesAndSnapsTheRest()
    {
        EqChannel &music = g_eqChannels[MusicChannel];
        music.freqHz[1] = 151;
        music.q[2] = 1.4f;
        music.gain[3] = -35.7f;
        g_subInvert = 255;
        parseParameterBlock(buildParameterBlock());
        QCOMPARE(music.freqHz[1], 150.0f);
        QCOMPARE(music.q[2], 1.4f);
        QCOMPARE(music.gain[3], -35.0f);
        QCOMPARE(g_subInvert, 255);
    }

    // Any block made of valid codes is rebuilt byte for byte after a load.
    void blockRoundTrip()
    {
        for (quint32 seed = 1; seed <= 50; ++seed) {
            const QByteArray block = randomBlock(seed);
            parseParameterBlock(block);
            QCOMPARE(buildParameterBlock().toHex(), block.toHex());
        }
    }

    void bandsOutsideTheBlockStayUntouched()
    {
        g_eqChannels[MusicChannel].freqHz[10] = 777;
        g_eqChannels[MusicChannel].gain[10] = 55;
        g_eqChannels[CentreChannel].q[3] = 4.2f;
        parseParameterBlock(QByteArray(kParameterBlockSize, '\x01'));
        QCOMPARE(g_eqChannels[MusicChannel].freqHz[10], 777.0f);
        QCOMPARE(g_eqChannels[MusicChannel].gain[10], 55.0f);
        QCOMPARE(g_eqChannels[CentreChannel].q[3], 4.2f);
    }

    void shortBlocksReadZeros_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("one byte") << 1;
        QTest::newRow("half a frequency") << 21;
        QTest::newRow("212") << 212;
    }
    void shortBlocksReadZeros()
    {
        QFETCH(int, size);
        QByteArray block = buildParameterBlock().left(size);
        g_effectMode = 4;
        g_reverbLowPass = 99;
        parseParameterBlock(block);
        if (size < 171)
            QCOMPARE(g_effectMode, 0);
        if (size < 169)
            QCOMPARE(g_reverbLowPass, 0);
        if (size < 22)
            QCOMPARE(g_eqChannels[MusicChannel].freqHz[0], float(freqCodeToHz(0)));
    }

    void replyFieldsAreSignedButTheCutCodes()
    {
        QByteArray reply(2, '\x10');
        QByteArray body = buildParameterBlock().left(88);
        body[85] = char(0xFF);  // subwoofer invert
        body[70] = char(0xFF);  // subwoofer high cut
        body[54] = char(0x90);  // centre music volume
        reply += body;
        loadParameterFields(reply, 2, 0, 87, SettingBytes::Signed);
        QCOMPARE(g_subInvert, -1);
        QCOMPARE(g_subHighCut, 255);
        QCOMPARE(g_centreMusicVolume, -112);
        loadParameterFields(reply, 2, 0, 87, SettingBytes::Unsigned);
        QCOMPARE(g_subInvert, 255);
    }

    void rangeLoadsOnlyItsFields()
    {
        g_micLowCut = 99;
        g_musicOutLimit = 3;
        QByteArray reply = QByteArray::fromHex("1002") + QByteArray(42, '\0');
        reply[2 + 128 - 88] = char(0x20);
        loadParameterFields(reply, 2, 88, 129, SettingBytes::Signed);
        QCOMPARE(g_micLowCut, 0x20);
        QCOMPARE(g_musicOutLimit, 3);
    }

    void uploadFrame()
    {
        const QByteArray frame = buildParameterUploadFrame();
        QCOMPARE(frame.size(), 221);
        QCOMPARE(frame.left(8).toHex(' '), QByteArray("a5 67 33 31 31 30 d5 13"));
        QCOMPARE(frame.mid(8), buildParameterBlock());
    }

    void openFileCreatesAndReplaces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("set.vl"));
        {
            std::unique_ptr<QFile> f(openFile(path, true));
            QVERIFY(f->isOpen());
            f->write(buildParameterBlock());
        }
        {
            std::unique_ptr<QFile> f(openFile(path, false));
            QVERIFY(f->isOpen());
            QCOMPARE(f->pos(), 0);
            QCOMPARE(f->readAll().size(), kParameterBlockSize);
        }
        {
            std::unique_ptr<QFile> f(openFile(path, true));
            QCOMPARE(f->size(), 0);
        }
        std::unique_ptr<QFile> bad(openFile(dir.filePath(QStringLiteral("missing/dir/x.vl")), false));
        QVERIFY(!bad->isOpen());
    }
};

QTEST_MAIN(TestParameterBlock)
#include "tst_parameterblock.moc"
