/*
 * Builds the byte frames sent to the device and the patterns its replies are matched against.
 * makeFrame picks a payload layout by kind, and the helpers add the sum byte where that layout has
 * one, then the header and length byte. makeReplyPattern has its own switch over kind numbers, so
 * a new kind usually needs a case in both. The bulk write also reads shared state: it sends
 * g_parameterBlock as it stands.
 */
#include "frames.h"

#include "model.h"
#include "parameterblock.h"
#include "valuecodes.h"

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    out.reserve(int(values.size()));
    for (int v : values)
        out.append(char(v & 0xFF));
    return out;
}

QByteArray payloadFrame(const QByteArray &payload)
{
    return makeFrameFromPayload(payload.size(), payload.constData());
}

// A payload closed by its sum byte.
QByteArray summedFrame(std::initializer_list<int> values)
{
    QByteArray payload = bytes(values);
    payload.append(sumByte(payload));
    return payloadFrame(payload);
}

QByteArray eqBandFrame(int group, int band, float q, float gainTenths, int hz)
{
    const int code = hzToFreqCode(hz);
    // The offset turns gains of -120 to +120 tenths into 0 to 240, so -35 goes as 85. The
    // frequency code goes high byte first; bytes() cuts each value to its low 8 bits.
    return summedFrame({group, 0x01, band, qToQCode(q), truncatedByte(gainTenths + 120.0f),
                        code >> 8, code});
}

QByteArray bulkWriteFrame()
{
    // A block of the wrong size gives no frame at all, since the length byte is fixed.
    if (g_parameterBlock.size() != kParameterBlockSize)
        return {};
    QByteArray frame = frameHeader();
    frame.append(char(0xD5)); // the device expects 213 here although 214 bytes follow
    frame.append(char(0x13));
    frame.append(g_parameterBlock);
    return frame;
}

QByteArray ackPattern(int group, int item)
{
    return bytes({g_ackLead[0], g_ackLead[1], group, item});
}

QByteArray bulkReadPattern(int block)
{
    QByteArray pattern = bytes({g_blockLead, block});
    const int length = bulkBlockLength(block);
    // Only the first two bytes are real; the rest is filler that gives the pattern the reply's
    // length, by which replyShape recognises it. Block 2 gets 42 filler bytes.
    if (length > 0)
        pattern.append(length - pattern.size(), '\x01');
    return pattern;
}

} // namespace

int bulkBlockLength(int block)
{
    return block >= 1 && block <= kBulkBlockCount ? kBulkBlockLengths[block - 1] : 0;
}

QByteArray frameHeader()
{
    return QByteArray(g_frameHeader.data(), int(g_frameHeader.size()));
}

char sumByte(const QByteArray &data)
{
    unsigned sum = 0;
    for (char c : data)
        sum += static_cast<unsigned char>(c);
    return char(sum & 0xFF);
}

QByteArray makeFrameFromPayload(int length, const char *payload)
{
    QByteArray frame = frameHeader();
    frame.append(char(length & 0xFF));
    if (length > 0 && payload)
        frame.append(payload, length);
    return frame;
}

QByteArray makeBlockReadFrame(int block)
{
    return payloadFrame(bytes({0x00, 0x00, 0x10, block, 0x08}));
}

QByteArray makeReadFrame(int x, int y, int z)
{
    return payloadFrame(bytes({x, y, 0x10, z, 0x08}));
}

QByteArray makeFrame(int kind, int a, int b, float x, float y, int e, int f, int g, int h)
{
    switch (kind) {
    // The arguments go in swapped: the payload is 11 b 10 a 08.
    case -3: return makeReadFrame(0x11, b, a);
    case -2: return makeBlockReadFrame(a);
    case -1: return payloadFrame(bytes({a, b}));
    case 1: case 2: case 5: case 6: case 8: case 9: case 10: case 11: case 13: case 14:
        return summedFrame({a, kind, b});
    case 18: return summedFrame({a, 0x02, b});
    case 3: return eqBandFrame(a, b, x, y, e);
    case 4: case 7: {
        const int code = hzToFreqCode(b);
        return summedFrame({a, kind, code >> 8, code});
    }
    case 12: return summedFrame({a, 0x0C, f, 0x00, g, h});
    case 15: return payloadFrame(bytes({0x12, a}));
    case 16: return bulkWriteFrame();
    case 17: return summedFrame({a, 0x0F, 0x7F});
    case 19: return summedFrame({a, b, truncatedByte(x)});
    case 20: {
        const int v = truncatedWord(x);
        return summedFrame({a, b, v >> 8, v});
    }
    case 21: return summedFrame({a, b});
    case 22: return summedFrame({a, b, truncatedByte(x), truncatedByte(y), e, f});
    case 23: return summedFrame({0x04, a, b});
    // Like the read frames, this one carries no sum byte.
    case 24: return payloadFrame(bytes({a, b, 0x10, truncatedByte(x), 0x08}));
    default: return {};
    }
}

// For kinds 3, 19, 22, 23 and 24 the device group comes in `a`, whereas kinds such as 1 and 255
// take it from `group`.
QByteArray makeReplyPattern(int group, int kind, int a, int b)
{
    const int k = kind & 0xFF;
    switch (k) {
    case 1: return ackPattern(group, 0x01);
    case 2: case 18: return ackPattern(group, 0x02);
    case 3: return ackPattern(a, 0x01);
    case 15: return ackPattern(0x12, a);
    case 16: return ackPattern(0x13, 0xD5);
    case 17: return ackPattern(group, 0x0F);
    case 19: case 22: case 23: case 24: return ackPattern(a, b);
    case 21: return ackPattern(0x08, 0xFF);
    case 253: case 254: return bulkReadPattern(group);
    case 255: return ackPattern(group, a);
    default:
        if (k >= 4 && k <= 14)
            return ackPattern(group, k);
        return {};
    }
}
