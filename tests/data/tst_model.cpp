/*
 * Pins the start values of the global data model and what resetEqChannel changes in it. The model
 * is made of plain globals shared by the tests, so init() rebuilds it before each one; tests that
 * move g_currentChannel also set it back. The button style sheets are checked as exact text.
 */
#include "model.h"

#include <QtTest>

class TestModel : public QObject
{
    Q_OBJECT

private slots:
    void init() { initDataModel(); }

    void defaults()
    {
        QCOMPARE(g_eqChannels[MusicChannel].freqHz[3], 1000.0f);
        // 629 is the start value only; a reset sets this band to 630, as resetChannel() checks.
        // The two must not be merged.
        QCOMPARE(g_eqChannels[EffectChannel].freqHz[4], 629.0f);
        QCOMPARE(g_eqChannels[SubwooferChannel].freqHz[0], 63.0f);
        for (int c = 0; c < kChannelCount; ++c) {
            const EqChannel &r = g_eqChannels[c];
            QCOMPARE(r.freqHz[30], 20000.0f);
            // Every channel has frequencies beyond its band count, up to index 30, so raising
            // bandCount later finds usable values.
            QCOMPARE(r.freqHz[7], 6300.0f);
            QCOMPARE(r.bandCount, c <= MicrophoneChannel ? 7 : 3);
            QCOMPARE(r.lowCutHz, 50.0f);
            QCOMPARE(r.highCutHz, 20000.0f);
            QCOMPARE(r.lowCutOn, 1);
            QCOMPARE(r.highCutOn, 0);
            QCOMPARE(r.channel, c);
            QCOMPARE(r.bypass, 0);
            QCOMPARE(r.parametric, 127);
            for (int k = 0; k < 4; ++k)
                QCOMPARE(int(r.cutFlags[k]), 1);
            for (int b = 0; b < kMaxBands; ++b) {
                QCOMPARE(r.gain[b], 0.0f);
                QCOMPARE(r.q[b], 1.0f);
            }
        }
        QCOMPARE(g_micLowCut, 10);
        QCOMPARE(g_subLowCut, 10);
        QCOMPARE(g_subHighCut, 255);
        QCOMPARE(g_musicMaxVolume, 80);
        QCOMPARE(g_musicKey, 5);
        QCOMPARE(g_musicInput, 1);
        QCOMPARE(g_panelLock, 255);
        QCOMPARE(g_mode, 1);
        QCOMPARE(g_systemExtra4, 1);
        QCOMPARE(g_windowState, 3);
        QCOMPARE(g_port, QStringLiteral("8080"));
        QCOMPARE(g_host, QStringLiteral("127.0.0.1"));
    }

    // The effect channel has 3 bands, so gain and Q are reset for bands 0 to 2 and band 3 keeps
    // its 50 and 3.0. The frequencies of bands 4 and 5 are set all the same.
    void resetChannel()
    {
        EqChannel &fx = g_eqChannels[EffectChannel];
        for (int b = 0; b < 4; ++b) {
            fx.gain[b] = 50;
            fx.q[b] = 3.0f;
        }
        resetEqChannel(EffectChannel);
        QCOMPARE(fx.freqHz[4], 630.0f);
        QCOMPARE(fx.freqHz[5], 1000.0f);
        for (int b = 0; b < 3; ++b) {
            QCOMPARE(fx.gain[b], 0.0f);
            QCOMPARE(fx.q[b], 1.0f);
        }
        QCOMPARE(fx.gain[3], 50.0f);
        QCOMPARE(fx.q[3], 3.0f);
    }

    void resetCurrentChannelAndTenBands()
    {
        g_currentChannel = SubwooferChannel;
        g_eqChannels[SubwooferChannel].freqHz[1] = 999;
        // -1 stands for the channel in g_currentChannel, here the subwoofer.
        resetEqChannel(-1);
        QCOMPARE(g_eqChannels[SubwooferChannel].freqHz[1], 120.0f);

        EqChannel &music = g_eqChannels[MusicChannel];
        // The reset follows the current bandCount: with ten bands, gain[9] is cleared too.
        music.bandCount = 10;
        music.freqHz[8] = 1;
        music.gain[9] = 40;
        resetEqChannel(MusicChannel);
        QCOMPARE(music.freqHz[8], 10000.0f);
        QCOMPARE(music.gain[9], 0.0f);
        g_currentChannel = 0;
    }

    void resetIgnoresUnknownChannels()
    {
        // A byte copy of all channels shows a stray write anywhere in the array, not just in the
        // fields a test would think of.
        const QByteArray before(reinterpret_cast<const char *>(g_eqChannels), sizeof g_eqChannels);
        resetEqChannel(5);
        resetEqChannel(-2);
        // The index taken from g_currentChannel needs the same range check as one passed directly.
        g_currentChannel = 7;
        resetEqChannel(-1);
        g_currentChannel = 0;
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(g_eqChannels), sizeof g_eqChannels), before);
    }

    void buttonStyles()
    {
        // The exact lengths make any edit that adds or drops a character fail, even a space; the
        // checks below pin single passages.
        QCOMPARE(g_buttonStyleNormal.size(), 528);
        QCOMPARE(g_buttonStyleSelected.size(), 370);
        QVERIFY(g_buttonStyleNormal.contains(QStringLiteral(";}           QPushButton:hover{border: 1px solid #0097FB;")));
        QVERIFY(g_buttonStyleNormal.endsWith(QStringLiteral("QPushButton:pressed{background-color: rgb(69,145,237);"
                                                             "border: 1px solid #0097FB;border-radius:3px;color:#141414;}")));
        QVERIFY(g_buttonStyleSelected.contains(QStringLiteral("color:#1E1E1E;}   QPushButton:hover{")));
        QVERIFY(!g_buttonStyleSelected.contains(QStringLiteral("pressed")));
    }
};

QTEST_MAIN(TestModel)
#include "tst_model.moc"
