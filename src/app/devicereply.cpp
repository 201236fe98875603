/*
 * Sorts device replies and copies what they carry into the global model. MainView calls classify()
 * first, then passes the reply to the store function that matches its group or block number. The
 * store functions keep no state of their own and don't check the reply's length. Each fixed reply
 * layout is held in constants and tables, so a changed offset is edited there and not in the
 * loops.
 */
#include "devicereply.h"

#include "frames.h"
#include "model.h"
#include "parameterblock.h"

#include <limits>

namespace DeviceReply {

namespace {


// Where each block's bytes start, and which parameter block offsets they carry.
struct ParameterPart {
    int block;
    int firstOffset;
    int lastOffset;
};
constexpr int kBlockDataStart = 2;
// The ranges join without gap or overlap. Block 2, for example, has offset 88 at reply byte 2 and
// offset 129 at byte 43.
constexpr ParameterPart kParameterParts[] = {
    {1, 0, 87},
    {2, 88, 129},
    {3, 130, 170},
};

constexpr int kModeDataStart = 4;
constexpr int kModeDataLastOffset = 170;

constexpr int kEffectParamsStart = 4;
constexpr int kEchoEffectMode = 0;
constexpr int kReverbEffectMode = 4;

// These defaults span the whole int range, so a row without limits passes the range test with any
// byte.
constexpr int kAnyLow = std::numeric_limits<int>::min();
constexpr int kAnyHigh = std::numeric_limits<int>::max();

// One byte of the system block. A setting that picks an entry of a fixed set (mode, input,
// key, feedback level) only takes a value of that set: the pages index by them, so a byte
// outside it leaves the model as it was.
struct SystemByte {
    int byte;
    int *setting;
    bool isUnsigned;
    int low = kAnyLow;
    int high = kAnyHigh;
};
const SystemByte kSystemBytes[] = {
    {2, &g_musicVolume, false},
    {3, &g_musicMaxVolume, false},
    {4, &g_musicPowerOnVolume, false},
    {5, &g_micVolume, false},
    {6, &g_micMaxVolume, false},
    {7, &g_micPowerOnVolume, false},
    {8, &g_effectVolume, false},
    {9, &g_effectMaxVolume, false},
    {10, &g_effectPowerOnVolume, false},
    {11, &g_mode, false, 1, 8},
    {12, &g_systemExtra1, false},
    {13, &g_systemExtra2, false},
    {14, &g_systemExtra3, false},
    {15, &g_systemExtra4, false},
    {16, &g_systemExtra5, false},
    {17, &g_systemExtra6, false},
    {18, &g_mute, false},
    {19, &g_micFeedback, false, 0, 3},
    {20, &g_musicInput, false, 1, 9},
    {21, &g_exciter, false},
    {23, &g_musicKey, false, 0, 10},
    {24, &g_panelLock, true},
};
// The EQ display mode, copied into every channel.
constexpr int kDisplayModeByte = 22;

// Reads the byte as two's complement: 0xF6 comes from byteAt as 246 and leaves here as -10.
int signedByteAt(const QByteArray &reply, int index)
{
    return int(static_cast<signed char>(byteAt(reply, index)));
}

} // namespace

int byteAt(const QByteArray &reply, int index)
{
    return index >= 0 && index < reply.size() ? int(static_cast<unsigned char>(reply[index])) : 0;
}

Header classify(const QByteArray &reply)
{
    Header header;
    // Back to char so that 0x82 compares as -126 where char is signed, not as 130.
    const char b0 = char(byteAt(reply, 0));
    const char b1 = char(byteAt(reply, 1));
    if (b0 == g_ackLead[0] || b1 == g_ackLead[1]) {
        header.kind = Kind::Acknowledgement;
        header.group = byteAt(reply, 2);
        header.item = byteAt(reply, 3);
    } else if (!reply.isEmpty() && b0 == g_blockLead) {
        header.kind = Kind::Block;
        header.block = byteAt(reply, 1);
    }
    return header;
}

bool storeParameterPart(const QByteArray &reply, int block)
{
    for (const ParameterPart &part : kParameterParts) {
        if (part.block == block) {
            loadParameterFields(reply, kBlockDataStart, part.firstOffset, part.lastOffset,
                                SettingBytes::Signed);
            return true;
        }
    }
    return false;
}

void storeSystemBlock(const QByteArray &reply)
{
    for (const SystemByte &row : kSystemBytes) {
        // A byte missing from a short reply reads as 0. The mode (1 to 8) then keeps its value,
        // while a row without limits stores the 0.
        const int value = row.isUnsigned ? byteAt(reply, row.byte) : signedByteAt(reply, row.byte);
        if (value >= row.low && value <= row.high)
            *row.setting = value;
    }
    // Kept out of the table because a row has one target, while this value goes to every channel.
    const int displayMode = signedByteAt(reply, kDisplayModeByte);
    for (EqChannel &channel : g_eqChannels)
        channel.parametric = displayMode;
}

void storeModeData(const QByteArray &reply)
{
    // MainView::modeDataReceived drops short replies before calling this, so missing bytes aren't
    // loaded as zeros.
    loadParameterFields(reply, kModeDataStart, 0, kModeDataLastOffset, SettingBytes::Signed);
}

bool storeEffectModeParams(const QByteArray &reply, int mode)
{
    int *params = mode == kEchoEffectMode     ? g_echoModeParams
                  : mode == kReverbEffectMode ? g_reverbModeParams
                                                      : nullptr;
    if (!params)
        return false;
    // Read unsigned, unlike the mode data: 0xF6 is stored as 246. Parameter 9 comes from reply
    // byte 13.
    for (int i = 0; i < kEffectParamCount; ++i)
        params[i] = byteAt(reply, kEffectParamsStart + i);
    return true;
}

} // namespace DeviceReply
