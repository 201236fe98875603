/*
 * Holds the simulated amplifier's settings as the byte arrays the device would send, and maps
 * command numbers to places in them. Tables give the offset for each setting; the apply methods
 * look a command up there, write the live parameters or the system bytes, and return false when
 * nothing matches. Changes to live parameters are followed by remember, which copies the set into
 * the slot of the current mode. The read methods build their answers from the live arrays, so a
 * mode has to be loaded before its data is read.
 */
#include "simstate.h"

#include <algorithm>

namespace {

// Where each EQ group keeps its bands in the parameter block.
struct EqLayout {
    int group;
    // Gains and Qs take one byte per band. Band 2 of group 02 thus has its gain at 2, its Q at 12
    // and its frequency at 24 and 25.
    int gains;
    int qs;
    int freqs;          // two bytes per band, high byte first
    int bands;
    // Groups with three bands fill only the first three; resetEq stops at bands and does not read
    // the zeros after them.
    int defaultHz[10];
    int resetItem;
    int bypassItem;
};

constexpr EqLayout kEqLayouts[] = {
    {0x02, 0, 10, 20, 10, {57, 134, 400, 1000, 2500, 6300, 16000, 6300, 10000, 16000}, 0x04, 0x05},
    {0x03, 88, 98, 108, 10, {57, 134, 400, 1000, 2500, 6300, 16000, 6300, 10000, 16000}, 0x05, 0x06},
    {0x04, 130, 133, 136, 3, {100, 1001, 6300}, 0x18, 0x19},
    {0x06, 57, 60, 63, 3, {100, 1001, 6300}, 0x05, 0x06},
    {0x07, 71, 74, 77, 3, {63, 120, 250}, 0x07, 0x08},
};

const EqLayout *eqLayout(int group)
{
    for (const EqLayout &layout : kEqLayouts)
        if (layout.group == group)
            return &layout;
    return nullptr;
}

constexpr int kGainZero = 120; // 0 dB
constexpr int kQOne = 10;      // Q 1.0

// Single-byte settings: into the parameter block or into the system block (block 5).
enum class Store { Param, System };
struct Setting {
    int group;
    int item;
    Store store;
    // An index into the parameter block or into the system block, depending on store.
    int position;
    const char *name;
};

constexpr Setting kSettings[] = {
    {0x02, 0x02, Store::Param, 40, "music output limit"},
    {0x02, 0x03, Store::System, 21, "exciter"},
    {0x02, 0x06, Store::System, 2, "music volume"},
    {0x03, 0x02, Store::Param, 128, "microphone low cut"},
    {0x03, 0x03, Store::System, 19, "microphone feedback"},
    {0x03, 0x04, Store::Param, 129, "microphone H curve"},
    {0x03, 0x07, Store::System, 5, "microphone volume"},
    {0x04, 0x1A, Store::System, 8, "effect volume"},
    {0x06, 0x02, Store::Param, 54, "centre music volume"},
    {0x06, 0x03, Store::Param, 55, "centre microphone volume"},
    {0x06, 0x04, Store::Param, 56, "centre effect in"},
    {0x07, 0x02, Store::Param, 69, "subwoofer low cut"},
    {0x07, 0x03, Store::Param, 70, "subwoofer high cut"},
    {0x07, 0x04, Store::Param, 84, "subwoofer microphone volume"},
    {0x07, 0x05, Store::Param, 83, "subwoofer volume"},
    {0x07, 0x06, Store::Param, 85, "subwoofer invert"},
    {0x08, 0x01, Store::System, 4, "music power-on volume"},
    {0x08, 0x02, Store::System, 3, "music maximum volume"},
    {0x08, 0x03, Store::System, 7, "microphone power-on volume"},
    {0x08, 0x04, Store::System, 6, "microphone maximum volume"},
    {0x08, 0x05, Store::System, 10, "effect power-on volume"},
    {0x08, 0x06, Store::System, 9, "effect maximum volume"},
    {0x08, 0x0A, Store::System, 23, "music key"},
    {0x08, 0x0B, Store::System, 20, "music input"},
    {0x08, 0x0C, Store::System, 18, "mute"},
    {0x08, 0x0D, Store::System, 24, "panel lock"},
};

// The echo and reverb parameters of the effect group.
constexpr int kEchoFirstItem = 0x06, kEchoItems = 8, kEchoOffset = 142;
// These items follow straight on from the echo items, 06 to 0D, and run from 0E to 17.
constexpr int kReverbFirstItem = 0x0E, kReverbItems = 10, kReverbOffset = 152;
constexpr int kEffectModeOffset = 170;
constexpr int kEffectModeReverb = 4;

// Two-byte settings of the effect group.
struct WordSetting {
    int item;
    // Place of the high byte; the low byte follows it.
    int offset;
    const char *name;
};
constexpr WordSetting kWordSettings[] = {
    {0x02, 166, "reverb high pass"},
    {0x03, 168, "reverb low pass"},
    {0x04, 162, "echo high pass"},
    {0x05, 164, "echo low pass"},
};

// Block 5 as the device starts, by byte position (0 and 1 hold 10 05 in the reply):
// volumes 0, maxima 80, mode 1, input 1, parametric display, key 5, panel unlocked.
constexpr std::uint8_t kSystemDefaults[SimState::kSystemSize] = {
    0, 0, 0, 80, 0, 0, 80, 0, 0, 80, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 127, 5, 255,
};

// Bytes 2 onwards of each read block come from these parameter-block offsets.
struct BlockSource {
    int firstOffset;
    int count;
};
// The four ranges join without a gap and cover the whole block: 88 + 42 + 41 + 42 = 213.
constexpr BlockSource kBlockSources[4] = {{0, 88}, {88, 42}, {130, 41}, {171, 42}};

} // namespace

// Each branch starts from the code the previous one ends with: 150 Hz is 130, 500 Hz is 305, 1400
// Hz is 605 and 4000 Hz is 1255. Division rounds down, so 1000 Hz gives 166 + 305 = 471 and 1001
// Hz gives 472.
int simFreqCode(int hz)
{
    if (hz <= 150)
        return hz - 20;
    if (hz <= 500)
        return (hz - 150) / 2 + 130;
    if (hz <= 1400)
        return (hz - 500) / 3 + 305;
    if (hz <= 4000)
        return (hz - 1400) / 4 + 605;
    return (hz - 4000) / 10 + 1255;
}

SimState::SimState()
{
    reset();
}

void SimState::reset()
{
    params.fill(0);
    for (const EqLayout &layout : kEqLayouts)
        resetEq(layout.group);
    params[69] = 10;   // subwoofer low cut
    params[70] = 255;  // subwoofer high cut
    params[128] = 10;  // microphone low cut
    std::copy(std::begin(kSystemDefaults), std::end(kSystemDefaults), sys.begin());
    // Comes after all defaults are in params, since each mode receives a copy of the finished set.
    modes.fill(params);
    bypassByGroup.fill(0);
}

// Keeps the low 8 bits of value. The offset is not checked here, so callers must pass one below
// kParamSize.
void SimState::setParam(int offset, int value)
{
    params[offset] = std::uint8_t(value);
    remember();
}

void SimState::setParamWord(int offset, int value)
{
    // 1001 is stored as 03 E9. Both bytes are written before remember, so the stored mode does not
    // receive half a value.
    params[offset] = std::uint8_t(value >> 8);
    params[offset + 1] = std::uint8_t(value);
    remember();
}

int SimState::bypass(int group) const
{
    return group >= 0 && group < int(bypassByGroup.size()) ? bypassByGroup[group] : 0;
}

// Copies the whole live set, so the slot of the current mode follows each change without a store
// command. With a mode number outside 1 to 8 no slot is touched.
void SimState::remember()
{
    const int mode = currentMode();
    if (mode >= 1 && mode <= kModeCount)
        modes[mode - 1] = params;
}

// Writes only the live parameters: callers copy them to the modes themselves. The bypass value is
// left as it is.
void SimState::resetEq(int group)
{
    const EqLayout *layout = eqLayout(group);
    if (!layout)
        return;
    for (int band = 0; band < layout->bands; ++band) {
        params[layout->gains + band] = kGainZero;
        params[layout->qs + band] = kQOne;
        const int code = simFreqCode(layout->defaultHz[band]);
        params[layout->freqs + 2 * band] = std::uint8_t(code >> 8);
        params[layout->freqs + 2 * band + 1] = std::uint8_t(code);
    }
}

// Tries the table first, then the echo and reverb ranges, then the two EQ items of the group.
// Two-byte settings are not handled here and go through applyWordSetting.
bool SimState::applySetting(int group, int item, int value)
{
    for (const Setting &s : kSettings) {
        if (s.group != group || s.item != item)
            continue;
        if (s.store == Store::Param)
            setParam(s.position, value);
        else
            setSystem(s.position, value);
        return true;
    }
    if (group == 0x04 && item >= kEchoFirstItem && item < kEchoFirstItem + kEchoItems) {
        // Group 04 item 08 lands at 142 + 8 - 6 = 144.
        setParam(kEchoOffset + item - kEchoFirstItem, value);
        return true;
    }
    if (group == 0x04 && item >= kReverbFirstItem && item < kReverbFirstItem + kReverbItems) {
        setParam(kReverbOffset + item - kReverbFirstItem, value);
        return true;
    }
    if (const EqLayout *layout = eqLayout(group)) {
        // The value that came with a reset is not used.
        if (item == layout->resetItem) {
            resetEq(group);
            remember();
            return true;
        }
        if (item == layout->bypassItem) {
            // Kept outside the parameter block, so loading or storing a mode does not affect it.
            // The group is a valid index because the layouts go no higher than 07.
            bypassByGroup[group] = value;
            return true;
        }
    }
    return false;
}

bool SimState::applyWordSetting(int item, int value)
{
    for (const WordSetting &w : kWordSettings) {
        if (w.item == item) {
            setParamWord(w.offset, value);
            return true;
        }
    }
    return false;
}

bool SimState::applyEqBand(int group, int band, int qCode, int gainCode, int freqCode)
{
    const EqLayout *layout = eqLayout(group);
    // Refused before anything is written, so a wrong band cannot spill into the neighbouring
    // fields.
    if (!layout || band < 0 || band >= layout->bands)
        return false;
    params[layout->gains + band] = std::uint8_t(gainCode);
    params[layout->qs + band] = std::uint8_t(qCode);
    // Frequency code 472 for band 2 of group 02 puts 01 at offset 24 and D8 at 25.
    params[layout->freqs + 2 * band] = std::uint8_t(freqCode >> 8);
    params[layout->freqs + 2 * band + 1] = std::uint8_t(freqCode);
    remember();
    return true;
}

void SimState::applyParameterBlock(const QByteArray &block)
{
    // A shorter block replaces only the leading bytes, and surplus bytes of a longer one are
    // ignored.
    const int n = std::min<int>(block.size(), kParamSize);
    for (int i = 0; i < n; ++i)
        params[i] = std::uint8_t(block[i]);
    remember();
}

bool SimState::loadMode(int mode)
{
    if (mode < 1 || mode > kModeCount)
        return false;
    // Nothing needs saving first: remember has already copied earlier changes to the mode being
    // left. Modes count from 1, slots from 0.
    params = modes[mode - 1];
    sys[kModePosition] = std::uint8_t(mode);
    return true;
}

bool SimState::storeMode(int mode)
{
    if (mode < 1 || mode > kModeCount)
        return false;
    // Copies the live set without switching, so later changes still go to the current mode.
    modes[mode - 1] = params;
    return true;
}

void SimState::setEffectMode(int mode)
{
    setParam(kEffectModeOffset, mode);
}

QByteArray SimState::readBlock(int block) const
{
    QByteArray out;
    if (block < 1 || block > 5)
        return out;
    out.append(char(0x10)).append(char(block));
    if (block == 5) {
        // Starts at 2 because the two bytes already in out stand for positions 0 and 1, making 32
        // bytes in all.
        for (int i = 2; i < kSystemSize; ++i)
            out.append(char(sys[i]));
        return out;
    }
    const BlockSource &source = kBlockSources[block - 1];
    // Block 2, for example, is 10 02 followed by offsets 88 to 129, 44 bytes together.
    for (int i = 0; i < source.count; ++i)
        out.append(char(params[source.firstOffset + i]));
    return out;
}

QByteArray SimState::modeData(int mode) const
{
    QByteArray out = QByteArray::fromHex("358209");
    out.append(char(mode));
    for (int i = 0; i < kModeDataSize; ++i)
        out.append(char(params[i]));
    return out;
}

QByteArray SimState::effectModeData() const
{
    QByteArray out = QByteArray::fromHex("3582041B");
    // Every mode other than 4 gets the echo bytes. Ten are sent in both cases, so the echo answer
    // covers 142 to 151 although the echo items end at 149.
    const int first = params[kEffectModeOffset] == kEffectModeReverb ? kReverbOffset : kEchoOffset;
    for (int i = 0; i < kEffectParams; ++i)
        out.append(char(params[first + i]));
    return out;
}

// Uses the same tables as the apply methods, so a new setting there is named here too. Echo and
// reverb items are numbered from 0: group 04 item 08 is "echo parameter 2".
QString SimState::settingName(int group, int item)
{
    for (const Setting &s : kSettings)
        if (s.group == group && s.item == item)
            return QString::fromLatin1(s.name);
    if (group == 0x04) {
        for (const WordSetting &w : kWordSettings)
            if (w.item == item)
                return QString::fromLatin1(w.name);
        if (item >= kEchoFirstItem && item < kEchoFirstItem + kEchoItems)
            return QStringLiteral("echo parameter %1").arg(item - kEchoFirstItem);
        if (item >= kReverbFirstItem && item < kReverbFirstItem + kReverbItems)
            return QStringLiteral("reverb parameter %1").arg(item - kReverbFirstItem);
    }
    if (const EqLayout *layout = eqLayout(group)) {
        if (item == layout->resetItem)
            return QStringLiteral("EQ reset");
        if (item == layout->bypassItem)
            return QStringLiteral("EQ bypass");
    }
    return QStringLiteral("unknown setting");
}
