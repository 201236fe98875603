/*
 * Checks the fixed-size parameter block in both directions: built from the global settings and EQ
 * channels, parsed back into them, checked against its ranges, loaded from partial replies, framed
 * for upload and stored through a file. Several tests walk the field table, whose entries give an
 * offset and a size and, for a plain setting, a pointer to its global. The tests share those
 * globals, so initTestCase() records the starting settings once and init() restores them before
 * each test. The range tests patch bytes into a freshly built block, so they rely on the defaults
 * being valid.
 */
#include "model.h"
#include "parameterblock.h"
#include "valuecodes.h"

#include "../parameterblocks.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Writes a value of `width` bytes (1, or 2 high byte first) at `offset`.
void put(QByteArray &block, int offset, int width, int value)
{
    // With width 2 the high byte goes first and the offset moves on, so the last line writes the
    // low byte behind it: 2855 is 0x0B27 and lands as 0B 27. The casts keep the low eight bits.
    if (width == 2)
        block[offset++] = char(value >> 8);
    block[offset] = char(value);
}

} // namespace

class TestParameterBlock : public QObject
{
    Q_OBJECT

    // The block's settings as the program starts with them: initDataModel resets only the
    // EQ channels, so init() puts these back for tests that change them.
    QList<int> startSettings;

    // Hands visit a reference to each global setting in table order, so a visitor can read or
    // overwrite it. Entries without a setting pointer are passed over.
    template <typename Visit>
    static void forEachSetting(Visit visit)
    {
        for (int i = 0; i < parameterFieldCount(); ++i) {
            const ParameterField &f = parameterField(i);
            if (f.setting)
                visit(*f.setting);
        }
    }

private slots:
    // QtTest runs this once before the first test, while the settings are still untouched. The
    // values are stored by position alone, so init() has to walk the table in the same order.
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        forEachSetting([this](int &value) { startSettings << value; });
    }
    // Runs before each test function and each data row. The counter advances per visited setting,
    // not per table entry, which keeps it in step with startSettings although some entries are
    // skipped.
    void init()
    {
        initDataModel();
        int next = 0;
        forEachSetting([&](int &value) { value = startSettings.at(next++); });
    }

    // Here next is the offset where the coming field must begin. A gap or an overlap fails at the
    // first field that breaks the chain, and the final check makes the last field end exactly at
    // the block's end.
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

    // Pins the bytes of an untouched model. 0x78 is 120, the code of 0 dB; 0x0A is 10, a Q of 1.0;
    // 00 25 is 37, the code of 57 Hz. The subwoofer cuts at 69 and 70 hold 10 and 255, which stand
    // for 30 Hz and 400 Hz.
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

    // Gain is kept in tenths of a dB, so -35 is stored as -35 + 120 = 85. 472 splits into 01 D8
    // and 1400 into 05 78, while 20000 Hz is first turned into code 2855, or 0B 27. Index 9 of the
    // echo parameters sits at 151, directly before the reverb parameters at 152.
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

    // 151 Hz lies between the grid points 150 and 152 and falls to the lower one. The gain loses
    // its fraction toward zero before the offset of 120 is added: -35.7 becomes -35, code 85;
    // adding first would give 84.3, code 84, and read back as -36.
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

    // Any block with every field in its range is rebuilt byte for byte after a load.
    void blockRoundTrip()
    {
        // The lowest and highest blocks cover both ends of the ranges, and the fixed seeds keep
        // the list of random blocks the same in each run.
        QVector<QByteArray> blocks {lowestParameterBlock(), highestParameterBlock()};
        for (quint32 seed = 1; seed <= 50; ++seed)
            blocks << randomValidParameterBlock(seed);
        // The byte-for-byte promise holds for valid blocks only, so validity is checked first.
        // Comparing hex text makes a mismatch readable.
        for (const QByteArray &block : blocks) {
            QVERIFY(isValidParameterBlock(block));
            parseParameterBlock(block);
            QCOMPARE(buildParameterBlock().toHex(), block.toHex());
        }
    }

    // Each field at the end of its range is taken, one step beyond it is not.
    void rangeEdges_data()
    {
        // Offset is the field's first byte and width its size; inside must be accepted and outside
        // refused. Some fields take separate values instead of a span, so their outside value can
        // lie between two accepted ones: the invert byte takes 0 and 255 but not 1 or 254, and the
        // effect mode takes 0 and 4 but not 1, 3 or 5.
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("inside");
        QTest::addColumn<int>("outside");
        QTest::newRow("music gain +12 dB") << 0 << 1 << 240 << 241;
        QTest::newRow("microphone gain, band 10") << 97 << 1 << 240 << 255;
        QTest::newRow("music Q 0.3") << 10 << 1 << 3 << 2;
        QTest::newRow("centre Q 0") << 60 << 1 << 3 << 0;
        QTest::newRow("music Q 15, band 10") << 19 << 1 << 150 << 151;
        QTest::newRow("effect Q 15, band 3") << 135 << 1 << 150 << 151;
        QTest::newRow("music frequency 20000 Hz") << 20 << 2 << 2855 << 2856;
        // 0xFFFF here and 0x8000 for the reverb high pass have the top bit set. Read as signed
        // 16-bit numbers they would be negative and slip under an upper limit.
        QTest::newRow("subwoofer frequency, band 3") << 81 << 2 << 2855 << 0xFFFF;
        QTest::newRow("microphone frequency, band 10") << 126 << 2 << 0x0B27 << 0x0B28;
        QTest::newRow("music output limit") << 40 << 1 << 6 << 7;
        QTest::newRow("centre music volume") << 54 << 1 << 80 << 81;
        QTest::newRow("centre microphone volume") << 55 << 1 << 80 << 81;
        QTest::newRow("EFF IN C on") << 56 << 1 << 71 << 72;
        QTest::newRow("EFF IN C as 255") << 56 << 1 << 0 << 255;
        QTest::newRow("EFF IN C as 1") << 56 << 1 << 71 << 1;
        QTest::newRow("subwoofer volume") << 83 << 1 << 80 << 81;
        QTest::newRow("subwoofer microphone volume") << 84 << 1 << 80 << 81;
        QTest::newRow("subwoofer invert as 254") << 85 << 1 << 255 << 254;
        QTest::newRow("subwoofer invert as 1") << 85 << 1 << 0 << 1;
        QTest::newRow("microphone low cut 200 Hz") << 128 << 1 << 155 << 156;
        QTest::newRow("microphone H_Curve") << 129 << 1 << 3 << 4;
        QTest::newRow("Echo-A Rep") << 142 << 1 << 15 << 16;
        QTest::newRow("Echo-A Dly") << 143 << 1 << 15 << 16;
        QTest::newRow("Echo-A Vol") << 144 << 1 << 80 << 81;
        QTest::newRow("Echo-B Vol") << 145 << 1 << 80 << 81;
        QTest::newRow("Echo-B H_Cut") << 146 << 1 << 100 << 101;
        QTest::newRow("Echo-B L/R") << 147 << 1 << 127 << 128;
        QTest::newRow("Echo-B Rep") << 148 << 1 << 100 << 101;
        QTest::newRow("Echo-B Dly") << 149 << 1 << 127 << 128;
        QTest::newRow("Echo Rep") << 152 << 1 << 15 << 16;
        QTest::newRow("Echo Dly") << 153 << 1 << 15 << 16;
        QTest::newRow("Echo Vol") << 154 << 1 << 80 << 81;
        QTest::newRow("REV Vol") << 155 << 1 << 80 << 81;
        QTest::newRow("REV 1 Time") << 156 << 1 << 60 << 61;
        QTest::newRow("REV 2 Time") << 157 << 1 << 60 << 61;
        QTest::newRow("REV 3 Time") << 158 << 1 << 60 << 61;
        QTest::newRow("REV Dly") << 159 << 1 << 40 << 41;
        QTest::newRow("REV H_Cut1") << 160 << 1 << 100 << 101;
        QTest::newRow("REV H_Cut2") << 161 << 1 << 100 << 101;
        QTest::newRow("echo high pass 1001 Hz") << 162 << 2 << 472 << 473;
        QTest::newRow("echo low pass 18 kHz") << 164 << 2 << 1400 << 1401;
        QTest::newRow("reverb high pass") << 166 << 2 << 472 << 0x8000;
        QTest::newRow("reverb low pass") << 168 << 2 << 1400 << 1401;
        QTest::newRow("effect mode 5") << 170 << 1 << 4 << 5;
        QTest::newRow("effect mode 1") << 170 << 1 << 0 << 1;
        QTest::newRow("effect mode 3") << 170 << 1 << 4 << 3;
    }
    void rangeEdges()
    {
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(int, inside);
        QFETCH(int, outside);
        // One block serves both halves. Its other bytes keep their valid defaults, so once the
        // outside value is written, the first bad field can only be the patched one, and its
        // offset is the expected result; -1 means that no field is out of range.
        QByteArray block = buildParameterBlock();
        QCOMPARE(firstFieldOutOfRange(block), -1);
        put(block, offset, width, inside);
        QCOMPARE(firstFieldOutOfRange(block), -1);
        QVERIFY(isValidParameterBlock(block));
        put(block, offset, width, outside);
        QCOMPARE(firstFieldOutOfRange(block), offset);
        QVERIFY(!isValidParameterBlock(block));
    }

    // The device takes any byte here: the reserved ranges, the cuts of the subwoofer (a byte
    // covers 20 to 400 Hz) and the two echo parameters that no control shows.
    void uncheckedBytesTakeAnything()
    {
        // Both ends of the reserved ranges 41 to 53, 86 to 87 and 171 to 212 are tried. Each
        // offset gets a new block, so one byte cannot hide the effect of another.
        for (int offset : {41, 53, 69, 70, 86, 87, 150, 151, 171, 212}) {
            QByteArray block = buildParameterBlock();
            block[offset] = char(0xFF);
            QVERIFY2(isValidParameterBlock(block), qPrintable(QString::number(offset)));
        }
    }

    // The size must match exactly: one byte less, one byte more and an empty array are all
    // refused, even when the bytes present are good.
    void validBlocksAreWholeBlocks()
    {
        QVERIFY(isValidParameterBlock(buildParameterBlock()));
        QVERIFY(!isValidParameterBlock(buildParameterBlock().left(kParameterBlockSize - 1)));
        QVERIFY(!isValidParameterBlock(buildParameterBlock() + '\0'));
        QVERIFY(!isValidParameterBlock(QByteArray()));
        // Noise is refused.
        for (quint32 seed = 1; seed <= 50; ++seed)
            QVERIFY(firstFieldOutOfRange(randomBytes(seed)) >= 0);
    }

    // Whatever the pages can set, off the code grids as well, saves as a valid block.
    void modelsInRangeBuildValidBlocks()
    {
        // The fixed seed makes the sequence of random models the same in each run. Round 0 sets
        // the bands to the edges of their ranges, which random draws would hardly hit; the later
        // rounds use values between the code grids.
        QRandomGenerator rng(7);
        const auto between = [&](double low, double high) { return float(low + rng.generateDouble() * (high - low)); };
        for (int round = 0; round < 50; ++round) {
            for (EqChannel &channel : g_eqChannels) {
                for (int band = 0; band < kMaxBands; ++band) {
                    channel.freqHz[band] = round == 0 ? 20000.0f : between(20, 20000);
                    channel.q[band] = round == 0 ? 0.3f : between(0.3, 15);
                    channel.gain[band] = round == 0 ? -120.0f : between(-120, 120);
                }
            }
            for (int i = 0; i < parameterFieldCount(); ++i) {
                const ParameterField &f = parameterField(i);
                if (f.setting)
                    *f.setting = randomValueIn(rng, f.range);
            }
            // If this fails, the message gives the round and the offset of the first field out of
            // range.
            const QByteArray block = buildParameterBlock();
            QVERIFY2(isValidParameterBlock(block), qPrintable(QString("round %1: offset %2").arg(round).arg(firstFieldOutOfRange(block))));
        }
    }

    // The block holds ten music bands and three centre bands, so music index 10 and centre index 3
    // are the first ones beyond it. Parsing must leave these model values alone and not reset
    // them.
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

    // A frequency takes offsets 20 and 21, so 21 bytes cut the first one in half. At 212 bytes
    // only the last reserved byte is missing.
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
        // The block is cut before the two settings change, so the zeros checked below can come
        // only from the parse.
        QByteArray block = buildParameterBlock().left(size);
        g_effectMode = 4;
        g_reverbLowPass = 99;
        parseParameterBlock(block);
        // The effect mode is at offset 170 and is present only from 171 bytes on. Missing
        // frequency bytes read as code 0, which is 20 Hz and not 0 Hz.
        if (size < 171)
            QCOMPARE(g_effectMode, 0);
        if (size < 169)
            QCOMPARE(g_reverbLowPass, 0);
        if (size < 22)
            QCOMPARE(g_eqChannels[MusicChannel].freqHz[0], float(freqCodeToHz(0)));
    }

    void replyFieldsAreSignedButTheCutCodes()
    {
        // The two leading bytes stand in front of the body, which holds block offsets 0 to 87.
        QByteArray reply(2, '\x10');
        QByteArray body = buildParameterBlock().left(88);
        body[85] = char(0xFF);  // subwoofer invert
        body[70] = char(0xFF);  // subwoofer high cut
        body[54] = char(0x90);  // centre music volume
        reply += body;
        // Signed turns 0xFF into -1 and 0x90 into 144 - 256 = -112, but the high cut stays 255
        // because it is a frequency code. The second load reads the same bytes as Unsigned, and
        // the invert setting becomes 255.
        loadParameterFields(reply, 2, 0, 87, SettingBytes::Signed);
        QCOMPARE(g_subInvert, -1);
        QCOMPARE(g_subHighCut, 255);
        QCOMPARE(g_centreMusicVolume, -112);
        loadParameterFields(reply, 2, 0, 87, SettingBytes::Unsigned);
        QCOMPARE(g_subInvert, 255);
    }

    // Only offsets 88 to 129 are asked for, so the output limit at offset 40 must keep its 3.
    void rangeLoadsOnlyItsFields()
    {
        g_micLowCut = 99;
        g_musicOutLimit = 3;
        QByteArray reply = QByteArray::fromHex("1002") + QByteArray(42, '\0');
        // A field's place in the reply is the header size plus its block offset minus the first
        // offset of the range: 2 + 128 - 88 = 42.
        reply[2 + 128 - 88] = char(0x20);
        loadParameterFields(reply, 2, 88, 129, SettingBytes::Signed);
        QCOMPARE(g_micLowCut, 0x20);
        QCOMPARE(g_musicOutLimit, 3);
    }

    // The frame is eight header bytes followed by the whole block: 8 + 213 = 221. The seventh
    // byte, D5, is 213, the block's size.
    void uploadFrame()
    {
        const QByteArray frame = buildParameterUploadFrame();
        QCOMPARE(frame.size(), 221);
        QCOMPARE(frame.left(8).toHex(' '), QByteArray("a5 67 33 31 31 30 d5 13"));
        QCOMPARE(frame.mid(8), buildParameterBlock());
    }

    // The caller owns the QFile that openFile() returns. Each scope destroys its file, which
    // closes it and flushes the written bytes before the path is opened again.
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
            // Opening with true empties an existing file, so the block written above is gone
            // before anything new is written.
            std::unique_ptr<QFile> f(openFile(path, true));
            QCOMPARE(f->size(), 0);
        }
        // A failed open still returns an object, and the caller has to ask isOpen() instead of
        // testing for null.
        std::unique_ptr<QFile> bad(openFile(dir.filePath(QStringLiteral("missing/dir/x.vl")), false));
        QVERIFY(!bad->isOpen());
    }
};

QTEST_MAIN(TestParameterBlock)
#include "tst_parameterblock.moc"
