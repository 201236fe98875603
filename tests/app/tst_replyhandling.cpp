// The device's replies: how they are sorted and stored (DeviceReply), and the roads they
// take through the main view: connect and the five blocks, mode data, factory reset, the
// effect-mode recall and the plain acknowledgements.

#include "devicereply.h"
#include "mainview.h"
#include "controltestsupport.h"

#include "commands.h"
#include "communicationthread.h"
#include "replyassembler.h"
#include "fontsubstitutions.h"
#include "frames.h"
#include "model.h"
#include "parameterblock.h"
#include "maincontrol.h"
#include "../threadlog.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// A block as the device sends it: 10 k, then zero bytes to the block's length.
QByteArray emptyBlock(int block)
{
    // The length counts the two leading bytes, so block 1 at 90 bytes carries 88 data bytes,
    // parameter offsets 0 to 87.
    QByteArray reply(bulkBlockLength(block), '\0');
    reply[0] = 0x10;
    reply[1] = char(block);
    return reply;
}

// Puts value at the reply byte that carries parameter block offset `offset`.
void putOffset(QByteArray &reply, int firstOffset, int offset, int value, int dataStart = 2)
{
    // The header is skipped and the block's own first offset taken off: offset 128 in block 2
    // lands at 2 + 128 - 88 = 42. Mode data has a four-byte header, so its callers pass 4 as
    // dataStart. Nothing checks the index, so offset must belong to the block that firstOffset
    // names.
    reply[dataStart + offset - firstOffset] = char(value);
}

// Builds a complete mode-data reply: 35 82 09, the mode number, then the whole parameter block of
// 171 zero bytes, 175 bytes in all. Parameter offset n is therefore at byte 4 + n, and offset 170
// is the last byte.
QByteArray modeData(int mode)
{
    QByteArray reply = hex("35820900") + QByteArray(171, '\0');
    reply[3] = char(mode);
    return reply;
}

// The expected request frame is twelve bytes and differs between blocks just in byte 10, so the
// template holds 00 there and the block number replaces it. Block 5 gives a tail of 10 05 08.
QByteArray blockRequestFrame(int block)
{
    return hex("A567333131300500001000 08").replace(10, 1, QByteArray(1, char(block)));
}

// The pattern that goes out beside a block request is as long as the reply it stands for: 10, the
// block number, then 01 up to the block's length. The tests compare it whole, so a wrong length
// fails as well as a wrong number.
QByteArray blockRequestPattern(int block)
{
    return QByteArray(1, 0x10) + char(block) + QByteArray(bulkBlockLength(block) - 2, 0x01);
}

// The first child of a class, by its class name (the pages' headers are not needed here).
QWidget *childOfClass(QWidget *parent, const char *className)
{
    // The search goes through all descendants, not just direct children, and compares the exact
    // class name, so an object of a derived class does not match.
    for (QWidget *child : parent->findChildren<QWidget *>())
        if (qstrcmp(child->metaObject()->className(), className) == 0)
            return child;
    // The caller has to check for null, since a renamed page class shows up here at run time and
    // not when compiling.
    return nullptr;
}

} // namespace

// QTest::addColumn and QFETCH need a registered metatype to carry a pointer to a model variable in
// a table. The declaration must stand outside any namespace and before the first use of int * as a
// column type.
Q_DECLARE_METATYPE(int *)

class TestReplyHandling : public QObject
{
    Q_OBJECT

private:
    // Owns the view through Qt's parent and child relation. The two raw pointers below own
    // nothing: view dies with this window, and link is the shared instance that
    // CommunicationThread::shutdown ends.
    std::unique_ptr<QWidget> window;
    MainView *view = nullptr;
    CommunicationThread *link = nullptr;

    // Looked up by object name at each call, without a null check, so renaming the widget in the
    // user interface makes the helpers that build on it fail at run time.
    MainControl *control() const { return view->findChild<MainControl *>("widget_MainControl"); }
    QString statusText() const { return control()->findChild<QLabel *>("label_conn")->text(); }
    QTimer *firstDataTimer() const { return view->findChild<QTimer *>("firstDataTimer"); }
    // Stands in for a received reply by raising the link's own signal, so no device or port is
    // needed. The tests look at the model and the spies straight afterwards, so they rely on the
    // view handling the reply before emit returns.
    void deliver(const QByteArray &reply) { emit link->ReadyRead(reply); }

private slots:
    // Qt Test finds these four by name: the first pair runs once around the whole class, the
    // second pair around every test function and every row of its table. A slot called x_data
    // fills the table for x.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Sorting and storing.
    void classify_data();
    void classify();
    void bytesPastTheEndCountAsZero();
    void blockOneFromItsLayout();
    void blockTwoFromItsLayout();
    void blockThreeFromItsLayout();
    void shortBlockReadsMissingBytesAsZero();
    void otherBlocksStoreNothing_data();
    void otherBlocksStoreNothing();
    void systemBlockFromItsLayout();
    void systemBlockSignedAndUnsigned();
    void systemBlockKeepsChoicesOutsideTheirSet_data();
    void systemBlockKeepsChoicesOutsideTheirSet();
    void shortSystemBlock();
    void modeDataFromItsLayout();
    void effectModeParams_data();
    void effectModeParams();

    // Roads through the view.
    void acknowledgements_data();
    void acknowledgements();
    void connectRoadRequestsEveryBlock();
    void blockFiveEndsTheConnect_data();
    void blockFiveEndsTheConnect();
    void blockFourIsNotRead();
    void modeDataRoad_data();
    void modeDataRoad();
    void shortModeDataStoresNothing_data();
    void shortModeDataStoresNothing();
    void shortEffectModeDataStoresNothing();
    void connectAcknowledgementBehindAStrayByte();
    void modePromptInAnotherLanguageRepeatsTheLast();
    void factoryResetRoad();
    void effectModeRecallRefreshesTheEffectTab();
    void effectModeReplyGoesToTheModeItsFrameAskedFor_data();
    void effectModeReplyGoesToTheModeItsFrameAskedFor();
};

// Builds one window that all tests share, so whatever a test leaves in the model or on the pages
// is still there for the next, apart from what init() resets. If the final check fails, Qt Test
// runs none of the test functions.
void TestReplyHandling::initTestCase()
{
    logOtherThreadsToStderr();
    installFontSubstitutions();
    initDataModel();
    link = CommunicationThread::instance();
    window = std::make_unique<QWidget>();
    view = new MainView(window.get());
    window->resize(1100, 666);
    view->resize(1100, 666);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// The window, and with it the view that receives the link's signals, goes before the communication
// thread is shut down. Both raw pointers dangle from here on.
void TestReplyHandling::cleanupTestCase()
{
    window.reset();
    CommunicationThread::shutdown();
}

// Gives each row the same start. Busy begins true so that a reply which clears it can be told from
// one that leaves it alone. The rest of the model is not reset: a test that needs the defaults
// calls initDataModel() itself.
void TestReplyHandling::init()
{
    g_busy = true;
    g_factoryResetPending = false;
    g_language = 0;
    g_mode = 1;
    g_effectMode = 0;
    link->linkType = CommunicationThread::NoLink;
    // Puts a marker in the status label that no reply writes, so finding it later proves that the
    // reply left the status display alone.
    control()->setLinkStatus(QString(), QStringLiteral("标记"), QString());
}

// A factory reset acknowledgement starts the single-shot timer, and the row that tests it ends
// long before the timer does. Left running, it would send a mode request in the middle of a later
// test and upset its write count.
void TestReplyHandling::cleanup()
{
    firstDataTimer()->stop();
    link->linkType = CommunicationThread::NoLink;
}

// The rows pin down the order of the checks. 35 in byte 0 or 82 in byte 1 makes an
// acknowledgement, with group and item from bytes 2 and 3; failing that, 10 in byte 0 makes a
// block numbered by byte 1; anything else is ignored.
void TestReplyHandling::classify_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("block");
    using K = DeviceReply::Kind;
    QTest::newRow("acknowledgement") << hex("3582017F") << int(K::Acknowledgement) << 1 << 0x7F << 0;
    QTest::newRow("35 alone is enough") << hex("35000900") << int(K::Acknowledgement) << 9 << 0 << 0;
    QTest::newRow("82 alone is enough") << hex("00820812") << int(K::Acknowledgement) << 8 << 0x12 << 0;
    // This row fixes the precedence: the 10 would make it a block, but the 82 behind it wins, and
    // block stays 0.
    QTest::newRow("10 82 is an acknowledgement") << hex("10820100") << int(K::Acknowledgement) << 1 << 0 << 0;
    QTest::newRow("block 3") << hex("1003") + QByteArray(41, 1) << int(K::Block) << 0 << 0 << 3;
    QTest::newRow("block 0") << hex("1000") << int(K::Block) << 0 << 0 << 0;
    QTest::newRow("lone 10") << hex("10") << int(K::Block) << 0 << 0 << 0;
    // One stray byte in front moves 35 to byte 1 and 82 to byte 2, so neither test matches and the
    // reply is dropped.
    QTest::newRow("preceded acknowledgement") << hex("003582017F") << int(K::Ignored) << 0 << 0 << 0;
    QTest::newRow("other") << hex("4F4B") << int(K::Ignored) << 0 << 0 << 0;
    QTest::newRow("empty") << QByteArray() << int(K::Ignored) << 0 << 0 << 0;
    QTest::newRow("short acknowledgement") << hex("35") << int(K::Acknowledgement) << 0 << 0 << 0;
    QTest::newRow("three bytes") << hex("358209") << int(K::Acknowledgement) << 9 << 0 << 0;
}

void TestReplyHandling::classify()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, kind);
    QFETCH(int, group);
    QFETCH(int, item);
    QFETCH(int, block);
    const DeviceReply::Header header = DeviceReply::classify(reply);
    QCOMPARE(int(header.kind), kind);
    QCOMPARE(header.group, group);
    QCOMPARE(header.item, item);
    QCOMPARE(header.block, block);
}

// byteAt is the bounds check the parsers lean on: bytes come back unsigned, FF as 255 and not -1,
// and an index before the start or past the end gives 0 instead of reading outside the array.
void TestReplyHandling::bytesPastTheEndCountAsZero()
{
    const QByteArray reply = hex("FF80");
    QCOMPARE(DeviceReply::byteAt(reply, 0), 255);
    QCOMPARE(DeviceReply::byteAt(reply, 1), 128);
    QCOMPARE(DeviceReply::byteAt(reply, 2), 0);
    QCOMPARE(DeviceReply::byteAt(reply, -1), 0);
    QCOMPARE(DeviceReply::byteAt(QByteArray(), 0), 0);
}

void TestReplyHandling::blockOneFromItsLayout()
{
    QByteArray reply = emptyBlock(1);
    // A gain code is 120 plus the gain in tenths of a decibel, and the model keeps the tenths:
    // code 123 is stored as 3. Q is ten times the value, so 13 gives 1.3. Frequencies take two
    // bytes, high byte first, which is why their offsets step by two.
    for (int band = 0; band < 10; ++band) {
        putOffset(reply, 0, band, 120 + band);          // music gain codes
        putOffset(reply, 0, 10 + band, 10 + band);      // Q codes
        putOffset(reply, 0, 20 + 2 * band, 0x01);       // frequency 0x01D8 = 1001 Hz
        putOffset(reply, 0, 21 + 2 * band, 0xD8);
    }
    putOffset(reply, 0, 40, 3);      // output limit
    putOffset(reply, 0, 54, 50);     // centre music volume
    putOffset(reply, 0, 55, 60);
    putOffset(reply, 0, 56, 0x47);   // EFF IN C on
    putOffset(reply, 0, 57, 100);    // centre gain code: -2.0 dB
    putOffset(reply, 0, 60, 25);     // centre Q 2.5
    putOffset(reply, 0, 63, 0x00);   // centre frequency 150 Hz (code 130)
    putOffset(reply, 0, 64, 0x82);
    putOffset(reply, 0, 69, 200);    // subwoofer cuts: unsigned
    putOffset(reply, 0, 70, 0xFF);
    putOffset(reply, 0, 71, 240);    // subwoofer gain +12 dB
    putOffset(reply, 0, 83, 70);     // subwoofer volume
    putOffset(reply, 0, 84, 20);
    putOffset(reply, 0, 85, 0xFF);   // inverted, a signed byte
    // True means that the block number is one that carries parameters; block 0 and blocks 4 to 6
    // give false in a later test.
    QVERIFY(DeviceReply::storeParameterPart(reply, 1));

    const EqChannel &music = g_eqChannels[MusicChannel];
    for (int band = 0; band < 10; ++band) {
        QCOMPARE(music.gain[band], float(band));
        QCOMPARE(music.q[band], float((10 + band) / 10.0));
        QCOMPARE(music.freqHz[band], 1001.0f);
    }
    QCOMPARE(g_musicOutLimit, 3);
    QCOMPARE(g_centreMusicVolume, 50);
    QCOMPARE(g_centreMicVolume, 60);
    QCOMPARE(g_centreEffectIn, 0x47);
    QCOMPARE(g_eqChannels[CentreChannel].gain[0], -20.0f);
    QCOMPARE(g_eqChannels[CentreChannel].q[0], 2.5f);
    QCOMPARE(g_eqChannels[CentreChannel].freqHz[0], 150.0f);
    QCOMPARE(g_subLowCut, 200);
    // The same byte FF reads as 255 here and as -1 for g_subInvert below. Signedness belongs to
    // each field, so one common conversion for all of them would break one of the two.
    QCOMPARE(g_subHighCut, 255);
    QCOMPARE(g_eqChannels[SubwooferChannel].gain[0], 120.0f);
    QCOMPARE(g_subVolume, 70);
    QCOMPARE(g_subMicVolume, 20);
    QCOMPARE(g_subInvert, -1);
}

void TestReplyHandling::blockTwoFromItsLayout()
{
    QByteArray reply = emptyBlock(2);
    putOffset(reply, 88, 88, 130);   // microphone band 0 gain +1.0 dB
    putOffset(reply, 88, 97, 110);   // band 9 gain -1.0 dB
    putOffset(reply, 88, 98, 7);     // band 0 Q 0.7
    putOffset(reply, 88, 126, 0x0B); // band 9 frequency: code 0x0B22 = 20000 Hz
    putOffset(reply, 88, 127, 0x27);
    putOffset(reply, 88, 128, 155);  // low cut, unsigned: 200 Hz
    putOffset(reply, 88, 129, 3);    // H_Curve
    // Offset 129 lands at 2 + 129 - 88 = 43, the last index, so a size of 44 confirms that the
    // offsets put above end exactly where the block does.
    QCOMPARE(reply.size(), 44);
    QVERIFY(DeviceReply::storeParameterPart(reply, 2));
    const EqChannel &mic = g_eqChannels[MicrophoneChannel];
    QCOMPARE(mic.gain[0], 10.0f);
    QCOMPARE(mic.gain[9], -10.0f);
    QCOMPARE(mic.q[0], 0.7f);
    QCOMPARE(mic.freqHz[9], 20000.0f);
    // The low cut stays in the model as its raw code, 155, whereas the equaliser frequencies are
    // turned into hertz when stored.
    QCOMPARE(g_micLowCut, 155);
    QCOMPARE(g_micHCurve, 3);
}

void TestReplyHandling::blockThreeFromItsLayout()
{
    QByteArray reply = emptyBlock(3);
    putOffset(reply, 130, 130, 150); // effect band 0 gain +3.0 dB
    putOffset(reply, 130, 133, 40);  // Q 4.0
    putOffset(reply, 130, 136, 0x00);
    putOffset(reply, 130, 137, 0x14); // 40 Hz
    // Fills echo parameters at offsets 142 to 151 and reverb parameters at 152 to 161 with
    // different runs, so swapped tables would show. The signed value at offset 152 has to be put
    // after this loop, or the loop would overwrite it with 20.
    for (int i = 0; i < kEffectParamCount; ++i) {
        putOffset(reply, 130, 142 + i, i + 1);
        putOffset(reply, 130, 152 + i, 20 + i);
    }
    putOffset(reply, 130, 152, 0x80); // a signed byte: -128
    putOffset(reply, 130, 162, 0x01); // echo high pass 472, a word
    putOffset(reply, 130, 163, 0xD8);
    putOffset(reply, 130, 164, 0x05); // echo low pass 1400
    putOffset(reply, 130, 165, 0x78);
    putOffset(reply, 130, 166, 0x00);
    putOffset(reply, 130, 167, 0xFF); // words are never signed
    putOffset(reply, 130, 168, 0x02);
    putOffset(reply, 130, 169, 0x00);
    putOffset(reply, 130, 170, 4);    // effect mode
    QCOMPARE(reply.size(), 43);
    QVERIFY(DeviceReply::storeParameterPart(reply, 3));
    const EqChannel &effect = g_eqChannels[EffectChannel];
    QCOMPARE(effect.gain[0], 30.0f);
    QCOMPARE(effect.q[0], 4.0f);
    QCOMPARE(effect.freqHz[0], 40.0f);
    for (int i = 0; i < kEffectParamCount; ++i)
        QCOMPARE(g_echoModeParams[i], i + 1);
    QCOMPARE(g_reverbModeParams[0], -128);
    QCOMPARE(g_reverbModeParams[9], 29);
    QCOMPARE(g_echoHighPass, 472);
    QCOMPARE(g_echoLowPass, 1400);
    // The word 00 FF must give 255. Reading its low byte as signed would turn it into -1, although
    // bytes of the same block at 142 to 161 are signed.
    QCOMPARE(g_reverbHighPass, 255);
    QCOMPARE(g_reverbLowPass, 512);
    QCOMPARE(g_effectMode, 4);
}

// A block cut short is still accepted, and the fields past its end are overwritten, not kept. The
// settings made first are non-zero so that this can be seen. A zero code is then converted as
// usual: Q becomes 0 and the frequency 20 Hz, the lowest code.
void TestReplyHandling::shortBlockReadsMissingBytesAsZero()
{
    g_micLowCut = 77;
    g_micHCurve = 2;
    g_eqChannels[MicrophoneChannel].q[9] = 3.0f;
    QByteArray reply = emptyBlock(2).left(12); // microphone gains of bands 0 to 9 only
    reply[2] = char(140);
    QVERIFY(DeviceReply::storeParameterPart(reply, 2));
    const EqChannel &mic = g_eqChannels[MicrophoneChannel];
    QCOMPARE(mic.gain[0], 20.0f);
    QCOMPARE(mic.q[9], 0.0f);
    QCOMPARE(mic.freqHz[9], 20.0f);
    QCOMPARE(g_micLowCut, 0);
    QCOMPARE(g_micHCurve, 0);
}

void TestReplyHandling::otherBlocksStoreNothing_data()
{
    QTest::addColumn<int>("block");
    QTest::newRow("0") << 0;
    QTest::newRow("4") << 4;
    QTest::newRow("5") << 5;
    QTest::newRow("6") << 6;
}

// The reply is as long as the longest parameter block and full of 33, so storing any part of it
// would alter the model. Comparing the model's built parameter block before and after covers all
// the fields such a block carries.
void TestReplyHandling::otherBlocksStoreNothing()
{
    QFETCH(int, block);
    initDataModel();
    const QByteArray before = buildParameterBlock();
    QByteArray reply(90, char(0x33));
    QVERIFY(!DeviceReply::storeParameterPart(reply, block));
    QCOMPARE(buildParameterBlock(), before);
}

// The system block is addressed by plain reply index, without putOffset. values[i] is what goes
// into byte i, starting at 2 behind the header, and neighbouring fields mostly differ so that a
// shifted or swapped index is noticed.
void TestReplyHandling::systemBlockFromItsLayout()
{
    QByteArray reply = emptyBlock(5);
    const int values[] = {0, 0, 41, 70, 12, 42, 71, 13, 43, 72, 14, 6, 1, 2, 3, 4, 5, 6, 0, 2, 7, 0, 0, 9, 0};
    for (int i = 2; i < 25; ++i)
        reply[i] = char(values[i]);
    reply[22] = 0; // graphic EQ
    for (int i = 25; i < 32; ++i)
        reply[i] = char(99); // not read
    DeviceReply::storeSystemBlock(reply);
    QCOMPARE(g_musicVolume, 41);
    QCOMPARE(g_musicMaxVolume, 70);
    QCOMPARE(g_musicPowerOnVolume, 12);
    QCOMPARE(g_micVolume, 42);
    QCOMPARE(g_micMaxVolume, 71);
    QCOMPARE(g_micPowerOnVolume, 13);
    QCOMPARE(g_effectVolume, 43);
    QCOMPARE(g_effectMaxVolume, 72);
    QCOMPARE(g_effectPowerOnVolume, 14);
    QCOMPARE(g_mode, 6);
    QCOMPARE(g_systemExtra1, 1);
    QCOMPARE(g_systemExtra6, 6);
    QCOMPARE(g_mute, 0);
    QCOMPARE(g_micFeedback, 2);
    QCOMPARE(g_musicInput, 7);
    QCOMPARE(g_exciter, 0);
    // One byte, number 22, chooses the equaliser kind for all channels together, so each of them
    // has to follow it.
    for (const EqChannel &channel : g_eqChannels)
        QCOMPARE(channel.parametric, 0);
    QCOMPARE(g_musicKey, 9);
    QCOMPARE(g_panelLock, 0);
}

void TestReplyHandling::systemBlockSignedAndUnsigned()
{
    QByteArray reply = emptyBlock(5);
    // Mode 3 and key 5 are valid choices; the bytes under test here are the ones that may take any
    // value.
    reply[11] = 3;
    reply[18] = char(0xFF); // mute on: signed, -1 (any non-zero is on)
    reply[21] = char(0xFF); // exciter on
    reply[22] = char(0x7F); // parametric
    reply[23] = 5;
    reply[24] = char(0xFF); // panel unlocked: the one unsigned byte
    reply[16] = char(0x90);
    DeviceReply::storeSystemBlock(reply);
    QCOMPARE(g_mute, -1);
    QCOMPARE(g_exciter, -1);
    QCOMPARE(g_panelLock, 255);
    // 90 is 144 unsigned, and as a signed byte 144 - 256 = -112.
    QCOMPARE(g_systemExtra5, -112);
    for (const EqChannel &channel : g_eqChannels)
        QCOMPARE(channel.parametric, 127);
}

// Each row names the reply byte to spoil, the bad value, the model variable it would reach and the
// value that must survive. The values lie just outside the accepted set on either side; FF is read
// as -1. The variables are globals, so their addresses stay valid for as long as the table lives.
void TestReplyHandling::systemBlockKeepsChoicesOutsideTheirSet_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value");
    QTest::addColumn<int *>("setting");
    QTest::addColumn<int>("kept");
    QTest::newRow("mode 0") << 11 << 0 << &g_mode << 4;
    QTest::newRow("mode 9") << 11 << 9 << &g_mode << 4;
    QTest::newRow("feedback 4") << 19 << 4 << &g_micFeedback << 1;
    QTest::newRow("feedback -1") << 19 << 0xFF << &g_micFeedback << 1;
    QTest::newRow("input 0") << 20 << 0 << &g_musicInput << 3;
    QTest::newRow("input 10") << 20 << 10 << &g_musicInput << 3;
    QTest::newRow("key 11") << 23 << 11 << &g_musicKey << 5;
    QTest::newRow("key -1") << 23 << 0xFF << &g_musicKey << 5;
}

// The pages pick a button or a label by these; a value outside the set keeps the model's.
void TestReplyHandling::systemBlockKeepsChoicesOutsideTheirSet()
{
    QFETCH(int, byte);
    QFETCH(int, value);
    QFETCH(int *, setting);
    QFETCH(int, kept);
    QByteArray reply = emptyBlock(5);
    reply[11] = 4;
    reply[19] = 1;
    reply[20] = 3;
    reply[23] = 5;
    // The first pass stores valid choices, so the kept value comes from this test and not from
    // whatever ran before. The second pass changes one choice and the music volume.
    DeviceReply::storeSystemBlock(reply);
    QCOMPARE(*setting, kept);
    reply[byte] = char(value);
    reply[2] = 33;
    DeviceReply::storeSystemBlock(reply);
    QCOMPARE(*setting, kept);
    QCOMPARE(g_musicVolume, 33); // the rest of the block is still stored
}

// Missing bytes read as 0, and what follows depends on the field: 0 is a valid key and panel
// state, so 7 and 255 are replaced, but it is outside the set of modes, so mode 3 stays. Byte 2 is
// 28, which gives the volume 40.
void TestReplyHandling::shortSystemBlock()
{
    g_musicKey = 7;
    g_mode = 3;
    g_panelLock = 255;
    DeviceReply::storeSystemBlock(hex("100528"));
    QCOMPARE(g_musicVolume, 40);
    QCOMPARE(g_musicMaxVolume, 0);
    QCOMPARE(g_musicKey, 0);
    QCOMPARE(g_panelLock, 0);
    QCOMPARE(g_mode, 3); // 0 is no mode
}

// Mode data carries all 171 parameter bytes in one reply, with the same signs and conversions as
// blocks 1 to 3. For example offset 152 goes to byte 156, and 81 is stored as 129 - 256 = -127.
void TestReplyHandling::modeDataFromItsLayout()
{
    initDataModel();
    g_mode = 2;
    QByteArray reply = modeData(7);
    putOffset(reply, 0, 0, 100, 4);   // music band 0 gain -2.0 dB
    putOffset(reply, 0, 69, 230, 4);  // subwoofer low cut, unsigned
    putOffset(reply, 0, 85, 0xFF, 4); // signed
    putOffset(reply, 0, 128, 150, 4); // microphone low cut, unsigned
    putOffset(reply, 0, 152, 0x81, 4);
    putOffset(reply, 0, 170, 4, 4);
    QCOMPARE(reply.size(), 175);
    DeviceReply::storeModeData(reply);
    QCOMPARE(g_eqChannels[MusicChannel].gain[0], -20.0f);
    QCOMPARE(g_subLowCut, 230);
    QCOMPARE(g_subInvert, -1);
    QCOMPARE(g_micLowCut, 150);
    QCOMPARE(g_reverbModeParams[0], -127);
    QCOMPARE(g_effectMode, 4);
    QCOMPARE(g_mode, 2); // the mode number of byte 3 is not stored
}

void TestReplyHandling::effectModeParams_data()
{
    QTest::addColumn<int>("effectMode");
    QTest::addColumn<bool>("echo");
    QTest::addColumn<bool>("reverb");
    QTest::newRow("echo") << 0 << true << false;
    QTest::newRow("reverb") << 4 << false << true;
    QTest::newRow("other") << 2 << false << false;
}

// Both tables start at -5, a value that unsigned reply bytes cannot produce, so an untouched table
// is recognised for certain. The parameters begin at byte 4. They are unsigned in this reply, C8
// giving 200, whereas the same parameters inside a parameter block are signed.
void TestReplyHandling::effectModeParams()
{
    QFETCH(int, effectMode);
    QFETCH(bool, echo);
    QFETCH(bool, reverb);
    for (int i = 0; i < kEffectParamCount; ++i)
        g_echoModeParams[i] = g_reverbModeParams[i] = -5;
    g_effectMode = effectMode == 4 ? 0 : 4; // the mode asked for counts, not the one in force
    const QByteArray reply = hex("3582041B C8 01 02 03 04 05 06 07 08 FF");
    QCOMPARE(DeviceReply::storeEffectModeParams(reply, effectMode), echo || reverb);
    const int expected[] = {200, 1, 2, 3, 4, 5, 6, 7, 8, 255}; // unsigned
    for (int i = 0; i < kEffectParamCount; ++i) {
        QCOMPARE(g_echoModeParams[i], echo ? expected[i] : -5);
        QCOMPARE(g_reverbModeParams[i], reverb ? expected[i] : -5);
    }
    // The storing function itself does not refuse a short reply: one parameter is stored and the
    // rest become 0. Refusing is left to the road through the view, which a later test covers.
    DeviceReply::storeEffectModeParams(hex("3582041B 09"), 0);
    QCOMPARE(g_echoModeParams[0], 9);
    QCOMPARE(g_echoModeParams[1], 0); // missing bytes count as 0
}

// Each row is one reply and everything the view may do about it: a write, the busy and reset
// flags, a close signal, the status text and the prompts. Most rows expect next to nothing, which
// guards against an acknowledgement setting off something that belongs to another one.
void TestReplyHandling::acknowledgements_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("written");      // pattern of the one write, or empty
    QTest::addColumn<bool>("busy");               // g_busy after (it starts true)
    QTest::addColumn<bool>("factoryReset");
    QTest::addColumn<int>("closes");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("prompts");
    const QByteArray none;
    const QString kept = QStringLiteral("标记");
    QTest::newRow("connect") << hex("3582017F") << blockRequestPattern(1) << true << false << 0 << kept << QStringList();
    // A disconnect clears busy, asks for the link to be closed and changes the status text, all
    // without a write or a prompt. The row after it shows the same for a reply that starts with
    // 10.
    QTest::newRow("disconnect") << hex("35820100") << none << false << false << 1 << "设备已断开" << QStringList();
    QTest::newRow("10 82 disconnect") << hex("10820100") << none << false << false << 1 << "设备已断开" << QStringList();
    QTest::newRow("link, other") << hex("35820105") << none << true << false << 0 << kept << QStringList();
    QTest::newRow("effect, other") << hex("35820402") << none << true << false << 0 << kept << QStringList();
    QTest::newRow("subwoofer") << hex("35820701") << none << true << false << 0 << kept << QStringList();
    QTest::newRow("factory reset") << hex("358208FF") << none << true << true << 0 << kept << QStringList();
    QTest::newRow("system, other") << hex("3582080C") << none << true << false << 0 << kept << QStringList();
    QTest::newRow("mode data") << modeData(2) << none << false << false << 0 << kept
                               << QStringList{"调用完成！|调用模式完成！"};
    // One byte less than the full 175: the load is over, so busy is cleared, but no prompt claims
    // success.
    QTest::newRow("mode data of 174 bytes") << modeData(2).left(174) << none << false << false << 0 << kept << QStringList();
    QTest::newRow("save") << hex("35821200") << none << true << false << 0 << kept
                          << QStringList{"保存完成！| 保存完成！"};
    QTest::newRow("bulk write") << hex("358213D5") << none << true << false << 0 << kept << QStringList();
    QTest::newRow("effect mode") << hex("3582041B") + QByteArray(10, 1) << none << true << false << 0 << kept
                                 << QStringList{"调用完成！|效果模式调用完成！"};
    // Four header bytes and nine parameters, one short of the full 14. Unlike short mode data, it
    // leaves busy as it was.
    QTest::newRow("effect mode of 13 bytes") << hex("3582041B") + QByteArray(9, 1) << none << true << false << 0 << kept << QStringList();
    QTest::newRow("one byte") << hex("35") << none << true << false << 0 << kept << QStringList();
    QTest::newRow("empty") << QByteArray() << none << true << false << 0 << kept << QStringList();
    // The explicit length 1 is needed because "\0" taken as a C string is empty, and the
    // replacement would then remove the byte instead of setting it to 0.
    QTest::newRow("block 0") << emptyBlock(1).replace(1, 1, "\0", 1) << none << true << false << 0 << kept << QStringList();
    QTest::newRow("block 6") << emptyBlock(1).replace(1, 1, "\x06", 1) << none << true << false << 0 << kept << QStringList();
}

void TestReplyHandling::acknowledgements()
{
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, written);
    QFETCH(bool, busy);
    QFETCH(bool, factoryReset);
    QFETCH(int, closes);
    QFETCH(QString, status);
    QFETCH(QStringList, prompts);
    // The spies and the recorder have to exist before the reply is delivered, because a spy counts
    // just the signals raised after its creation.
    QSignalSpy writes(view, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QSignalSpy close(view, SIGNAL(CommunicationClose()));
    PromptRecorder recorder;
    deliver(reply);
    // Checking the count first also protects the access below: QCOMPARE returns from the test on
    // failure, so at(0) is not reached with an empty list.
    QCOMPARE(writes.count(), written.isEmpty() ? 0 : 1);
    if (!written.isEmpty())
        QCOMPARE(writes.at(0).at(0).toByteArray(), written);
    QCOMPARE(g_busy, busy);
    QCOMPARE(g_factoryResetPending, factoryReset);
    QCOMPARE(close.count(), closes);
    QCOMPARE(statusText(), status);
    QCOMPARE(recorder.seen, prompts);
}

// Requests are chained: the acknowledgement asks for block 1, and the arrival of each block asks
// for the next. So on turn k exactly k writes have been made, and the last turn, delivering block
// 4, makes the fifth.
void TestReplyHandling::connectRoadRequestsEveryBlock()
{
    QSignalSpy writes(view, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    deliver(hex("3582017F"));
    for (int block = 1; block <= 4; ++block) {
        QCOMPARE(writes.count(), block);
        QCOMPARE(writes.at(block - 1).at(0).toByteArray(), blockRequestPattern(block));
        QCOMPARE(writes.at(block - 1).at(1).toByteArray(), blockRequestFrame(block));
        QVERIFY(g_busy); // only the end of block 5 clears it
        deliver(emptyBlock(block));
    }
    QCOMPARE(writes.count(), 5);
    QCOMPARE(writes.at(4).at(0).toByteArray(), blockRequestPattern(5));
    QCOMPARE(writes.at(4).at(1).toByteArray(), hex("A5673331313005 0000100508"));
    QCOMPARE(writes.at(0).at(1).toByteArray(), hex("A5673331313005 0000100108"));
    QCOMPARE(blockRequestPattern(1).size(), 90);
}

// What differs is how the end is reported. Over the serial link the status label changes, over TCP
// it keeps the marker, and with a factory reset pending it keeps the marker even on the serial
// link and another prompt is shown.
void TestReplyHandling::blockFiveEndsTheConnect_data()
{
    QTest::addColumn<int>("linkType");
    QTest::addColumn<bool>("factoryReset");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("serial") << int(CommunicationThread::SerialLink) << false << "已连接" << "连接完成！|     设备连接完成！";
    QTest::newRow("tcp") << int(CommunicationThread::TcpLink) << false << "标记" << "连接完成！|     设备连接完成！";
    QTest::newRow("after a factory reset") << int(CommunicationThread::SerialLink) << true << "标记"
                                           << "恢复成功！|成功恢复出厂设置！";
}

void TestReplyHandling::blockFiveEndsTheConnect()
{
    QFETCH(int, linkType);
    QFETCH(bool, factoryReset);
    QFETCH(QString, status);
    QFETCH(QString, prompt);
    link->linkType = linkType;
    g_factoryResetPending = factoryReset;
    QSignalSpy writes(view, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QByteArray reply = emptyBlock(5);
    reply[2] = 37; // music volume, shown by the control page after the refresh
    reply[3] = 80;
    reply[11] = 5;
    PromptRecorder recorder;
    deliver(reply);
    QCOMPARE(recorder.seen, QStringList{prompt});
    QCOMPARE(writes.count(), 0);
    QVERIFY(!g_busy);
    QVERIFY(!g_factoryResetPending);
    QCOMPARE(statusText(), status);
    // The colour of the label and the picture on the button go with the connected text, so they
    // are checked in the one row that sets it.
    if (status == "已连接") {
        QCOMPARE(control()->findChild<QLabel *>("label_conn")->styleSheet(), QString("color:#00EE00;"));
        QCOMPARE(control()->findChild<QPushButton *>("pushButton_conn")->styleSheet(), QString("border-image: url(:/Image/img/on.png);"));
    }
    // The slider and the mode button show that the pages were reloaded after the system block was
    // stored; storing alone would change the model but not the widgets.
    QCOMPARE(control()->volumeSlider(0)->value(), 37);
    QCOMPARE(control()->modeButton(5)->styleSheet(), g_buttonStyleSelected);
}

// The content of block 4 is dropped, but its arrival still matters: it triggers the request for
// block 5, without which the connect would never finish.
void TestReplyHandling::blockFourIsNotRead()
{
    initDataModel();
    const QByteArray before = buildParameterBlock();
    QSignalSpy writes(view, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    deliver(hex("1004") + QByteArray(42, char(0x55)));
    QCOMPARE(buildParameterBlock(), before);
    QCOMPARE(writes.count(), 1);
    QCOMPARE(writes.at(0).at(1).toByteArray(), blockRequestFrame(5));
}

void TestReplyHandling::modeDataRoad_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("Chinese") << 0 << "调用完成！|调用模式完成！";
    QTest::newRow("English") << 1 << "Load！|Load User Mode complete!";
}

// A mode load outside a factory reset ends with this one reply: the data is stored, busy is
// cleared, the prompt comes in the chosen language and nothing further is requested.
void TestReplyHandling::modeDataRoad()
{
    QFETCH(int, language);
    QFETCH(QString, prompt);
    g_language = language;
    g_mode = 3;
    QByteArray reply = modeData(3);
    putOffset(reply, 0, 40, 5, 4); // music output limit
    QSignalSpy writes(view, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    PromptRecorder recorder;
    deliver(reply);
    QCOMPARE(recorder.seen, QStringList{prompt});
    QVERIFY(!g_busy);
    QCOMPARE(writes.count(), 0);
    QCOMPARE(g_musicOutLimit, 5);
    QCOMPARE(g_mode, 3);
}

// Part of a mode is no mode: the model keeps what it had, nothing claims success, and the
// load is over (a factory reset waiting for it too), so the program is not left busy.
void TestReplyHandling::shortModeDataStoresNothing_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("factoryReset");
    QTest::newRow("4 bytes") << hex("35820904") << false;
    QTest::newRow("87 bytes") << modeData(4).left(87) << false;
    QTest::newRow("174 bytes") << modeData(4).left(174) << false;
    QTest::newRow("87 bytes after a factory reset") << modeData(4).left(87) << true;
}

void TestReplyHandling::shortModeDataStoresNothing()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, factoryReset);
    initDataModel();
    // These two sit at reply bytes 44 and 74, inside even the 87-byte rows, whose data there is
    // zero. Storing the part that did arrive would therefore wipe them and be caught, as would
    // zeros taken for absent bytes. They must be set before the snapshot below is taken.
    g_musicOutLimit = 4;
    g_subHighCut = 255;
    g_factoryResetPending = factoryReset;
    const QByteArray before = buildParameterBlock();
    QSignalSpy writes(view, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    PromptRecorder recorder;
    deliver(reply);
    QVERIFY(recorder.seen.isEmpty());
    QVERIFY(!g_busy);
    QVERIFY(!g_factoryResetPending);
    QCOMPARE(writes.count(), 0);
    QCOMPARE(buildParameterBlock(), before);
    QCOMPARE(g_musicOutLimit, 4);
}

void TestReplyHandling::shortEffectModeDataStoresNothing()
{
    g_effectMode = 0;
    for (int i = 0; i < kEffectParamCount; ++i)
        g_echoModeParams[i] = 30 + i;
    PromptRecorder recorder;
    // Seven parameters of ten. The first would change 30 to 12, so a partial store would be
    // noticed as surely as a false prompt.
    deliver(hex("3582041B 0C 03 28 28 32 40 32"));
    QVERIFY(recorder.seen.isEmpty());
    for (int i = 0; i < kEffectParamCount; ++i)
        QCOMPARE(g_echoModeParams[i], 30 + i);
}

// The link passes a reply on from where it begins, so a stray byte in front of the connect
// acknowledgement no longer stops the read of the blocks.
void TestReplyHandling::connectAcknowledgementBehindAStrayByte()
{
    const Command connect = connectCommand();
    const QByteArray read = hex("003582017F");
    ReplyAssembler assembler;
    // The assembler is driven by hand here, without a running link: it is told the shape of the
    // reply that the connect command expects, then fed five bytes.
    assembler.written(1, replyShape(connect.pattern), 0);
    assembler.feed(read, 10);
    const QList<ReplyAssembler::Answer> answers = assembler.takeAnswers();
    QCOMPARE(answers.size(), 1);
    // The leading 00 is gone, which matters because DeviceReply::classify ignores the five-byte
    // form. The trimmed reply then goes through the view and must bring the request for block 1.
    QCOMPARE(answers.first().bytes, read.mid(1));
    QSignalSpy writes(view, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    deliver(answers.first().bytes);
    QCOMPARE(writes.count(), 1);
    QCOMPARE(writes.at(0).at(1).toByteArray(), blockRequestFrame(1));
}

// Language 2 has no text of its own for this prompt, so the one shown last appears again. The save
// reply comes first, in language 0, to make that last text a known one. The load itself still ends
// and clears busy.
void TestReplyHandling::modePromptInAnotherLanguageRepeatsTheLast()
{
    PromptRecorder recorder;
    deliver(hex("35821200")); // the save prompt
    g_language = 2;
    deliver(modeData(1));
    QCOMPARE(recorder.seen, (QStringList{"保存完成！| 保存完成！", "保存完成！| 保存完成！"}));
    QVERIFY(!g_busy);
}

void TestReplyHandling::factoryResetRoad()
{
    g_mode = 6;
    QSignalSpy writes(view, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QElapsedTimer clock;
    clock.start();
    // The acknowledgement sends nothing itself. It marks the reset as pending and starts the
    // timer, and the first request goes out when that runs out.
    deliver(hex("358208FF"));
    QVERIFY(g_factoryResetPending);
    QCOMPARE(firstDataTimer()->interval(), 800);
    QVERIFY(firstDataTimer()->isSingleShot());
    QCOMPARE(writes.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(writes.count(), 1, 5000);
    // The limit is below the 800 ms interval because Qt's default timers are coarse and may fire
    // slightly early; 700 still proves that the view waited.
    QVERIFY2(clock.elapsed() >= 700, qPrintable(QString::number(clock.elapsed())));
    // The request names the mode in force, 6, as the last byte of the pattern and as byte 8 of the
    // frame.
    QCOMPARE(writes.at(0).at(0).toByteArray(), hex("35820906"));
    QCOMPARE(writes.at(0).at(1).toByteArray(), hex("A5673331313005 0906100108"));

    // The mode data asks for the system block and shows nothing yet.
    PromptRecorder recorder;
    QByteArray reply = modeData(6);
    putOffset(reply, 0, 40, 2, 4);
    deliver(reply);
    QVERIFY(recorder.seen.isEmpty());
    QVERIFY(g_factoryResetPending);
    QVERIFY(!g_busy);
    QCOMPARE(g_musicOutLimit, 2);
    QCOMPARE(writes.count(), 2);
    QCOMPARE(writes.at(1).at(0).toByteArray(), blockRequestPattern(5));
    QCOMPARE(writes.at(1).at(1).toByteArray(), blockRequestFrame(5));

    // Over the serial link block 5 would normally set the connected status. Choosing that link
    // makes the unchanged marker below prove that the pending reset held it back.
    link->linkType = CommunicationThread::SerialLink;
    deliver(emptyBlock(5).replace(11, 1, "\x06", 1));
    QCOMPARE(recorder.seen, QStringList{"恢复成功！|成功恢复出厂设置！"});
    QVERIFY(!g_factoryResetPending);
    QCOMPARE(statusText(), QString("标记")); // the status display stays
    QCOMPARE(writes.count(), 2);
}

// Shows that a recall reloads one tab and no more. The music limit is put on its slider as 0 and
// then changed to 6 in the model alone, so a reload of the music page would move the slider to 6.
void TestReplyHandling::effectModeRecallRefreshesTheEffectTab()
{
    g_effectMode = 0;
    auto *tabs = view->findChild<QTabWidget *>("tabWidget");
    // The tab index is the channel number, so the order of the tabs and the channel enumeration
    // have to stay in step.
    QWidget *echoPage = childOfClass(tabs->widget(EffectChannel), "mode_effect1");
    QWidget *musicPage = childOfClass(tabs->widget(MusicChannel), "Music");
    QVERIFY(echoPage && musicPage);
    auto *echoRepeat = echoPage->findChild<QSlider *>("horizontalSlider_1");
    auto *musicLimit = musicPage->findChild<QSlider *>("horizontalSlider");
    QVERIFY(echoRepeat && musicLimit);
    g_musicOutLimit = 0;
    view->refreshPages();
    g_musicOutLimit = 6;
    PromptRecorder recorder;
    deliver(hex("3582041B 0C 03 28 28 32 40 32 40 00 00"));
    QCOMPARE(g_echoModeParams[0], 12);
    QCOMPARE(echoRepeat->value(), 12);
    QCOMPARE(musicLimit->value(), 0); // only the effect tab reloads
    QCOMPARE(recorder.seen, QStringList{"调用完成！|效果模式调用完成！"});
    QVERIFY(g_busy); // not cleared by the recall
}

// Reverb asked for, then echo clicked before the answer came: the answer holds the reverb
// parameters, whatever mode the page shows when it is handled.
void TestReplyHandling::effectModeReplyGoesToTheModeItsFrameAskedFor_data()
{
    QTest::addColumn<int>("askedFor");
    QTest::addColumn<int>("inForce");
    QTest::newRow("reverb asked, echo in force") << 4 << 0;
    QTest::newRow("echo asked, reverb in force") << 0 << 4;
}

void TestReplyHandling::effectModeReplyGoesToTheModeItsFrameAskedFor()
{
    QFETCH(int, askedFor);
    QFETCH(int, inForce);
    for (int i = 0; i < kEffectParamCount; ++i)
        g_echoModeParams[i] = g_reverbModeParams[i] = 7;
    g_effectMode = inForce;
    PromptRecorder recorder;
    // The reply has no field for the mode, just its header and ten parameters. The view learns the
    // mode from the request frame handed over as the second argument, so the link must pass on the
    // frame that the reply answers.
    emit link->ReadyRead(hex("3582041B 0C 03 28 28 32 40 32 40 00 00"), effectModeCommand(askedFor).frame);
    const int *asked = askedFor == 4 ? g_reverbModeParams : g_echoModeParams;
    const int *other = askedFor == 4 ? g_echoModeParams : g_reverbModeParams;
    QCOMPARE(asked[0], 12);
    QCOMPARE(asked[9], 0);
    // The other table keeps its 7 and the mode in force is unchanged: a late answer must neither
    // overwrite the parameters now in use nor switch the mode back.
    QCOMPARE(other[0], 7);
    QCOMPARE(g_effectMode, inForce);
    QCOMPARE(recorder.seen, QStringList{"调用完成！|效果模式调用完成！"});
}

// Supplies main() with the application object that the widgets need. The .moc include has to
// follow the class, because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(TestReplyHandling)
#include "tst_replyhandling.moc"
