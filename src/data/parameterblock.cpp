/*
 * Converts between the model's globals and the device's parameter block, driven by the kFields
 * table. Its rows give offset, kind, element count, target and permitted range. writeField and
 * readField are the two directions and must agree on the layout of each kind, while
 * firstFieldOutOfRange compares raw codes with the ranges without touching the model. Loading does
 * no checking and writes straight into the globals, so validate a block before loading it.
 */
#include "parameterblock.h"

#include "commands.h"
#include "frames.h"
#include "model.h"
#include "valuecodes.h"

#include <QFile>

#include <cmath>
#include <iterator>

namespace {

using K = FieldKind;

// What the pages, the model and the device codes let each field hold.
constexpr ValueRange kGainCodes {0, 240};  // -12.0 to +12.0 dB
constexpr ValueRange kQCodes {3, 150};     // Q 0.3 to 15
constexpr ValueRange kFreqCodes {0, 2855}; // 20 to 20000 Hz
constexpr ValueRange kVolume {0, 80};
constexpr ValueRange kAnyByte {0, 255};
constexpr ValueRange kOnOff {kOff, kOn, true};
constexpr ValueRange kHighPass {0, 472};   // frequency codes, 20 to 1001 Hz
constexpr ValueRange kLowPass {0, 1400};   // 4.00 to 18.00 kHz in steps of 10 Hz

// The block's fields in order. Channel groups run music, centre, subwoofer, microphone,
// effect; only bands 0..9 (music, microphone) or 0..2 (the others) travel.
const ParameterField kFields[] = {
    {0, K::EqGains, 10, MusicChannel, nullptr, false, kGainCodes},
    {10, K::EqQs, 10, MusicChannel, nullptr, false, kQCodes},
    {20, K::EqFreqs, 10, MusicChannel, nullptr, false, kFreqCodes},
    {40, K::Setting, 1, -1, &g_musicOutLimit, false, {0, 6}},
    {41, K::Reserved, 13, -1, nullptr, false, kAnyByte},
    {54, K::Setting, 1, -1, &g_centreMusicVolume, false, kVolume},
    {55, K::Setting, 1, -1, &g_centreMicVolume, false, kVolume},
    {56, K::Setting, 1, -1, &g_centreEffectIn, false, {kOff, kCentreEffectInOn, true}},
    {57, K::EqGains, 3, CentreChannel, nullptr, false, kGainCodes},
    {60, K::EqQs, 3, CentreChannel, nullptr, false, kQCodes},
    {63, K::EqFreqs, 3, CentreChannel, nullptr, false, kFreqCodes},
    {69, K::Setting, 1, -1, &g_subLowCut, true, kAnyByte}, // 20 to 400 Hz
    {70, K::Setting, 1, -1, &g_subHighCut, true, kAnyByte},
    {71, K::EqGains, 3, SubwooferChannel, nullptr, false, kGainCodes},
    {74, K::EqQs, 3, SubwooferChannel, nullptr, false, kQCodes},
    {77, K::EqFreqs, 3, SubwooferChannel, nullptr, false, kFreqCodes},
    {83, K::Setting, 1, -1, &g_subVolume, false, kVolume},
    {84, K::Setting, 1, -1, &g_subMicVolume, false, kVolume},
    {85, K::Setting, 1, -1, &g_subInvert, false, kOnOff},
    {86, K::Reserved, 2, -1, nullptr, false, kAnyByte},
    {88, K::EqGains, 10, MicrophoneChannel, nullptr, false, kGainCodes},
    {98, K::EqQs, 10, MicrophoneChannel, nullptr, false, kQCodes},
    {108, K::EqFreqs, 10, MicrophoneChannel, nullptr, false, kFreqCodes},
    {128, K::Setting, 1, -1, &g_micLowCut, true, {0, 155}}, // 20 to 200 Hz
    {129, K::Setting, 1, -1, &g_micHCurve, false, {0, 3}},
    {130, K::EqGains, 3, EffectChannel, nullptr, false, kGainCodes},
    {133, K::EqQs, 3, EffectChannel, nullptr, false, kQCodes},
    {136, K::EqFreqs, 3, EffectChannel, nullptr, false, kFreqCodes},
    {142, K::Setting, 1, -1, &g_echoModeParams[0], false, {0, 15}},  // Echo-A Rep
    {143, K::Setting, 1, -1, &g_echoModeParams[1], false, {0, 15}},  // Echo-A Dly
    {144, K::Setting, 1, -1, &g_echoModeParams[2], false, kVolume},  // Echo-A Vol
    {145, K::Setting, 1, -1, &g_echoModeParams[3], false, kVolume},  // Echo-B Vol
    {146, K::Setting, 1, -1, &g_echoModeParams[4], false, {0, 100}}, // Echo-B H_Cut
    {147, K::Setting, 1, -1, &g_echoModeParams[5], false, {0, 127}}, // Echo-B L/R
    {148, K::Setting, 1, -1, &g_echoModeParams[6], false, {0, 100}}, // Echo-B Rep
    {149, K::Setting, 1, -1, &g_echoModeParams[7], false, {0, 127}}, // Echo-B Dly
    // No control shows the last two; they hold what the device gave them.
    {150, K::Setting, 1, -1, &g_echoModeParams[8], false, kAnyByte},
    {151, K::Setting, 1, -1, &g_echoModeParams[9], false, kAnyByte},
    {152, K::Setting, 1, -1, &g_reverbModeParams[0], false, {0, 15}},  // Echo Rep
    {153, K::Setting, 1, -1, &g_reverbModeParams[1], false, {0, 15}},  // Echo Dly
    {154, K::Setting, 1, -1, &g_reverbModeParams[2], false, kVolume},  // Echo Vol
    {155, K::Setting, 1, -1, &g_reverbModeParams[3], false, kVolume},  // REV Vol
    {156, K::Setting, 1, -1, &g_reverbModeParams[4], false, {0, 60}},  // REV 1 Time
    {157, K::Setting, 1, -1, &g_reverbModeParams[5], false, {0, 60}},  // REV 2 Time
    {158, K::Setting, 1, -1, &g_reverbModeParams[6], false, {0, 60}},  // REV 3 Time
    {159, K::Setting, 1, -1, &g_reverbModeParams[7], false, {0, 40}},  // REV Dly
    {160, K::Setting, 1, -1, &g_reverbModeParams[8], false, {0, 100}}, // REV H_Cut1
    {161, K::Setting, 1, -1, &g_reverbModeParams[9], false, {0, 100}}, // REV H_Cut2
    {162, K::Word, 1, -1, &g_echoHighPass, false, kHighPass},
    {164, K::Word, 1, -1, &g_echoLowPass, false, kLowPass},
    {166, K::Word, 1, -1, &g_reverbHighPass, false, kHighPass},
    {168, K::Word, 1, -1, &g_reverbLowPass, false, kLowPass},
    {170, K::Setting, 1, -1, &g_effectMode, false, {0, 4, true}}, // echo + echo, echo + reverb
    {171, K::Reserved, 42, -1, nullptr, false, kAnyByte},
};

// Byte `at` of `bytes` as unsigned; 0 past either end.
int byteOrZero(const QByteArray &bytes, int at)
{
    return at >= 0 && at < bytes.size() ? int(static_cast<unsigned char>(bytes[at])) : 0;
}

int truncatedInt(float value)
{
    // The clamp keeps the value inside the int range, where the conversion is defined; NaN and
    // infinities become 0, and -35.9 becomes -35.
    return std::isfinite(value) ? int(std::trunc(qBound(-1e9f, value, 1e9f))) : 0;
}

void putWord(char *out, int value)
{
    // High byte first: frequency code 472 is written as 01 D8.
    out[0] = char((value >> 8) & 0xFF);
    out[1] = char(value & 0xFF);
}

void writeField(const ParameterField &f, char *out)
{
    // Null for rows without a channel. The EQ kinds dereference it unchecked, so an EQ row in
    // kFields needs a channel, and a Setting or Word row needs a setting pointer.
    const EqChannel *r = f.channel >= 0 ? &g_eqChannels[f.channel] : nullptr;
    for (int i = 0; i < f.count; ++i) {
        switch (f.kind) {
        case K::EqGains: out[i] = char(gainToGainCode(truncatedInt(r->gain[i])) & 0xFF); break;
        case K::EqQs: out[i] = char(qToQCode(r->q[i])); break;
        case K::EqFreqs: putWord(out + 2 * i, hzToFreqCode(truncatedInt(r->freqHz[i]))); break;
        case K::Setting: out[i] = char(f.setting[i] & 0xFF); break;
        // Ignores i, so a Word row must have count 1.
        case K::Word: putWord(out, f.setting[0]); break;
        // Reserved bytes are written as 0 and skipped on reading, so their content is not kept in
        // the model.
        case K::Reserved: out[i] = 0; break;
        }
    }
}

// Reads the field from `in`, where in(k) is byte k of the field (0 when missing).
template<typename ByteAt>
void readField(const ParameterField &f, ByteAt in, SettingBytes settings)
{
    EqChannel *r = f.channel >= 0 ? &g_eqChannels[f.channel] : nullptr;
    // With Signed, byte 200 is stored as -56 unless the row sets unsignedAlways, as the microphone
    // and subwoofer low cuts do; there it stays 200. EQ codes and words are not affected.
    const bool asSigned = settings == SettingBytes::Signed && !f.unsignedAlways;
    for (int i = 0; i < f.count; ++i) {
        switch (f.kind) {
        case K::EqGains: r->gain[i] = float(gainCodeToGain(in(i))); break;
        case K::EqQs: r->q[i] = qCodeToQ(in(i)); break;
        case K::EqFreqs: r->freqHz[i] = float(freqCodeToHz(in(2 * i) << 8 | in(2 * i + 1))); break;
        case K::Setting: f.setting[i] = asSigned ? int(static_cast<signed char>(in(i))) : in(i); break;
        case K::Word: f.setting[0] = in(0) << 8 | in(1); break;
        case K::Reserved: break;
        }
    }
}

} // namespace

int parameterFieldCount()
{
    return int(std::size(kFields));
}

const ParameterField &parameterField(int index)
{
    // An index outside the table is clamped to the first or last row, so the reference stays
    // valid.
    return kFields[qBound(0, index, parameterFieldCount() - 1)];
}

int elementSize(const ParameterField &field)
{
    return field.kind == K::EqFreqs || field.kind == K::Word ? 2 : 1;
}

int fieldSize(const ParameterField &field)
{
    return field.count * elementSize(field);
}

// Gives the block offset of the first offending element, not the index of its row, or -1 when
// there is none. Missing bytes count as 0: an empty array yields 10, since gain code 0 is allowed
// at offsets 0 to 9 but the Q codes start at 3.
int firstFieldOutOfRange(const QByteArray &block)
{
    for (const ParameterField &f : kFields) {
        if (f.kind == K::Reserved)
            continue;
        const int size = elementSize(f);
        for (int i = 0; i < f.count; ++i) {
            const int at = f.offset + size * i;
            const int first = byteOrZero(block, at);
            const int value = size == 2 ? first << 8 | byteOrZero(block, at + 1) : first;
            if (!f.range.contains(value))
                return at;
        }
    }
    return -1;
}

bool isValidParameterBlock(const QByteArray &block)
{
    // The size is tested separately because the field check reads missing bytes as 0 and ignores
    // surplus ones.
    return block.size() == kParameterBlockSize && firstFieldOutOfRange(block) < 0;
}

QByteArray buildParameterBlock()
{
    QByteArray block(kParameterBlockSize, '\0');
    for (const ParameterField &f : kFields)
        writeField(f, block.data() + f.offset);
    return block;
}

// Loads the fields that lie wholly within firstOffset to lastOffset, from a source whose byte
// sourceStart corresponds to firstOffset, so a reply can be loaded with its lead bytes in place.
// With 4, 142 and 151, the field at 145 is read from source byte 4 + 145 - 142 = 7. A field only
// partly inside is left unchanged.
void loadParameterFields(const QByteArray &source, int sourceStart, int firstOffset,
                         int lastOffset, SettingBytes settings)
{
    for (const ParameterField &f : kFields) {
        if (f.offset < firstOffset || f.offset + fieldSize(f) - 1 > lastOffset)
            continue;
        const int start = sourceStart + f.offset - firstOffset;
        // Bytes past the end of the source read as 0 and are stored like the rest, so a short
        // source overwrites settings with zeros; callers need to check its length first.
        readField(f, [&](int k) { return byteOrZero(source, start + k); }, settings);
    }
}

void parseParameterBlock(QByteArray block)
{
    // Checks neither size nor ranges, which is isValidParameterBlock's part, and leaves
    // g_parameterBlock as it was.
    loadParameterFields(block, 0, 0, kParameterBlockSize - 1, SettingBytes::Unsigned);
}

// Encodes the model as it is now, whereas bulkWriteCommand sends the stored g_parameterBlock.
QByteArray buildParameterUploadFrame()
{
    QByteArray frame = frameHeader();
    // As in bulkWriteFrame, the length byte leaves out the 13 that follows it.
    frame.append(char(0xD5));
    frame.append(char(0x13));
    frame.append(buildParameterBlock());
    return frame;
}

// The caller owns the file and must check isOpen(), as a QFile comes back even when opening
// failed. ReadWrite creates a missing file and does not truncate an existing one, so without
// removeExisting the old bytes beyond a shorter write remain.
QFile *openFile(const QString &path, bool removeExisting)
{
    auto *file = new QFile(path);
    if (file->exists() && removeExisting)
        file->remove();
    if (file->open(QIODevice::ReadWrite))
        file->seek(0);
    return file;
}
