/*
 * Pairs device commands with the acknowledgements that answer them. A builder calls
 * makeReplyPattern and makeFrame, whose kind numbers choose the layouts; the two kinds need not be
 * equal. The EQ builders that take a channel first map it to its device group and return an empty
 * Command when there is none. In the other direction, effectModeOfFrame and replyShape recognise
 * frames and patterns built here, so a changed layout must be changed on both sides.
 */
#include "commands.h"

#include "frames.h"
#include "model.h"

#include <cmath>

namespace {

struct EqItems {
    int group;
    int reset;
    int bypass;
};

// Indexed by channel, so the rows must keep the order of the Channel enum.
constexpr EqItems kEqItems[kChannelCount] = {
    {Group::Music, 0x04, 0x05},
    {Group::Microphone, 0x05, 0x06},
    {Group::Effect, 0x18, 0x19},
    {Group::Centre, 0x05, 0x06},
    {Group::Subwoofer, 0x07, 0x08},
};

const EqItems *eqItems(int channel)
{
    return channel >= 0 && channel < kChannelCount ? &kEqItems[channel] : nullptr;
}

} // namespace

int eqGroup(int channel)
{
    const EqItems *e = eqItems(channel);
    return e ? e->group : -1;
}

int eqResetItem(int channel)
{
    const EqItems *e = eqItems(channel);
    return e ? e->reset : -1;
}

int eqBypassItem(int channel)
{
    const EqItems *e = eqItems(channel);
    return e ? e->bypass : -1;
}

Command settingCommand(int group, int item, float value)
{
    // For music volume 40 the payload is 02 06 28, closed by the sum byte 30.
    return {makeReplyPattern(-1, 19, group, item), makeFrame(19, group, item, value, -1, -1, -1, -1, -1)};
}

Command wordSettingCommand(int item, float value)
{
    // Kind 20 has no reply pattern of its own, so the pattern is built with kind 19, which gives
    // the acknowledgement for this group and item.
    return {makeReplyPattern(-1, 19, Group::Effect, item),
            makeFrame(20, Group::Effect, item, value, -1, -1, -1, -1, -1)};
}

Command eqBandCommand(int channel, int band, float q, float gainTenths, int hz)
{
    const int group = eqGroup(channel);
    if (group < 0)
        return {};
    return {makeReplyPattern(-1, 19, group, Item::EqBand),
            makeFrame(3, group, band, q, gainTenths, hz, -1, -1, -1)};
}

Command eqBandCommand(int channel, int band)
{
    if (eqGroup(channel) < 0 || band < 0 || band >= kMaxBands)
        return {};
    const EqChannel &r = g_eqChannels[channel];
    // A float outside the int range (or NaN) must not reach the conversion.
    const float hz = std::isfinite(r.freqHz[band]) ? qBound(-1e6f, r.freqHz[band], 1e6f) : 0.0f;
    return eqBandCommand(channel, band, r.q[band], r.gain[band], int(hz));
}

Command eqResetCommand(int channel)
{
    return eqGroup(channel) < 0 ? Command{} : settingCommand(eqGroup(channel), eqResetItem(channel), 0);
}

Command eqBypassCommand(int channel, int bypass)
{
    return eqGroup(channel) < 0 ? Command{}
                                : settingCommand(eqGroup(channel), eqBypassItem(channel), float(bypass));
}

Command connectCommand()
{
    return {makeReplyPattern(Group::Link, 255, Item::LinkConnect, -1),
            makeFrame(-1, Group::Link, Item::LinkConnect, -1, -1, -1, -1, -1, -1)};
}

Command disconnectCommand()
{
    return {makeReplyPattern(Group::Link, 255, Item::LinkDisconnect, -1),
            makeFrame(-1, Group::Link, Item::LinkDisconnect, -1, -1, -1, -1, -1, -1)};
}

Command bulkReadCommand(int block)
{
    return {makeReplyPattern(block, 254, -1, -1), makeFrame(-2, block, -1, -1, -1, -1, -1, -1, -1)};
}

Command bulkWriteCommand()
{
    // The pattern is fixed, but the frame is empty unless g_parameterBlock has its full size, so
    // fill that first.
    return {makeReplyPattern(-1, 16, -1, -1), makeFrame(16, -1, -1, -1, -1, -1, -1, -1, -1)};
}

Command factoryResetCommand()
{
    return {makeReplyPattern(-1, 21, -1, -1),
            makeFrame(21, Group::System, Item::FactoryReset, -1, -1, -1, -1, -1, -1)};
}

Command effectModeCommand(int mode)
{
    return {makeReplyPattern(-1, 23, Group::Effect, Item::EffectMode),
            makeFrame(23, Item::EffectMode, mode, -1, -1, -1, -1, -1, -1)};
}

int effectModeOfFrame(const QByteArray &frame)
{
    // Comparing with a freshly built sample keeps this in step with effectModeCommand; the closing
    // sum byte is not compared.
    const Command sample = effectModeCommand(0);
    constexpr int kModeOffset = 9; // header, length, group, item, then the mode
    if (frame.size() != sample.frame.size() || !frame.startsWith(sample.frame.left(kModeOffset)))
        return -1;
    return static_cast<unsigned char>(frame[kModeOffset]);
}

ReplyShape replyShape(const QByteArray &pattern)
{
    // A bulk pattern is padded with filler to the full reply length, so its length and first two
    // bytes together identify the block, and only those two bytes can serve as the lead. For block
    // 2 that is 44 bytes beginning 10 02.
    for (int block = 1; block <= kBulkBlockCount; ++block) {
        const int length = bulkBlockLength(block);
        if (pattern.size() == length && pattern[0] == g_blockLead && pattern[1] == char(block))
            return {pattern.left(2), length};
    }
    if (pattern.size() == 4 && pattern[0] == g_ackLead[0] && pattern[1] == g_ackLead[1]) {
        if (pattern[2] == char(Group::ModeLoad))
            return {pattern, kModeDataReplyLength};
        if (pattern[2] == char(Group::Effect) && pattern[3] == char(Item::EffectMode))
            return {pattern, kEffectModeReplyLength};
    }
    return {pattern, int(pattern.size())};
}

Command modeLoadCommand(int mode)
{
    return {makeReplyPattern(-1, 24, Group::ModeLoad, mode),
            makeFrame(24, Group::ModeLoad, mode, 1, -1, -1, -1, -1, -1)};
}
