/*
 * Checks the converters between physical values and the codes stored in the parameter block:
 * frequency, gain and Q in both directions, the step conversions, and the cut of a float to a byte
 * or a word. Tables pin single values, mainly where the frequency step changes, and loops then run
 * through whole code ranges to show that a round trip loses nothing. The converters are plain
 * functions and the tests share no state, so their order does not matter.
 */
#include "valuecodes.h"

#include <QLoggingCategory>
#include <QtTest>

class TestValueCodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); }

    void hzToCode_data()
    {
        QTest::addColumn<int>("hz");
        QTest::addColumn<int>("code");
        // The rows sit around the points where the grid gets coarser. Steps are 2 Hz from 150 Hz,
        // 3 Hz from 500 Hz, 4 Hz from 1400 Hz and 10 Hz from 4000 Hz. So 502 Hz still gives 305,
        // and 503 Hz gives 306. Below 20 Hz the code goes negative instead of stopping at 0.
        const int rows[][2] = {{20, 0},     {150, 130},   {151, 130},   {152, 131},   {500, 305},
                               {502, 305},  {503, 306},   {1000, 471},  {1400, 605},  {1404, 606},
                               {4000, 1255}, {4009, 1255}, {4010, 1256}, {20000, 2855}, {10, -10}};
        for (const auto &r : rows)
            QTest::addRow("%d Hz", r[0]) << r[0] << r[1];
    }
    void hzToCode()
    {
        QFETCH(int, hz);
        QFETCH(int, code);
        QCOMPARE(hzToFreqCode(hz), code);
    }

    void codeToHz_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("hz");
        // Code 472 gives 500 + (472 - 305) * 3 = 1001 Hz. Code -5 continues the 1 Hz steps below
        // the grid and gives 15 Hz.
        const int rows[][2] = {{0, 20},     {130, 150},   {155, 200},   {255, 400},  {305, 500},
                               {472, 1001}, {605, 1400},  {1255, 4000}, {1256, 4010}, {2855, 20000},
                               {-5, 15}};
        for (const auto &r : rows)
            QTest::addRow("code %d", r[0]) << r[0] << r[1];
    }
    void codeToHz()
    {
        QFETCH(int, code);
        QFETCH(int, hz);
        QCOMPARE(freqCodeToHz(code), hz);
    }

    // Every code maps to a grid frequency that maps back to the same code, and every
    // frequency maps to the grid point at or below it.
    void frequencyGridRoundTrip()
    {
        for (int code = 0; code <= 2855; ++code)
            QCOMPARE(hzToFreqCode(freqCodeToHz(code)), code);
        // At 20000 Hz the next code is 2856, so the conversion has to go on rising past the last
        // grid point for this check to hold.
        for (int hz = 20; hz <= 20000; ++hz) {
            const int back = freqCodeToHz(hzToFreqCode(hz));
            QVERIFY2(back <= hz && freqCodeToHz(hzToFreqCode(hz) + 1) > hz, qPrintable(QString::number(hz)));
        }
    }

    // Gain counts tenths of a dB from -120 to 120, and the code is that number plus 120, so it
    // starts at 0.
    void gainCodes()
    {
        QCOMPARE(gainToGainCode(-120), 0);
        QCOMPARE(gainToGainCode(0), 120);
        QCOMPARE(gainToGainCode(120), 240);
        QCOMPARE(gainCodeToGain(0), -120);
        QCOMPARE(gainCodeToGain(240), 120);
        for (int tenths = -120; tenths <= 120; ++tenths)
            QCOMPARE(gainCodeToGain(gainToGainCode(tenths)), tenths);
    }

    // Q codes are rounded, so a Q read back from any code is saved as the same code.
    void qCodesRoundTrip()
    {
        // 1.4f is stored slightly below 1.4, so ten times its exact value is just under 14, and
        // cutting off the fraction would give 13.
        QCOMPARE(qToQCode(1.0f), 10);
        QCOMPARE(qToQCode(1.4f), 14);
        QCOMPARE(qToQCode(1.5f), 15);
        for (int code = 0; code <= 255; ++code)
            QCOMPARE(qToQCode(qCodeToQ(code)), code);
    }

    // These take whole dB: (-12 + 12) * 10 is step 0, and step 60 goes back to 60 / 10 - 12 = -6
    // dB.
    void stepConverters()
    {
        QCOMPARE(rawCode(77), 77);
        QCOMPARE(double(gainDbToSteps(-12)), 0.0);
        QCOMPARE(double(gainDbToSteps(0)), 120.0);
        QCOMPARE(double(gainStepsToDb(240)), 12.0);
        QCOMPARE(gainStepsToDbF(60), -6.0f);
    }

    void truncation_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("word");
        QTest::newRow("3.0") << 3.0f << 0x03 << 0x0003;
        QTest::newRow("3.9 truncates") << 3.9f << 0x03 << 0x0003;
        QTest::newRow("-1.0") << -1.0f << 0xFF << 0xFFFF;
        QTest::newRow("-1.5 toward zero") << -1.5f << 0xFF << 0xFFFF;
        QTest::newRow("255.0") << 255.0f << 0xFF << 0x00FF;
        QTest::newRow("256.0") << 256.0f << 0x00 << 0x0100;
        QTest::newRow("472.0") << 472.0f << 0xD8 << 0x01D8;
        // 70000 is 0x11170, of which the word keeps 0x1170 and the byte 0x70. For 1e30 and NaN a
        // plain cast to an integer is undefined in C++, so a fixed result of 0 is demanded.
        QTest::newRow("beyond int16") << 70000.0f << 0x70 << 0x1170;
        QTest::newRow("huge") << 1e30f << 0x00 << 0x0000;
        QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << 0x00 << 0x0000;
    }
    void truncation()
    {
        QFETCH(float, value);
        QFETCH(int, byte);
        QFETCH(int, word);
        QCOMPARE(int(truncatedByte(value)), byte);
        QCOMPARE(int(truncatedWord(value)), word);
    }
};

// No application object is created, as the converters need neither widgets nor an event loop.
QTEST_APPLESS_MAIN(TestValueCodes)
#include "tst_valuecodes.moc"
