#include "parameterblock.h"

#include "frames.h"
#include "model.h"
#include "valuecodes.h"

#include <QFile>

#include <cmath>
#include <iterator>

namespace {

using K = FieldKind;

// The block's fields in order. Channel groups run music, centre, subwoofer, microphone,
// effect; only bands 0..9 (music, microphone) or 0..2 (the others) travel.
const ParameterField kFields[] = {
    {0, K::EqGains, 10, MusicChannel, nullptr, false},
    {10, K::EqQs, 10, MusicChannel, nullptr, false},
    {20, K::EqFreqs, 10, MusicChannel, nullptr, false},
    {40, K::Setting, 1, -1, &g_musicOutLimit, false},
    {41, K::Reserved, 13, -1, nullptr, false},
    {54, K::Setting, 1, -1, &g_centreMusicVolume, false},
    {55, K::Setting, 1, -1, &g_centreMicVolume, false},
    {56, K::Setting, 1, -1, &g_centreEffectIn, false},
    {57, K::EqGains, 3, CentreChannel, nullptr, false},
    {60, K::EqQs, 3, CentreChannel, nullptr, false},
    {63, K::EqFreqs, 3, CentreChannel, nullptr, false},
    {69, K::Setting, 1, -1, &g_subLowCut, true},
    {70, K::Setting, 1, -1, &g_subHighCut, true},
    {71, K::EqGains, 3, SubwooferChannel, nullptr, false},
    {74, K::EqQs, 3, SubwooferChannel, nullptr, false},
    {77, K::EqFreqs, 3, SubwooferChannel, nullptr, false},
    {83, K::Setting, 1, -1, &g_subVolume, false},
    {84, K::Setting, 1, -1, &g_subMicVolume, false},
    {85, K::Setting, 1, -1, &g_subInvert, false},
    {86, K::Reserved, 2, -1, nullptr, false},
    {88, K::EqGains, 10, MicrophoneChannel, nullptr, false},
    {98, K::EqQs, 10, MicrophoneChannel, nullptr, false},
    {108, K::EqFreqs, 10, MicrophoneChannel, nullptr, false},
    {128, K::Setting, 1, -1, &g_micLowCut, true},
    {129, K::Setting, 1, -1, &g_micHCurve, false},
    {130, K::EqGains, 3, EffectChannel, nullptr, false},
    {133, K::EqQs, 3, EffectChannel, nullptr, false},
    {136, K::EqFreqs, 3, EffectChannel, nullptr, false},
    {142, K::Settings, kEffectParamCount, -1, g_echoModeParams, false},
    {152, K::Settings, kEffectParamCount, -1, g_reverbModeParams, false},
    {162, K::Word, 1, -1, &g_echoHighPass, false},
    {164, K::Word, 1, -1, &g_echoLowPass, false},
    {166, K::Word, 1, -1, &g_reverbHighPass, false},
    {168, K::Word, 1, -1, &g_reverbLowPass, false},
    {170, K::Setting, 1, -1, &g_effectMode, false},
    {171, K::Reserved, 42, -1, nullptr, false},
};

int truncatedInt(float value)
{
    return std::isfinite(value) ? int(std::trunc(qBound(-1e9f, value, 1e9f))) : 0;
}

void putWord(char *out, int value)
{
    out[0] = char((value >> 8) & 0xFF);
    out[1] = char(value & 0xFF);
}

void writeField(const ParameterField &f, char *out)
{
    const EqChannel *r = f.channel >= 0 ? &g_eqChannels[f.channel] : nullptr;
    for (int i = 0; i < f.count; ++i) {
        switch (f.kind) {
        case K::EqGains: out[i] = char(gainToGainCode(truncatedInt(r->gain[i])) & 0xFF); break;
        case K::EqQs: out[i] = char(qToQCode(r->q[i])); break;
        case K::EqFreqs: putWord(out + 2 * i, hzToFreqCode(truncatedInt(r->freqHz[i]))); break;
        case K::Setting:
        case K::Settings: out[i] = char(f.setting[i] & 0xFF); break;
        case K::Word: putWord(out, f.setting[0]); break;
        case K::Reserved: out[i] = 0; break;
        }
    }
}

// Reads the field from `in`, where in(k) is byte k of the field (0 when missing).
template<typename ByteAt>
void readField(const ParameterField &f, ByteAt in, SettingBytes settings)
{
    EqChannel *r = f.channel >= 0 ? &g_eqChannels[f.channel] : nullptr;
    const bool asSigned = settings == SettingBytes::Signed && !f.unsignedAlways;
    for (int i = 0; i < f.count; ++i) {
        switch (f.kind) {
        case K::EqGains: r->gain[i] = float(gainCodeToGain(in(i))); break;
        case K::EqQs: r->q[i] = qCodeToQ(in(i)); break;
        case K::EqFreqs: r->freqHz[i] = float(freqCodeToHz(in(2 * i) << 8 | in(2 * i + 1))); break;
        case K::Setting:
        case K::Settings: f.setting[i] = asSigned ? int(static_cast<signed char>(in(i))) : in(i); break;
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
    return kFields[qBound(0, index, parameterFieldCount() - 1)];
}

int fieldSize(const ParameterField &field)
{
    switch (field.kind) {
    case K::EqFreqs: return 2 * field.count;
    case K::Word: return 2;
    default: return field.count;
    }
}

QByteArray buildParameterBlock()
{
    QByteArray block(kParameterBlockSize, '\0');
    for (const ParameterField &f : kFields)
        writeField(f, block.data() + f.offset);
    return block;
}

void loadParameterFields(const QByteArray &source, int sourceStart, int firstOffset,
                         int lastOffset, SettingBytes settings)
{
    for (const ParameterField &f : kFields) {
        if (f.offset < firstOffset || f.offset + fieldSize(f) - 1 > lastOffset)
            continue;
        const int start = sourceStart + f.offset - firstOffset;
        readField(f, [&](int k) {
            const int at = start + k;
            return at >= 0 && at < source.size() ? int(static_cast<unsigned char>(source[at])) : 0;
        }, settings);
    }
}

void parseParameterBlock(QByteArray block)
{
    loadParameterFields(block, 0, 0, kParameterBlockSize - 1, SettingBytes::Unsigned);
}

QByteArray buildParameterUploadFrame()
{
    QByteArray frame = frameHeader();
    frame.append(char(0xD5));
    frame.append(char(0x13));
    frame.append(buildParameterBlock());
    return frame;
}

QFile *openFile(const QString &path, bool removeExisting)
{
    auto *file = new QFile(path);
    if (file->exists() && removeExisting)
        file->remove();
    if (file->open(QIODevice::ReadWrite))
        file->seek(0);
    return file;
}
