/*
 * Pins the exact bytes of the frames sent to the device and of the patterns its replies are
 * matched with. The lower tests call makeFrame and makeReplyPattern by kind number; the vocabulary
 * tests then check the named commands, each of which carries a frame and a pattern. Frames share a
 * six-byte header followed by a length byte and the payload, and many end in a check byte. The
 * bulk write and the two-argument eqBandCommand take their content from global model data, so
 * those tests set the globals first.
 */
#include "commands.h"
#include "frames.h"
#include "model.h"
#include "parameterblock.h"

#include <QLoggingCategory>
#include <QtTest>

namespace {

QByteArray hex(const char *text)
{
    // fromHex skips the spaces, so the rows can be written byte by byte.
    return QByteArray::fromHex(text);
}

const char *kHeader = "A5 67 33 31 31 30 ";

// Adds only the header. Length and check byte are spelled out in each row, so the builder's own
// arithmetic is tested rather than repeated.
QByteArray framed(const char *payloadHex)
{
    return hex(kHeader) + hex(payloadHex);
}

} // namespace

// QtTest stores the column values as QVariant, so Command must be known to the meta-type system
// before the data functions use it.
Q_DECLARE_METATYPE(Command)

class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); }

    void builderKinds_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("expected");
        // The length 03 counts the bytes after it, check byte included. The check is the low byte
        // of their sum without the length: 08 + FF = 107, sent as 07.
        QTest::newRow("21 factory reset") << makeFrame(21, 8, 255, -1, -1, -1, -1, -1, -1) << framed("03 08 FF 07");
        QTest::newRow("19 setting") << makeFrame(19, 8, 11, 3.0f, -1, -1, -1, -1, -1) << framed("04 08 0B 03 16");
        // The value is cut to its low byte: 255 and -1 both go out as FF, and 256 as 00. The check
        // byte follows the cut value.
        QTest::newRow("19 x=255") << makeFrame(19, 8, 11, 255.0f, -1, -1, -1, -1, -1) << framed("04 08 0B FF 12");
        QTest::newRow("19 x=-1") << makeFrame(19, 8, 11, -1.0f, -1, -1, -1, -1, -1) << framed("04 08 0B FF 12");
        QTest::newRow("19 x=256") << makeFrame(19, 8, 11, 256.0f, -1, -1, -1, -1, -1) << framed("04 08 0B 00 13");
        // Q 1.4 is sent as code 14 (rounded), so the sum is 43.
        QTest::newRow("3 EQ band") << makeFrame(3, 2, 0, 1.4f, -30.0f, 1000, -1, -1, -1)
                                   << framed("08 02 01 00 0E 5A 01 D7 43");
        // Kind 20 sends a two-byte value, high byte first: 472 is 01 D8.
        QTest::newRow("20 two bytes") << makeFrame(20, 4, 2, 472.0f, -1, -1, -1, -1, -1) << framed("05 04 02 01 D8 DF");
        // Read requests have the length 05 and end in a fixed 08 instead of a sum; here 10 + 01
        // would have given 11.
        QTest::newRow("-2 block read") << makeFrame(-2, 1, -1, -1, -1, -1, -1, -1, -1) << framed("05 00 00 10 01 08");
        QTest::newRow("24 mode load") << makeFrame(24, 9, 3, 1.0f, -1, -1, -1, -1, -1) << framed("05 09 03 10 01 08");
        QTest::newRow("-1 link") << makeFrame(-1, 1, 0x7F, -1, -1, -1, -1, -1, -1) << framed("02 01 7F");
        // The arguments swap places here: the 4 goes behind the 10 and the 5 in front of it.
        QTest::newRow("-3 read") << makeFrame(-3, 4, 5, -1, -1, -1, -1, -1, -1) << framed("05 11 05 10 04 08");
        QTest::newRow("1") << makeFrame(1, 2, 9, -1, -1, -1, -1, -1, -1) << framed("04 02 01 09 0C");
        // Two kinds, one frame: 2 and 18 are compared with each other, not with literal bytes.
        QTest::newRow("2 and 18") << makeFrame(18, 2, 9, -1, -1, -1, -1, -1, -1) << makeFrame(2, 2, 9, -1, -1, -1, -1, -1, -1);
        // The frequency travels as a code, not in Hz: 1000 Hz is 01 D7, or 471, the same code as
        // in the EQ band row.
        QTest::newRow("4 frequency") << makeFrame(4, 3, 1000, -1, -1, -1, -1, -1, -1) << framed("05 03 04 01 D7 DF");
        QTest::newRow("12") << makeFrame(12, 2, -1, -1, -1, -1, 5, 6, 7) << framed("07 02 0C 05 00 06 07 20");
        QTest::newRow("15") << makeFrame(15, 4, -1, -1, -1, -1, -1, -1, -1) << framed("02 12 04");
        QTest::newRow("17") << makeFrame(17, 2, -1, -1, -1, -1, -1, -1, -1) << framed("04 02 0F 7F 90");
        QTest::newRow("22") << makeFrame(22, 1, 2, 3.0f, 4.0f, 5, 6, -1, -1) << framed("07 01 02 03 04 05 06 15");
        QTest::newRow("23 effect mode") << makeFrame(23, 0x1B, 4, -1, -1, -1, -1, -1, -1) << framed("04 04 1B 04 23");
        // Kinds without a frame give an empty array, whatever the other arguments hold.
        QTest::newRow("0 empty") << makeFrame(0, 1, 2, 3, 4, 5, 6, 7, 8) << QByteArray();
        QTest::newRow("25 empty") << makeFrame(25, 1, 2, 3, 4, 5, 6, 7, 8) << QByteArray();
    }
    void builderKinds()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, expected);
        // Compared as spaced hex so that a failure prints readable bytes.
        QCOMPARE(frame.toHex(' '), expected.toHex(' '));
    }

    void bulkWriteNeedsAWholeBlock()
    {
        g_parameterBlock = QByteArray(kParameterBlockSize, '\x11');
        const QByteArray frame = makeFrame(16, -1, -1, -1, -1, -1, -1, -1, -1);
        // 6 header bytes, the length D5, the 13 and a block of 213 bytes make 221. There is no
        // check byte, and D5 (213) counts the block alone.
        QCOMPARE(frame.size(), 221);
        QCOMPARE(frame.left(8).toHex(' '), framed("D5 13").toHex(' '));
        QCOMPARE(frame.mid(8), g_parameterBlock);

        // No block, one byte short and one byte over: each must give no frame rather than a padded
        // or cut one.
        for (int size : {0, 212, 214}) {
            g_parameterBlock = QByteArray(size, '\x11');
            QVERIFY(makeFrame(16, -1, -1, -1, -1, -1, -1, -1, -1).isEmpty());
        }
        // The block is global, so it is emptied again for the tests that follow.
        g_parameterBlock.clear();
    }

    void patterns_data()
    {
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<QByteArray>("expected");
        // A block reply is 10, the block number and a run of 01 whose length depends on the block:
        // 88 for block 1 makes a pattern of 90 bytes.
        QTest::newRow("254 block 1") << makeReplyPattern(1, 254, -1, -1) << hex("10 01") + QByteArray(88, '\x01');
        QTest::newRow("-2 block 5") << makeReplyPattern(5, -2, -1, -1) << hex("10 05") + QByteArray(30, '\x01');
        QTest::newRow("253 block 3") << makeReplyPattern(3, 253, -1, -1) << hex("10 03") + QByteArray(41, '\x01');
        QTest::newRow("254 block 6") << makeReplyPattern(6, 254, -1, -1) << hex("10 06");
        // Block 6 has no known length, so only the two leading bytes remain.
        QTest::newRow("255") << makeReplyPattern(1, 255, 0, -1) << hex("35 82 01 00");
        QTest::newRow("-1 as 255") << makeReplyPattern(1, -1, 0x7F, -1) << hex("35 82 01 7F");
        // Group and item come from the last two arguments here; for kinds such as 1 and 17 the
        // group is the first argument and the item follows from the kind.
        QTest::newRow("19") << makeReplyPattern(-1, 19, 8, 11) << hex("35 82 08 0B");
        QTest::newRow("1") << makeReplyPattern(2, 1, -1, -1) << hex("35 82 02 01");
        QTest::newRow("18") << makeReplyPattern(2, 18, -1, -1) << hex("35 82 02 02");
        QTest::newRow("3") << makeReplyPattern(-1, 3, 6, -1) << hex("35 82 06 01");
        QTest::newRow("9 as item") << makeReplyPattern(3, 9, -1, -1) << hex("35 82 03 09");
        QTest::newRow("15") << makeReplyPattern(-1, 15, 4, -1) << hex("35 82 12 04");
        QTest::newRow("16") << makeReplyPattern(-1, 16, -1, -1) << hex("35 82 13 D5");
        QTest::newRow("17") << makeReplyPattern(2, 17, -1, -1) << hex("35 82 02 0F");
        QTest::newRow("21") << makeReplyPattern(-1, 21, -1, -1) << hex("35 82 08 FF");
        // Kind 20 has a frame but no pattern of its own, yet wordSettingCommand must still carry
        // one, as its row below shows.
        QTest::newRow("20 empty") << makeReplyPattern(1, 20, 1, 1) << QByteArray();
        QTest::newRow("0 empty") << makeReplyPattern(1, 0, 1, 1) << QByteArray();
        QTest::newRow("100 empty") << makeReplyPattern(1, 100, 1, 1) << QByteArray();
    }
    void patterns()
    {
        QFETCH(QByteArray, pattern);
        QFETCH(QByteArray, expected);
        QCOMPARE(pattern.toHex(' '), expected.toHex(' '));
    }

    void helpers()
    {
        QCOMPARE(makeFrameFromPayload(2, "\x01\x7F"), framed("02 01 7F"));
        QCOMPARE(makeReadFrame(1, 2, 3), framed("05 01 02 10 03 08"));
        // The sum wraps at 256. The casts keep both sides plain char, which may be signed.
        QCOMPARE(sumByte(hex("08 FF")), char(0x07));
        QCOMPARE(sumByte(hex("04 02 01 D8")), char(0xDF));
        QCOMPARE(sumByte(hex("02 01 00 0D 5A 01 D7")), char(0x42));
    }

    // The commands the pages send, as the device expects them.
    void vocabulary_data()
    {
        // Apart from the block read, each pattern is 35 82 followed by the first two payload bytes
        // of the frame: music volume sends 02 06 and expects 35 82 02 06.
        QTest::addColumn<Command>("command");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("pattern");
        QTest::newRow("music volume 40") << settingCommand(Group::Music, Item::MusicVolume, 40)
                                         << framed("04 02 06 28 30") << hex("35 82 02 06");
        QTest::newRow("panel locked") << settingCommand(Group::System, Item::PanelLock, kPanelLocked)
                                      << framed("04 08 0D 00 15") << hex("35 82 08 0D");
        QTest::newRow("EFF IN C on") << settingCommand(Group::Centre, Item::CentreEffectIn, kCentreEffectInOn)
                                     << framed("04 06 04 47 51") << hex("35 82 06 04");
        QTest::newRow("echo param 0") << settingCommand(Group::Effect, Item::EchoParamFirst, 5)
                                      << framed("04 04 06 05 0F") << hex("35 82 04 06");
        // 1400 is 0x0578, sent high byte first as 05 78.
        QTest::newRow("REV-LP 1400") << wordSettingCommand(Item::ReverbLowPass, 1400)
                                     << framed("05 04 03 05 78 84") << hex("35 82 04 03");
        QTest::newRow("effect mode 4") << effectModeCommand(4) << framed("04 04 1B 04 23") << hex("35 82 04 1B");
        QTest::newRow("mode 3") << modeLoadCommand(3) << framed("05 09 03 10 01 08") << hex("35 82 09 03");
        QTest::newRow("connect") << connectCommand() << framed("02 01 7F") << hex("35 82 01 7F");
        QTest::newRow("disconnect") << disconnectCommand() << framed("02 01 00") << hex("35 82 01 00");
        QTest::newRow("factory reset") << factoryResetCommand() << framed("03 08 FF 07") << hex("35 82 08 FF");
        QTest::newRow("block 2") << bulkReadCommand(2) << framed("05 00 00 10 02 08")
                                 << hex("10 02") + QByteArray(42, '\x01');
        // Q 1.0 is sent in tenths as 0A, and gain 0 as 78, because 120 is added to the tenths of a
        // dB.
        QTest::newRow("centre band 1") << eqBandCommand(CentreChannel, 1, 1.0f, 0, 1000)
                                       << framed("08 06 01 01 0A 78 01 D7 62") << hex("35 82 06 01");
        QTest::newRow("sub band 2") << eqBandCommand(SubwooferChannel, 2, 1.0f, 0, 1000)
                                    << framed("08 07 01 02 0A 78 01 D7 64") << hex("35 82 07 01");
        QTest::newRow("music EQ reset") << eqResetCommand(MusicChannel) << framed("04 02 04 00 06") << hex("35 82 02 04");
        QTest::newRow("effect EQ bypass") << eqBypassCommand(EffectChannel, 255)
                                          << framed("04 04 19 FF 1C") << hex("35 82 04 19");
        // The reset item differs by channel: 07 for the subwoofer, but 04 for music.
        QTest::newRow("sub EQ reset") << eqResetCommand(SubwooferChannel) << framed("04 07 07 00 0E") << hex("35 82 07 07");
    }
    void vocabulary()
    {
        QFETCH(Command, command);
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, pattern);
        QCOMPARE(command.frame.toHex(' '), frame.toHex(' '));
        QCOMPARE(command.pattern.toHex(' '), pattern.toHex(' '));
    }

    void eqGroups()
    {
        // Group 5 is skipped, so the group cannot be had by adding an offset to the channel.
        const int groups[kChannelCount] = {2, 3, 4, 6, 7};
        for (int c = 0; c < kChannelCount; ++c)
            QCOMPARE(eqGroup(c), groups[c]);
        QCOMPARE(eqGroup(-1), -1);
        QCOMPARE(eqGroup(5), -1);
        // A channel or band past the end gives an empty frame instead of reading outside the
        // model's arrays.
        QVERIFY(eqBandCommand(5, 0).frame.isEmpty());
        QVERIFY(eqBandCommand(0, 31).frame.isEmpty());
    }

    void eqBandFromModel()
    {
        initDataModel();
        // Gain is stored in tenths of a dB, so -35 is -3.5 dB and its code is 120 - 35 = 85.
        g_eqChannels[MicrophoneChannel].gain[2] = -35;
        g_eqChannels[MicrophoneChannel].q[2] = 2.5f;
        const Command c = eqBandCommand(MicrophoneChannel, 2);
        // 400 Hz is code 255; gain -3.5 dB is code 85 (55); Q 2.5 is 25 (19).
        QCOMPARE(c.frame.toHex(' '), framed("08 03 01 02 19 55 00 FF 73").toHex(' '));

        // A broken frequency still gives a frame, never undefined behaviour.
        g_eqChannels[MicrophoneChannel].freqHz[2] = std::numeric_limits<float>::quiet_NaN();
        // 6 header bytes, the length, 7 payload bytes and the check make 15. Only the size is
        // checked, as no particular code is promised for such a frequency.
        QCOMPARE(eqBandCommand(MicrophoneChannel, 2).frame.size(), 15);
        g_eqChannels[MicrophoneChannel].freqHz[2] = 1e30f;
        QCOMPARE(eqBandCommand(MicrophoneChannel, 2).frame.size(), 15);
    }
};

QTEST_MAIN(TestFrames)
#include "tst_frames.moc"
