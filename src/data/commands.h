#pragma once

#include <QByteArray>

// The device's command vocabulary: groups and items, and one builder per command that
// pairs the frame with the reply pattern the link waits for.

namespace Group {
constexpr int Link = 0x01;
constexpr int Music = 0x02;
constexpr int Microphone = 0x03;
constexpr int Effect = 0x04;
constexpr int Centre = 0x06;
constexpr int Subwoofer = 0x07;
constexpr int System = 0x08;
constexpr int ModeLoad = 0x09;
constexpr int BulkWrite = 0x13;
}

namespace Item {
constexpr int EqBand = 0x01; // in every EQ group

constexpr int LinkConnect = 0x7F;
constexpr int LinkDisconnect = 0x00;

constexpr int MusicOutLimit = 0x02;
constexpr int MusicExciter = 0x03;
constexpr int MusicVolume = 0x06;

constexpr int MicLowCut = 0x02;
constexpr int MicFeedback = 0x03;
constexpr int MicHCurve = 0x04;
constexpr int MicVolume = 0x07;

constexpr int ReverbHighPass = 0x02;
constexpr int ReverbLowPass = 0x03;
constexpr int EchoHighPass = 0x04;
constexpr int EchoLowPass = 0x05;
constexpr int EchoParamFirst = 0x06;   // echo parameters 0..7 are items 06..0D
constexpr int ReverbParamFirst = 0x0E; // reverb parameters 0..9 are items 0E..17
constexpr int EffectVolume = 0x1A;
constexpr int EffectMode = 0x1B;

constexpr int CentreMusicVolume = 0x02;
constexpr int CentreMicVolume = 0x03;
constexpr int CentreEffectIn = 0x04;

constexpr int SubLowCut = 0x02;
constexpr int SubHighCut = 0x03;
constexpr int SubMicVolume = 0x04;
constexpr int SubVolume = 0x05;
constexpr int SubInvert = 0x06;

constexpr int MusicPowerOnVolume = 0x01;
constexpr int MusicMaxVolume = 0x02;
constexpr int MicPowerOnVolume = 0x03;
constexpr int MicMaxVolume = 0x04;
constexpr int EffectPowerOnVolume = 0x05;
constexpr int EffectMaxVolume = 0x06;
constexpr int MusicKey = 0x0A;
constexpr int MusicInput = 0x0B;
constexpr int Mute = 0x0C;
constexpr int PanelLock = 0x0D;
constexpr int FactoryReset = 0xFF;

constexpr int BulkWrite = 0xD5;
}

// On/off bytes as the device takes them.
constexpr int kOn = 255;
constexpr int kOff = 0;
constexpr int kCentreEffectInOn = 0x47;
constexpr int kPanelLocked = 0;
constexpr int kPanelUnlocked = 255;

// Replies that carry data are whole only at their full length, counted from their first
// byte: the mode data (35 82 09 m, then parameter block offsets 0 to 170) and the effect-mode
// parameters (35 82 04 1B, then the ten parameters of the mode).
constexpr int kModeDataReplyLength = 4 + 171;
constexpr int kEffectModeReplyLength = 4 + 10;

// How the reply awaited with `pattern` stands in the bytes read: it begins with `lead` (the
// pattern itself, or 10 k for a bulk block) and is whole once `length` bytes stand from there.
struct ReplyShape {
    QByteArray lead;
    int length = 0;
};
ReplyShape replyShape(const QByteArray &pattern);

// A frame and the pattern its acknowledgement must contain.
struct Command {
    QByteArray pattern;
    QByteArray frame;
};

// EQ group of a channel index: 2, 3, 4, 6, 7 (group 5 is never used); -1 for no channel.
int eqGroup(int channel);
// The EQ reset and bypass items of a channel's group; -1 for no channel.
int eqResetItem(int channel);
int eqBypassItem(int channel);

Command settingCommand(int group, int item, float value);  // one value byte
Command wordSettingCommand(int item, float value);         // effect group, two bytes
Command eqBandCommand(int channel, int band, float q, float gainTenths, int hz);
Command eqBandCommand(int channel, int band);              // from the model
Command eqResetCommand(int channel);
Command eqBypassCommand(int channel, int bypass);
Command connectCommand();
Command disconnectCommand();
Command bulkReadCommand(int block);
Command bulkWriteCommand();                                 // sends g_parameterBlock
Command factoryResetCommand();
Command effectModeCommand(int mode);
// The effect mode an effect-mode frame asks for; -1 for any other frame.
int effectModeOfFrame(const QByteArray &frame);
Command modeLoadCommand(int mode);
