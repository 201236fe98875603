#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

#include <array>
#include <cstdint>

class Chartview;

constexpr int kChannelCount = 5; // music, microphone, effect, centre, subwoofer
constexpr int kMaxBands = 31;

enum Channel { MusicChannel = 0, MicrophoneChannel, EffectChannel, CentreChannel, SubwooferChannel };

// One EQ channel of the model: 133 32-bit words, as the device's firmware tools lay it out.
struct EqChannel {
    float freqHz[kMaxBands];  // Hz
    float gain[kMaxBands];    // tenths of a decibel
    float q[kMaxBands];
    float lowCutHz;           // chart only
    float highCutHz;          // chart only
    std::int32_t lowCutOn;
    std::int32_t highCutOn;
    std::int32_t bandCount;
    // Byte 0 low-cut handle selectable, 1 high-cut handle selectable, 2 low-cut visible,
    // 3 high-cut visible.
    std::uint8_t cutFlags[4];
    std::int32_t channel;
    std::int32_t bypass;      // 255 bypassed, 0 not
    std::int32_t parametric;  // display mode: non-zero parametric
    std::int32_t reserved[31];
};
static_assert(sizeof(EqChannel) == 133 * 4, "EqChannel is 133 words");

extern EqChannel g_eqChannels[kChannelCount];

// Scalar settings: one global per setting of the pages, named after what it sets.
extern int g_musicVolume;
extern int g_musicOutLimit;
extern int g_exciter;
extern int g_micVolume;
extern int g_micLowCut;
extern int g_micFeedback;
extern int g_micHCurve;
extern int g_effectVolume;
extern int g_reverbHighPass;
extern int g_reverbLowPass;
extern int g_echoHighPass;
extern int g_echoLowPass;
constexpr int kEffectParamCount = 10;
extern int g_echoModeParams[kEffectParamCount];
extern int g_reverbModeParams[kEffectParamCount];
extern int g_effectMode;
extern int g_centreMusicVolume;
extern int g_centreMicVolume;
extern int g_centreEffectIn;
extern int g_subLowCut;
extern int g_subHighCut;
extern int g_subMicVolume;
extern int g_subVolume;
extern int g_subInvert;
extern int g_musicPowerOnVolume;
extern int g_musicMaxVolume;
extern int g_micPowerOnVolume;
extern int g_micMaxVolume;
extern int g_effectPowerOnVolume;
extern int g_effectMaxVolume;
extern int g_musicKey;
extern int g_musicInput;
extern int g_mute;
extern int g_panelLock;
extern int g_mode;
extern int g_systemExtra1;
extern int g_systemExtra2;
extern int g_systemExtra3;
extern int g_systemExtra4;
extern int g_systemExtra5;
extern int g_systemExtra6;

// Shared GUI state.
extern int g_currentChannel;
extern int g_language;            // 0 Chinese, 1 English
extern bool g_busy;               // a connect, disconnect, mode load, save or recall is pending
extern bool g_factoryResetPending;
extern Chartview *g_charts[kChannelCount];
extern int g_windowState;         // 3 normal, 2 maximised
extern QByteArray g_parameterBlock;
extern QString g_host;
extern QString g_port;
extern QFont g_iconFont;

extern const QString g_buttonStyleNormal;
extern const QString g_buttonStyleSelected;

// Icon font glyphs.
constexpr char16_t kIconVolume = 0xE60E;
constexpr char16_t kIconMuted = 0xE54B;
constexpr char16_t kIconSave = 0xE614;
constexpr char16_t kIconRecall = 0xE73C;
constexpr char16_t kIconSettings = 0xE67B;

// Writes the EQ defaults and loads the icon font; called once by the main window.
void initDataModel();

// Puts one channel's bands back to their defaults; -1 stands for the current channel.
void resetEqChannel(int channel);

// The default record of one channel, as initDataModel writes it.
EqChannel defaultEqChannel(int channel);
