/*
 * Holds the program's shared state: the EQ channels, the scalar settings, the GUI state and the
 * button styles, as plain globals with no locking or change notice. The EQ records are zero until
 * initDataModel fills them, so it must run before they are used, and after the application object
 * exists, because it loads a font. Start-up and reset take their band frequencies from two
 * different tables, so resetEqChannel does not simply restore what defaultEqChannel gave.
 */
#include "model.h"

#include <QFontDatabase>
#include <QStringList>

#include <cstring>

EqChannel g_eqChannels[kChannelCount];

// buildParameterBlock writes these values until something replaces them, so the start value of a
// setting listed in kFields must lie in that field's range.
int g_musicVolume = 0;
int g_musicOutLimit = 0;
int g_exciter = 0;
int g_micVolume = 0;
int g_micLowCut = 10;
int g_micFeedback = 0;
int g_micHCurve = 0;
int g_effectVolume = 0;
int g_reverbHighPass = 0;
int g_reverbLowPass = 0;
int g_echoHighPass = 0;
int g_echoLowPass = 0;
int g_echoModeParams[kEffectParamCount] = {};
int g_reverbModeParams[kEffectParamCount] = {};
int g_effectMode = 0;
int g_centreMusicVolume = 0;
int g_centreMicVolume = 0;
int g_centreEffectIn = 0;
int g_subLowCut = 10;
int g_subHighCut = 255;
int g_subMicVolume = 0;
int g_subVolume = 0;
int g_subInvert = 0;
int g_musicPowerOnVolume = 0;
int g_musicMaxVolume = 80;
int g_micPowerOnVolume = 0;
int g_micMaxVolume = 80;
int g_effectPowerOnVolume = 0;
int g_effectMaxVolume = 80;
int g_musicKey = 5;
int g_musicInput = 1;
int g_mute = 0;
int g_panelLock = 255;
int g_mode = 1;
int g_systemExtra1 = 0;
int g_systemExtra2 = 0;
int g_systemExtra3 = 0;
int g_systemExtra4 = 1;
int g_systemExtra5 = 0;
int g_systemExtra6 = 0;

int g_currentChannel = 0;
int g_language = 0;
bool g_busy = false;
bool g_factoryResetPending = false;
Chartview *g_charts[kChannelCount] = {};
int g_windowState = 3;
QFont g_iconFont;
// The device's network module is reached only where a user sets it; loopback by default.
QString g_host = QStringLiteral("127.0.0.1");
QString g_port = QStringLiteral("8080");
// Empty at start, and bulkWriteCommand yields an empty frame until this holds a full block.
QByteArray g_parameterBlock;

// The pressed rule must stay last: a pressed button is usually hovered too, and of equally
// specific rules Qt applies the last.
const QString g_buttonStyleNormal = QStringLiteral(
    "QPushButton {border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, "
    "stop:0.49999 rgb(69,155,237), stop:0.50001 rgb(99,184,255));border-radius:3px;color:#1E1E1E;}"
    "           "
    "QPushButton:hover{border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.2, cy:0.2, angle:180, "
    "stop:0.49999 rgb(69,175,237), stop:0.50001 rgb(99,164,255));border-radius:3px;color:#141414;}"
    "           "
    "QPushButton:pressed{background-color: rgb(69,145,237);border: 1px solid #0097FB;border-radius:3px;color:#141414;}");

const QString g_buttonStyleSelected = QStringLiteral(
    "QPushButton {border: 1px solid #FA8C00;background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, "
    "stop:0.49999 rgb(250,140,00), stop:0.50001 rgb(250,140,00));border-radius:3px;color:#1E1E1E;}"
    "   "
    "QPushButton:hover{background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, "
    "stop:0.49999 rgb(250,140,00), stop:0.50001 rgb(250,140,00));border-radius:3px;color:#1E1E1E;}");

namespace {

constexpr int kStartBands = 7; // bands 0..6 differ by channel, 7..30 are common
// Indexed by band - kStartBands: bands 7 to 9 are 6300, 10000 and 16000 Hz, and the rising series
// from 200 Hz starts at band 10.
constexpr float kCommonBandsHz[kMaxBands - kStartBands] = {
    6300, 10000, 16000, 200, 250, 315, 400, 500, 630, 800, 1000, 1250,
    1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

// Bands 0..6 at start-up. The effect and centre sets carry 629 Hz, the subwoofer's too.
constexpr float kStartBandsHz[kChannelCount][kStartBands] = {
    {57, 134, 400, 1000, 2500, 6300, 16000},
    {57, 134, 400, 1000, 2500, 6300, 16000},
    {100, 1001, 6300, 400, 629, 1001, 2500},
    {100, 1001, 6300, 400, 629, 1001, 2500},
    {63, 120, 250, 400, 629, 1001, 2500},
};

// Bands 0..6 after an EQ reset: the upper four are 400, 630, 1000 and 2500 on the small channels.
constexpr float kResetBandsHz[kChannelCount][kStartBands] = {
    {57, 134, 400, 1000, 2500, 6300, 16000},
    {57, 134, 400, 1000, 2500, 6300, 16000},
    {100, 1001, 6300, 400, 630, 1000, 2500},
    {100, 1001, 6300, 400, 630, 1000, 2500},
    {63, 120, 250, 400, 630, 1000, 2500},
};

bool isChannel(int channel)
{
    return channel >= 0 && channel < kChannelCount;
}

void loadIconFont()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/form/form/iconfont.ttf"));
    if (id == -1)
        return;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return;
    g_iconFont.setFamily(families.first());
    // The icon font has only its glyphs; the words beside them take the program's own face
    // rather than whatever fallback the platform picks.
    g_iconFont.setFamilies({families.first(), QStringLiteral("Microsoft YaHei")});
    g_iconFont.setPointSize(10);
}

} // namespace

EqChannel defaultEqChannel(int channel)
{
    EqChannel r;
    // Clears the reserved words too, and makes the result for an invalid channel all zero, with a
    // bandCount of 0.
    std::memset(&r, 0, sizeof r);
    if (!isChannel(channel))
        return r;
    for (int band = 0; band < kMaxBands; ++band) {
        r.freqHz[band] = band < kStartBands ? kStartBandsHz[channel][band]
                                            : kCommonBandsHz[band - kStartBands];
        // Gain and Q are set for all 31 bands, not just the bandCount in use, so a band added
        // later starts flat at Q 1.
        r.gain[band] = 0;
        r.q[band] = 1.0f;
    }
    r.lowCutHz = 50.0f;
    r.highCutHz = 20000.0f;
    r.lowCutOn = 1;
    r.highCutOn = 0;
    r.bandCount = channel <= MicrophoneChannel ? 7 : 3;
    // memset fills bytes, so each of the four flags becomes 1.
    std::memset(r.cutFlags, 1, sizeof r.cutFlags);
    r.channel = channel;
    r.bypass = 0;
    r.parametric = 127;
    return r;
}

void initDataModel()
{
    for (int c = 0; c < kChannelCount; ++c)
        g_eqChannels[c] = defaultEqChannel(c);
    std::fill(std::begin(g_echoModeParams), std::end(g_echoModeParams), 0);
    loadIconFont();
}

void resetEqChannel(int channel)
{
    if (channel == -1)
        channel = g_currentChannel;
    // Checked after the substitution, so an invalid g_currentChannel is ignored as well.
    if (!isChannel(channel))
        return;
    EqChannel &r = g_eqChannels[channel];
    // All seven frequencies go back even on a three-band channel; Q and gain below are reset only
    // for the bands in use. The cut filters, bypass and bandCount are left alone.
    for (int band = 0; band < kStartBands; ++band)
        r.freqHz[band] = kResetBandsHz[channel][band];
    if (r.bandCount == 10) {
        for (int band = kStartBands; band < 10; ++band)
            r.freqHz[band] = kCommonBandsHz[band - kStartBands];
    }
    // The clamp keeps a bandCount outside 0 to 31 from running past the arrays.
    const int count = qBound(0, int(r.bandCount), kMaxBands);
    for (int band = 0; band < count; ++band) {
        r.q[band] = 1.0f;
        r.gain[band] = 0;
    }
}
