// The simulated amplifier on its own, driven byte by byte over a real pseudo-terminal and
// loopback TCP: its answers, its state, its stored modes and its faults.

#include "ampsim.h"
#include "simprotocol.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QFileInfo>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <poll.h>

namespace {

// fromHex skips characters that are not hex digits, so the blanks used to group bytes in the
// literals do no harm.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Six header bytes, then the length byte at index 6, then the payload. The caller gives any sum
// byte as part of the payload; none is added here.
QByteArray frame(const char *payloadHex)
{
    const QByteArray payload = hex(payloadHex);
    return hex("A56733313130") + char(payload.size()) + payload;
}

// 04 G I V S: a single-byte setting with its sum byte.
QByteArray setting(int group, int item, int value)
{
    // Example: setting(2, 6, 40) ends in 04 02 06 28 30, as 2 + 6 + 40 = 48 = 0x30. The sum keeps
    // its low byte only: setting(7, 8, 255) adds up to 270 = 0x10E and sends 0E.
    QByteArray f = hex("A5673331313004");
    f.append(char(group)).append(char(item)).append(char(value)).append(char(group + item + value));
    return f;
}

QByteArray blockRead(int block)
{
    // frame() writes a length of 3 for the bytes given to it. The block number and the closing
    // byte are added afterwards, so the length is set to 5 by hand.
    QByteArray f = frame("000010");
    f[6] = 5;
    f.append(char(block)).append(char(0x08));
    return f;
}

QByteArray modeLoad(int mode)
{
    // The length of 5 covers everything after it: 09, the mode and the three closing bytes. For
    // mode 2 the frame ends in 05 09 02 10 01 08.
    QByteArray f = hex("A567333131300509");
    f.append(char(mode)).append(hex("100108"));
    return f;
}

// The program's end of a pseudo-terminal, read through the event loop so that the
// simulator, in this same thread, can answer.
class Client
{
public:
    // The connection captures this object, which is sound as long as the Client stays where it is:
    // the port is a member, and the connection ends with it. Tests therefore hold the Client by
    // pointer and don't move it.
    bool open(const QString &path)
    {
        port.setPortName(path);
        if (!port.open(QIODevice::ReadWrite))
            return false;
        QObject::connect(&port, &QSerialPort::readyRead, [this] { received += port.readAll(); });
        return true;
    }

    // Sends bytes and collects what arrives until `expected` bytes are in or the time is up.
    QByteArray exchange(const QByteArray &bytes, int expected, int timeoutMs = 2000)
    {
        // Leftovers of an earlier answer would be counted as part of this one, so they are thrown
        // away first.
        received.clear();
        port.write(bytes);
        QElapsedTimer clock;
        clock.start();
        // Waiting runs the event loop, in which the simulator does its work; a blocking read here
        // would starve it. The result can hold more than the expected bytes if more arrived
        // together, so callers compare the whole of it.
        while (received.size() < expected && clock.elapsed() < timeoutMs)
            QTest::qWait(5);
        return received;
    }

    // When the received bytes first reached each of the given totals, on `clock`; -1 for
    // a total not reached within the time.
    QList<qint64> arrivals(const QList<int> &totals, const QElapsedTimer &clock, int timeoutMs = 3000)
    {
        // Counts from what is already in received, without clearing it, so a test has to begin
        // with an empty buffer for the totals to be right.
        QList<qint64> times;
        while (times.size() < totals.size() && clock.elapsed() < timeoutMs) {
            QTest::qWait(1);
            // One read can pass several totals, which then get the same time.
            while (times.size() < totals.size() && received.size() >= totals.at(times.size()))
                times << clock.elapsed();
        }
        // Filling up with -1 gives the result as many entries as there are totals, so callers can
        // index it even after a timeout.
        while (times.size() < totals.size())
            times << -1;
        return times;
    }

    QSerialPort port;
    QByteArray received;
};

// The device's clean answer to a frame, from its defaults.
QByteArray cleanAnswer(const QByteArray &frame)
{
    // A fresh state for every call: an expected answer built here knows nothing of frames sent
    // before it.
    SimState state;
    return simRespond(state, frame).answer;
}

} // namespace

// Gives each data row its own simulator and its own client. start() builds the pair from the
// options a test has set, the test talks through client and looks into sim for the state and the
// logs, and cleanup() takes both down again. Both ends live in one thread, so nothing moves unless
// the event loop runs.
class TestAmpSim : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AmpSim> sim;
    std::unique_ptr<Client> client;

    void start(const SimOptions &options = SimOptions())
    {
        // The options go in at construction, so a test fills them in before it calls start(). The
        // terminal must be open before portPath() can name it for the client.
        sim = std::make_unique<AmpSim>(options);
        QVERIFY2(sim->openPty(), qPrintable(sim->errorString()));
        client = std::make_unique<Client>();
        QVERIFY2(client->open(sim->portPath()), qPrintable(client->port.errorString()));
    }

    QByteArray readBlock(int block)
    {
        // Blocks are numbered from 1 to 5, and any other number would index outside the table. The
        // lengths include the two head bytes, so block 1 holds 88 bytes of data.
        static const int lengths[] = {90, 44, 43, 44, 32};
        return client->exchange(blockRead(block), lengths[block - 1]);
    }

private slots:
    void cleanup()
    {
        // Qt Test calls this after every row, also after a failed one. The client closes its end
        // first, while the simulator still holds the other.
        client.reset();
        sim.reset();
    }

    void handshake_data()
    {
        QTest::addColumn<bool>("half");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("whole") << false << hex("4F4B");
        QTest::newRow("half") << true << hex("4F");
    }
    void handshake()
    {
        QFETCH(bool, half);
        QFETCH(QByteArray, answer);
        SimOptions options;
        options.halfHandshake = half;
        start(options);
        // Asks for two bytes in both rows: in the half row the full 400 ms pass, which shows that
        // the second byte doesn't come late.
        QCOMPARE(client->exchange(hex("3F"), 2, 400), answer);
        // A half-answered handshake counts as well.
        QCOMPARE(sim->handshakes(), 1);
    }

    // Every command of the vocabulary, and frames the device does not take.
    void answers_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("music volume 40") << hex("A56733313130040206 2830") << hex("35820206");
        QTest::newRow("panel lock") << hex("A5673331313004080D0015") << hex("3582080D");
        QTest::newRow("EFF IN C on") << hex("A56733313130040604 4751") << hex("35820604");
        QTest::newRow("echo parameter 0") << hex("A567333131300404 06050F") << hex("35820406");
        QTest::newRow("reverb parameter 9") << setting(4, 0x17, 3) << hex("35820417");
        QTest::newRow("REV-LP 1400") << hex("A56733313130050403 057884") << hex("35820403");
        // After the group, the item and band 0 come Q 0D, gain 5A and the frequency 01D7, then the
        // sum: 2 + 1 + 0 + 13 + 90 + 1 + 215 = 322 = 0x142, of which 42 is sent.
        // changesShowInReads() finds these values again in block 1.
        QTest::newRow("music EQ band") << hex("A56733313130080201000D5A01D742") << hex("35820201");
        QTest::newRow("subwoofer EQ band 2") << hex("A56733313130080701020A780064F0")
                                             << hex("35820701");
        QTest::newRow("connect") << hex("A56733313130 02017F") << hex("3582017F");
        QTest::newRow("disconnect") << hex("A56733313130020100") << hex("35820100");
        QTest::newRow("factory reset") << hex("A567333131300308FF07") << hex("358208FF");
        QTest::newRow("EQ reset") << setting(2, 0x04, 0) << hex("35820204");
        QTest::newRow("EQ bypass") << setting(7, 0x08, 255) << hex("35820708");
        // The effect mode is answered with 14 bytes: the usual four, then ten of parameters, which
        // are zero by default.
        QTest::newRow("effect mode 4") << hex("A5673331313004041B0423") << hex("3582041B00000000000000000000");
        QTest::newRow("store mode 2") << hex("A56733313130021202") << hex("35821202");
        // A second header, beginning with A8, is accepted too and is acknowledged like a setting.
        QTest::newRow("probe frame") << hex("A867353131300407010008") << hex("35820701");
        // 2 + 6 + 0x28 gives 0x30, so FF is a wrong sum and the frame gets no answer.
        QTest::newRow("bad sum") << hex("A5673331313004020628FF") << QByteArray();
        QTest::newRow("no such setting") << setting(2, 0x09, 1) << QByteArray();
        QTest::newRow("group 5") << setting(5, 0x01, 1) << QByteArray();
        QTest::newRow("EQ band out of range") << hex("A56733313130080401030A780025AF") << QByteArray();
        QTest::newRow("block 6") << blockRead(6) << QByteArray();
        QTest::newRow("mode 9") << modeLoad(9) << QByteArray();
    }
    void answers()
    {
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, answer);
        start();
        // Waits for one byte more than the answer has, so a surplus byte is caught. For a frame
        // that gets no answer this means 200 ms of silence.
        QCOMPARE(client->exchange(sent, answer.size() + 1, 200), answer);
        // The log also holds the frames that were refused, as the rows with an empty answer show.
        QCOMPARE(sim->frames(), QList<QByteArray>{sent});
    }

    void bulkReadLengths()
    {
        start();
        const int lengths[] = {90, 44, 43, 44, 32};
        for (int block = 1; block <= 5; ++block) {
            const QByteArray reply = readBlock(block);
            QCOMPARE(reply.size(), lengths[block - 1]);
            // A reply begins with 10 and the number of its block; the positions used in the other
            // tests count these two bytes.
            QCOMPARE(reply.left(2), QByteArray() + char(0x10) + char(block));
        }
    }

    // The model's defaults, in the device's layout.
    void defaults()
    {
        start();
        const QByteArray b1 = readBlock(1);
        // Block 1 lists a value for all ten bands before the next kind of value begins: gains from
        // 2, Q from 12, frequencies from 22. A gain of 0 dB is 0x78 = 120 and a Q of 1.0 is 0x0A =
        // 10.
        QCOMPARE(b1.mid(2, 10), QByteArray(10, '\x78'));          // gains 0 dB
        QCOMPARE(b1.mid(12, 10), QByteArray(10, '\x0A'));         // Q 1.0
        // Band frequencies are two bytes, high byte first, and hold a step number rather than
        // hertz: 57 Hz is step 0x25 = 37, and 1000 Hz is step 0x1D7 = 471. Band 3 lies at 22 + 2 *
        // 3 = 28.
        QCOMPARE(b1.mid(22, 2), hex("0025"));                     // 57 Hz
        QCOMPARE(b1.mid(28, 2), hex("01D7"));                     // band 3, 1000 Hz
        QCOMPARE(b1.at(42), '\x00');                              // output limit
        QCOMPARE(b1.mid(65, 2), hex("0050"));                     // centre band 0, 100 Hz
        QCOMPARE(b1.mid(71, 2), hex("0AFF"));                     // subwoofer cuts
        QCOMPARE(b1.mid(79, 2), hex("002B"));                     // subwoofer band 0, 63 Hz
        const QByteArray b2 = readBlock(2);
        QCOMPARE(b2.at(42), '\x0A');                              // microphone low cut
        const QByteArray b3 = readBlock(3);
        QCOMPARE(b3.mid(8, 2), hex("0050"));                      // effect band 0, 100 Hz
        QCOMPARE(b3.mid(10, 2), hex("01D8"));                     // effect band 1, 1001 Hz
        QCOMPARE(b3.at(42), '\x00');                              // effect mode
        QCOMPARE(readBlock(4), hex("1004") + QByteArray(42, '\0'));
        // The literal gives 25 bytes and the zeros fill up the 32. The current mode is at position
        // 11 (01), the music key at 23 (05) and the panel lock at 24 (FF).
        QCOMPARE(readBlock(5), hex("1005 00 50 00 00 50 00 00 50 00 01 000000010000 00 00 01 00 7F 05 FF")
                                       + QByteArray(7, '\0'));
    }

    // A change shows in the next read, at its own place.
    void changesShowInReads_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("position");
        QTest::addColumn<QByteArray>("bytes");
        // Positions count from the start of the reply, its two head bytes included. Where a sum
        // such as 2 + 19 stands, the second number is the place within the data.
        QTest::newRow("music volume") << setting(2, 6, 40) << 5 << 2 << hex("28");
        QTest::newRow("music key") << setting(8, 0x0A, 7) << 5 << 23 << hex("07");
        QTest::newRow("panel lock") << setting(8, 0x0D, 0) << 5 << 24 << hex("00");
        QTest::newRow("output limit") << setting(2, 2, 6) << 1 << 42 << hex("06");
        QTest::newRow("subwoofer volume") << setting(7, 5, 33) << 1 << 85 << hex("21");
        QTest::newRow("subwoofer microphone volume") << setting(7, 4, 34) << 1 << 86 << hex("22");
        QTest::newRow("microphone low cut") << setting(3, 2, 155) << 2 << 42 << hex("9B");
        QTest::newRow("microphone H curve") << setting(3, 4, 2) << 2 << 43 << hex("02");
        QTest::newRow("echo parameter 7") << setting(4, 0x0D, 9) << 3 << 2 + 19 << hex("09");
        QTest::newRow("reverb parameter 0") << setting(4, 0x0E, 8) << 3 << 2 + 22 << hex("08");
        // A low-pass frequency is sent in plain hertz, unlike the band frequencies: 0x0578 is
        // 1400.
        QTest::newRow("echo low pass") << hex("A5673331313005040505 7886") << 3 << 2 + 34 << hex("0578");
        QTest::newRow("music EQ band 0") << hex("A56733313130080201000D5A01D742") << 1 << 2
                                         << hex("5A");
        QTest::newRow("music EQ band 0 Q") << hex("A56733313130080201000D5A01D742") << 1 << 12
                                           << hex("0D");
        QTest::newRow("music EQ band 0 Hz") << hex("A56733313130080201000D5A01D742") << 1 << 22
                                            << hex("01D7");
        // The ten gains begin at position 2, so band 9 is the last of them, at 11.
        QTest::newRow("microphone EQ band 9") << hex("A5673331313008030109146400FA7F")
                                              << 2 << 2 + 9 << hex("64");
        QTest::newRow("effect mode") << hex("A5673331313004041B0423") << 3 << 42 << hex("04");
    }
    void changesShowInReads()
    {
        QFETCH(QByteArray, sent);
        QFETCH(int, block);
        QFETCH(int, position);
        QFETCH(QByteArray, bytes);
        start();
        // Here it is enough that an answer came, which shows that the frame was taken; answers()
        // checks the bytes.
        QVERIFY(!client->exchange(sent, 4).isEmpty());
        QCOMPARE(readBlock(block).mid(position, bytes.size()), bytes);
    }

    void storedModes()
    {
        start();
        // A change belongs to the mode that is current at the time and stays with it without a
        // store command. The test leaves mode 1, changes mode 2 and comes back to see that both
        // values have held.
        client->exchange(setting(2, 2, 5), 4); // mode 1: output limit 5
        QCOMPARE(client->exchange(modeLoad(2), 175).size(), 175);
        QCOMPARE(readBlock(1).at(42), '\x00');          // mode 2 still has the default
        QCOMPARE(readBlock(5).at(11), '\x02');          // current mode
        client->exchange(setting(2, 2, 3), 4);          // mode 2: output limit 3
        const QByteArray mode1 = client->exchange(modeLoad(1), 175);
        QCOMPARE(mode1.left(4), hex("35820901"));
        // The mode answer has a four-byte head where a block read has two, so the output limit, at
        // position 42 in block 1, is at 4 + 40 here.
        QCOMPARE(mode1.at(4 + 40), '\x05');
        QCOMPARE(client->exchange(modeLoad(2), 175).at(4 + 40), '\x03');
    }

    void effectModeAnswersItsParameters()
    {
        start();
        client->exchange(setting(4, 0x06, 11), 4); // echo parameter 0
        client->exchange(setting(4, 0x0E, 22), 4); // reverb parameter 0
        // The mode in the frame picks the parameters that are answered: mode 0 gives the echo
        // value 11 = 0x0B and mode 4 the reverb value 22 = 0x16. Unequal values make a mix-up
        // visible.
        QCOMPARE(client->exchange(hex("A5673331313004041B001F"), 14).mid(4, 2), hex("0B00"));
        QCOMPARE(client->exchange(hex("A5673331313004041B0423"), 14).mid(4, 2), hex("1600"));
    }

    void bulkWriteAndFactoryReset()
    {
        start();
        QByteArray block(213, '\0');
        // The 213 values all differ, so a byte stored in the wrong place shows in the reads below.
        for (int i = 0; i < 213; ++i)
            block[i] = char(i);
        // The length byte D5 = 213 counts the data without the 13 before it, whereas in the other
        // frames it counts everything that follows. The frame is 6 + 1 + 1 + 213 = 221 bytes long
        // and carries no sum.
        const QByteArray bulk = hex("A56733313130D513") + block;
        QCOMPARE(bulk.size(), 221);
        QCOMPARE(client->exchange(bulk, 4), hex("358213D5"));
        // The data is laid out as blocks 1 to 4 in a row, without their heads: 88 + 42 + 41 + 42 =
        // 213.
        QCOMPARE(readBlock(1).mid(2), block.mid(0, 88));
        QCOMPARE(readBlock(2).mid(2), block.mid(88, 42));
        QCOMPARE(readBlock(3).mid(2), block.mid(130, 41));
        QCOMPARE(readBlock(4).mid(2), block.mid(171, 42));

        client->exchange(setting(8, 0x02, 50), 4);
        QCOMPARE(client->exchange(hex("A567333131300308FF07"), 4), hex("358208FF"));
        // The bulk write had put 0 to 9 here, so finding 0x78 again shows that the reset reached
        // the written blocks.
        QCOMPARE(readBlock(1).mid(2, 10), QByteArray(10, '\x78'));
        // 80 is the 0x50 that defaults() expects at this position of block 5.
        QCOMPARE(readBlock(5).at(3), char(80));
    }

    // Frames arriving in pieces, together, or after junk.
    void decoding()
    {
        start();
        const QByteArray volume = setting(2, 6, 40);
        client->exchange(volume.left(5), 0, 50);
        QCOMPARE(client->exchange(volume.mid(5), 4), hex("35820206"));
        // The two junk bytes are skipped without an answer, and two frames sent in one write are
        // acknowledged in their order, four bytes for each.
        QCOMPARE(client->exchange(hex("0102") + volume + setting(3, 7, 10), 8), hex("3582020635820307"));
        // The junk is not logged as a frame.
        QCOMPARE(sim->frames().size(), 3);
    }

    void faults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QByteArray>("second");
        // Three frames are sent in every row and the fault falls on the second answer; this column
        // holds what is left of it. A stray byte comes before the answer, and a truncated one
        // loses its last byte.
        QTest::newRow("drop") << "drop" << QByteArray();
        QTest::newRow("stray") << "stray" << hex("EE35820307");
        QTest::newRow("truncate") << "truncate" << hex("358203");
        QTest::newRow("break: all 4 bytes lost") << "break" << QByteArray();
    }
    void faults()
    {
        QFETCH(QString, fault);
        QFETCH(QByteArray, second);
        SimOptions options;
        // Pointers to members let a row choose its option by name. The first three options take an
        // interval and breakAt the number of one answer; with three frames, a value of 2 hits the
        // second answer either way.
        const QHash<QString, int SimOptions::*> fields = {{"drop", &SimOptions::dropEvery},
                                                          {"stray", &SimOptions::strayEvery},
                                                          {"truncate", &SimOptions::truncateEvery},
                                                          {"break", &SimOptions::breakAt}};
        options.*fields.value(fault) = 2;
        start(options);
        QCOMPARE(client->exchange(setting(2, 6, 1), 4), hex("35820206"));
        // Five bytes are the most that any row gives, the stray byte and a whole answer. The other
        // rows wait out the 300 ms, which also shows that the missing bytes don't come later.
        QCOMPARE(client->exchange(setting(3, 7, 1), 5, 300), second);
        // The third answer has to be whole: a fault must not spill over into the next one.
        QCOMPARE(client->exchange(setting(4, 0x1A, 1), 4), hex("3582041A"));
    }

    void splitAnswer_data()
    {
        QTest::addColumn<int>("gap");
        // 0 leaves the delay at the default of SimOptions, which is read back below for the time
        // limits.
        QTest::newRow("default gap") << 0;
        QTest::newRow("30 ms") << 30;
    }
    void splitAnswer()
    {
        QFETCH(int, gap);
        SimOptions options;
        options.splitEvery = 1;
        if (gap > 0)
            options.splitDelayMs = gap;
        const int expectedGap = options.splitDelayMs;
        start(options);
        QElapsedTimer clock;
        clock.start();
        // The 32 bytes of block 5 are cut in the middle. The comparison fails if more than the
        // first 16 have come by now.
        QCOMPARE(client->exchange(blockRead(5), 16), readBlockBytes(5).left(16));
        // The margins allow for coarse timers. With a gap of 30 ms the first half must be in
        // before 22 ms, and the whole may not be there before 27 ms.
        QVERIFY(clock.elapsed() < expectedGap * 3 / 4);
        QTRY_COMPARE_WITH_TIMEOUT(client->received.size(), 32, 2000);
        QVERIFY2(clock.elapsed() >= expectedGap * 9 / 10, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(client->received.left(2), hex("1005"));
    }

    void lateAnswer()
    {
        SimOptions options;
        options.latencyMs = 60;
        start(options);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(client->exchange(setting(2, 6, 1), 4), hex("35820206"));
        // Five milliseconds less than the latency, for coarse timers.
        QVERIFY2(clock.elapsed() >= 55, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(sim->state().system(2), 1); // the setting itself takes effect at once
    }

    // One answer only loses its tail, unlike the every-N faults.
    void breakOneAnswer_data()
    {
        QTest::addColumn<int>("breakAt");
        // Answers are counted from 1, so 0 breaks none of them.
        QTest::newRow("none") << 0;
        QTest::newRow("the first") << 1;
        QTest::newRow("the third") << 3;
    }
    void breakOneAnswer()
    {
        QFETCH(int, breakAt);
        SimOptions options;
        options.breakAt = breakAt;
        start(options);
        for (int mode = 1; mode <= 4; ++mode) {
            QByteArray expected = sim->state().modeData(mode);
            // Five bytes are lost, so 170 of the 175 arrive. For the same reason nothing is left
            // of a four-byte acknowledgement in faults().
            if (mode == breakAt)
                expected.chop(5);
            // The full length can't be reached for the broken answer, so that wait is cut to 300
            // ms instead of running the full two seconds.
            QCOMPARE(client->exchange(modeLoad(mode), 175, mode == breakAt ? 300 : 2000), expected);
        }
    }

    // The device takes up one frame at a time: a frame that comes in while the one before
    // is still being answered waits, and its answer comes a whole latency after that.
    void oneFrameAtATime_data()
    {
        QTest::addColumn<int>("latencyMs");
        QTest::addColumn<bool>("wire");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<int>("secondAfterMs");
        QTest::newRow("two settings back to back") << 150 << false << setting(2, 6, 1) << setting(3, 7, 1) << 0;
        // Tells waiting in line apart from two delays running side by side: side by side, the
        // second answer would come at 80 + 150 = 230 ms, but in line it comes at about 300 ms.
        QTest::newRow("a re-send 80 ms after the first copy") << 150 << false << setting(2, 6, 1) << setting(2, 6, 1) << 80;
        QTest::newRow("two mode loads over the wire") << 100 << true << modeLoad(2) << modeLoad(3) << 0;
    }
    void oneFrameAtATime()
    {
        QFETCH(int, latencyMs);
        QFETCH(bool, wire);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(int, secondAfterMs);
        SimOptions options;
        options.latencyMs = latencyMs;
        options.wire = wire;
        start(options);
        const QByteArray answers = cleanAnswer(first) + cleanAnswer(second);
        const int firstSize = cleanAnswer(first).size();
        // 115200 baud: 86.8 us a byte, whole milliseconds given away.
        const int transferMs = wire ? firstSize * 868 / 10000 - 1 : 0;

        QElapsedTimer clock;
        clock.start();
        client->port.write(first);
        if (secondAfterMs > 0)
            QTest::qWait(secondAfterMs);
        client->port.write(second);
        // The totals are running sums, such as 4 and 8 for two acknowledgements, so the second
        // time is that of the last byte of both.
        const QList<qint64> times = client->arrivals({firstSize, int(answers.size())}, clock);
        const QString seen = QStringLiteral("answers at %1 and %2 ms").arg(times.at(0)).arg(times.at(1));
        QCOMPARE(client->received, answers);
        QVERIFY2(times.at(0) >= latencyMs + transferMs - 1, qPrintable(seen));
        // Two full turns one after the other: at least 299 ms for 150 ms of latency, and 2 * (100
        // + 14) - 1 = 227 ms over the wire.
        QVERIFY2(times.at(1) >= 2 * (latencyMs + transferMs) - 1, qPrintable(seen));
        // Measured between the answers, so a late start of the whole exchange can't hide a second
        // answer that follows too soon; 150 ms of latency asks for at least 120.
        QVERIFY2(times.at(1) - times.at(0) >= latencyMs * 8 / 10, qPrintable(seen));
        // A repeated frame is logged and answered again, not dropped as a copy.
        QCOMPARE(sim->frames(), (QList<QByteArray>{first, second}));
        QCOMPARE(sim->framesWaiting(), 0);
    }

    // A frame's change comes when the device takes it up, not when it comes in.
    void stateChangesWhenTheFrameIsTakenUp()
    {
        SimOptions options;
        options.latencyMs = 300;
        start(options);
        // One more than the present value is certain to be a change, whatever the default is.
        const int microphoneVolume = sim->state().system(5);
        client->port.write(setting(2, 6, 1) + setting(3, 7, microphoneVolume + 1));
        // Frames are logged when they come in, so both are here while the first is still being
        // answered.
        QTRY_COMPARE_WITH_TIMEOUT(sim->frames().size(), 2, 2000);
        QCOMPARE(sim->state().system(2), 1);
        if (client->received.isEmpty()) { // else the machine stalled past the first answer
            QCOMPARE(sim->framesWaiting(), 1);
            QCOMPARE(sim->state().system(5), microphoneVolume);
        }
        QTRY_COMPARE_WITH_TIMEOUT(sim->framesWaiting(), 0, 2000);
        // The change shows as soon as the frame leaves the queue; its own answer follows a latency
        // later, so that is awaited separately.
        QCOMPARE(sim->state().system(5), microphoneVolume + 1);
        QTRY_COMPARE_WITH_TIMEOUT(client->received, hex("3582020635820307"), 2000);
    }

    // Random cuts keep every byte in order, and there are 1 to 3 of them.
    void randomSplitCuts_data()
    {
        QTest::addColumn<QByteArray>("answer");
        // With four bytes, three cuts leave pieces of one byte, the tightest case for the rule
        // that no piece is empty.
        QTest::newRow("acknowledgement") << hex("35820206");
        QTest::newRow("effect mode") << cleanAnswer(hex("A5673331313004041B0423"));
        QTest::newRow("mode data") << cleanAnswer(modeLoad(1));
    }
    void randomSplitCuts()
    {
        QFETCH(QByteArray, answer);
        SimOptions options;
        options.randomSplit = true;
        options.splitDelayMs = 25;
        QRandomGenerator random(7);
        // Both generators start from the same seed and are drawn from in step, so each round must
        // give the same cuts and pauses twice. This is what makes a run with a given seed
        // repeatable.
        QRandomGenerator again(7);
        QSet<int> cutCounts;
        // Enough rounds for one, two and three cuts all to turn up, and with the fixed seed the
        // outcome is the same on every run.
        for (int number = 1; number <= 200; ++number) {
            const SimDelivery delivery = simDeliver(options, number, answer, random);
            QVERIFY(!delivery.dropped);
            QByteArray joined;
            for (const SimDelivery::Piece &piece : delivery.pieces) {
                QVERIFY(!piece.bytes.isEmpty());
                QVERIFY(piece.pauseMs >= 0 && piece.pauseMs <= options.splitDelayMs);
                joined += piece.bytes;
            }
            QCOMPARE(joined, answer);
            const int cuts = delivery.pieces.size() - 1;
            QVERIFY2(cuts >= 1 && cuts <= 3, qPrintable(QString::number(cuts)));
            cutCounts << cuts;
            const SimDelivery same = simDeliver(options, number, answer, again);
            QCOMPARE(same.pieces.size(), delivery.pieces.size());
            for (int i = 0; i < same.pieces.size(); ++i) {
                QCOMPARE(same.pieces.at(i).bytes, delivery.pieces.at(i).bytes);
                QCOMPARE(same.pieces.at(i).pauseMs, delivery.pieces.at(i).pauseMs);
            }
        }
        QCOMPARE(cutCounts, (QSet<int>{1, 2, 3}));
    }

    // Over the line the pieces add up to the answer, and the next frame waits for the last.
    void randomSplitOverTheLine_data()
    {
        QTest::addColumn<bool>("wire");
        QTest::newRow("at once") << false;
        QTest::newRow("over the wire") << true;
    }
    void randomSplitOverTheLine()
    {
        QFETCH(bool, wire);
        SimOptions options;
        options.randomSplit = true;
        options.splitDelayMs = 20;
        options.wire = wire;
        options.seed = 3;
        start(options);
        // The answers expected below come from fresh states, which fits because the volume set
        // first shows in block 5 and not in block 1, which is read here.
        const QList<QByteArray> frames = {setting(2, 6, 1), modeLoad(1), blockRead(1), hex("A5673331313004041B0423")};
        QByteArray expected;
        for (const QByteArray &f : frames)
            expected += cleanAnswer(f);
        QByteArray all;
        for (const QByteArray &f : frames)
            all += f;
        client->received.clear();
        // All frames go out in one write, so an answer that began before the last piece of the one
        // before would mix up the bytes.
        client->port.write(all);
        QTRY_COMPARE_WITH_TIMEOUT(client->received.size(), expected.size(), 3000);
        QCOMPARE(client->received, expected);
        const int pieces = sim->answers().size();
        // Each piece is logged by itself here. One to three cuts make two to four pieces, so the
        // four frames give 8 to 16.
        QVERIFY2(pieces >= 2 * frames.size() && pieces <= 4 * frames.size(), qPrintable(QString::number(pieces)));
    }

    // Noise after N frames, without end; real answers still come whole among it.
    void babble_data()
    {
        QTest::addColumn<int>("after");
        QTest::newRow("from the start") << 0;
        QTest::newRow("after 2 frames") << 2;
    }
    void babble()
    {
        QFETCH(int, after);
        SimOptions options;
        options.babbleAfter = after;
        options.babbleRate = 20000;
        start(options);
        for (int i = 0; i < after; ++i) {
            QCOMPARE(client->exchange(setting(2, 6, i), 4), hex("35820206"));
            // Leaves out the last frame, after which the noise may begin at any moment.
            if (i + 1 < after) {
                QTest::qWait(30);
                QCOMPARE(client->received, hex("35820206")); // no noise before the Nth frame
            }
        }
        client->received.clear();
        QTRY_VERIFY_WITH_TIMEOUT(client->received.size() >= 1000, 3000);
        for (int mode = 1; mode <= 3; ++mode) {
            // Taken from the simulator's state before the load, so the search in the noise has the
            // exact bytes to look for.
            const QByteArray answer = sim->state().modeData(mode);
            client->received.clear();
            client->port.write(modeLoad(mode));
            // contains() needs the 175 bytes in one run, so noise inside an answer fails while
            // noise around it is allowed.
            QTRY_VERIFY2_WITH_TIMEOUT(client->received.contains(answer), qPrintable(QString::number(client->received.size())), 3000);
        }
        QTest::qWait(50);
        // The buffer was cleared before the last load, so whatever goes beyond the size of that
        // one answer is noise.
        QVERIFY2(client->received.size() > sim->state().modeData(3).size(), "the noise goes on");
    }

    // 175 bytes at 115200 baud take about 15 ms and arrive in pieces.
    void answersPacedByTheWire()
    {
        SimOptions options;
        options.wire = true;
        start(options);
        QList<int> sizes;
        // Connected after the client's own slot and therefore called after it, so received already
        // holds the new bytes when its size is noted.
        QObject::connect(&client->port, &QSerialPort::readyRead, [&] { sizes << client->received.size(); });
        QElapsedTimer clock;
        clock.start();
        const QByteArray reply = client->exchange(modeLoad(3), 175);
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(reply, sim->state().modeData(3));
        // 175 * 86.8 us is 15.2 ms, and 14 leaves room for rounding.
        QVERIFY2(elapsed >= 14, qPrintable(QString::number(elapsed)));
        // A first size below 175 shows that the answer did not come in a single block.
        QVERIFY2(sizes.size() >= 2 && sizes.first() < 175, qPrintable(QString::number(sizes.size())));
        QCOMPARE(sim->answers(), QList<QByteArray>{reply}); // logged as one answer
    }

    void silentAfterHandshake()
    {
        SimOptions options;
        options.silent = true;
        start(options);
        QCOMPARE(client->exchange(hex("3F"), 2), hex("4F4B"));
        // Nothing must come within the 300 ms, yet the frame is logged below: the simulator reads
        // on and merely keeps quiet.
        QCOMPARE(client->exchange(setting(2, 6, 1), 1, 300), QByteArray());
        QCOMPARE(sim->frames().size(), 1);
    }

    void hangUp()
    {
        QTemporaryDir dir;
        SimOptions options;
        options.hangupAfter = 1;
        // Built by hand instead of through start(), because the terminal gets a link at a path of
        // the test's choice here and the client opens that link.
        sim = std::make_unique<AmpSim>(options);
        const QString link = dir.filePath("amp");
        QVERIFY(sim->openPty(link));
        QVERIFY(QFileInfo(link).isSymLink());
        client = std::make_unique<Client>();
        QVERIFY(client->open(link));
        // The spy has to be in place before the frame that sets off the hang-up is sent.
        QSignalSpy hungUp(sim.get(), &AmpSim::hungUp);
        QCOMPARE(client->exchange(setting(2, 6, 1), 4), hex("35820206"));
        QTRY_COMPARE_WITH_TIMEOUT(hungUp.count(), 1, 2000);
        QVERIFY(!QFileInfo::exists(link));
        // The program's end sees the line hung up.
        pollfd line = {int(client->port.handle()), POLLIN, 0};
        // A timeout of 0 only asks for the present state. POLLHUP is reported without being
        // requested, so POLLIN alone is named above.
        QCOMPARE(::poll(&line, 1, 0), 1);
        QVERIFY(line.revents & POLLHUP);
    }

    void tcp()
    {
        sim = std::make_unique<AmpSim>();
        // Port 0 lets the system choose a free one, so test runs side by side don't collide;
        // tcpPort() tells which it was.
        QVERIFY(sim->listenTcp(0));
        QVERIFY(sim->tcpPort() > 0);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, sim->tcpPort());
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::ConnectedState, 2000);
        // The handshake and a frame in one write must be taken apart: two bytes answer the first
        // and four the second.
        socket.write(hex("3F") + setting(2, 6, 40));
        QByteArray got;
        // The condition is tried again and again, and each try adds what has come in since.
        QTRY_VERIFY_WITH_TIMEOUT((got += socket.readAll()).size() >= 6, 2000);
        QCOMPARE(got, hex("4F4B35820206"));
        QCOMPARE(sim->state().system(2), 40);
    }

private:
    static QByteArray readBlockBytes(int block)
    {
        // Comes from a default state, so it matches the running simulator as long as the test has
        // changed nothing.
        return SimState().readBlock(block);
    }
};

// Serial ports, sockets and timers need an event loop but no GUI, so the test runs without a
// display.
QTEST_GUILESS_MAIN(TestAmpSim)
#include "tst_ampsim.moc"
