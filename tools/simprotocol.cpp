/*
 * Turns the incoming byte stream into units and works out the device's answer to a command frame.
 * The decoder keeps an unfinished frame in its buffer between calls, so a frame may arrive in
 * several pieces. A whole frame then goes to simRespond, which picks the command by the length
 * byte and the first payload bytes, changes or reads the SimState, and returns the answer with a
 * log text. A frame it does not accept gets an empty answer and a reason.
 */
#include "simprotocol.h"

#include "simstate.h"

namespace {

// Command frames begin with one of two 6-byte headers, then the length byte.
const char kCommandHeader[] = "\xA5\x67\x33\x31\x31\x30";
const char kProbeHeader[] = "\xA8\x67\x35\x31\x31\x30";
constexpr int kHeaderSize = 6;
constexpr int kBulkWriteLength = 0xD5; // says 213, but 214 bytes follow (13 and the block)
constexpr int kBulkWritePayload = 214;

// 1 the bytes begin with a whole header, 0 they are the start of one, -1 neither.
int headerMatch(const QByteArray &bytes)
{
    // Compares only as many bytes as have arrived: A5 67 alone gives 0, A5 00 gives -1, and all
    // six header bytes give 1.
    const int n = qMin(bytes.size(), kHeaderSize);
    for (const char *header : {kCommandHeader, kProbeHeader}) {
        if (bytes.left(n) == QByteArray::fromRawData(header, n))
            return n == kHeaderSize ? 1 : 0;
    }
    return -1;
}

// Answers 35 82 and then the two bytes given, so storing mode 3 is acknowledged with 35 82 12 03.
QByteArray ack(int group, int item)
{
    QByteArray out = QByteArray::fromHex("3582");
    out.append(char(group)).append(char(item));
    return out;
}

// The last byte must equal the low byte of the sum of those before it: 02 06 1E 26 passes, as 02 +
// 06 + 1E = 26 in hex.
bool sumMatches(const QByteArray &payload)
{
    if (payload.size() < 2)
        return false;
    unsigned sum = 0;
    for (int i = 0; i + 1 < payload.size(); ++i)
        sum += static_cast<unsigned char>(payload[i]);
    return char(sum & 0xFF) == payload.back();
}

QString hex2(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

SimReply ignored(const QString &why)
{
    return {QByteArray(), QStringLiteral("ignored: ") + why};
}

} // namespace

QByteArray simHandshakeAnswer()
{
    return QByteArray::fromHex("4F4B");
}

QString simHex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QList<SimDecoder::Unit> SimDecoder::feed(const QByteArray &bytes)
{
    buffer.append(bytes);
    QList<Unit> units;
    QByteArray junk;
    auto flushJunk = [&] {
        if (!junk.isEmpty())
            units.append({Unit::Junk, junk});
        junk.clear();
    };

    while (!buffer.isEmpty()) {
        // Looked for only where a unit may start. The same byte inside a frame is left alone,
        // because frames are removed whole.
        if (buffer[0] == kSimProbe) {
            flushJunk();
            units.append({Unit::Probe, buffer.left(1)});
            buffer.remove(0, 1);
            continue;
        }
        const int header = headerMatch(buffer);
        if (header < 0) {
            // Dropping a single byte lets the search find a header that starts at the very next
            // one. Neighbouring junk bytes are gathered into one unit.
            junk.append(buffer[0]);
            buffer.remove(0, 1);
            continue;
        }
        // The header or its length byte is still to come; what is here stays in the buffer for the
        // next call.
        if (header == 0 || buffer.size() <= kHeaderSize)
            break;
        // Without the cast, a length such as D5 would be negative where char is signed.
        const int length = static_cast<unsigned char>(buffer[kHeaderSize]);
        // Length 4 makes a frame of 6 + 1 + 4 = 11 bytes; the bulk write makes 6 + 1 + 214 = 221.
        const int total = kHeaderSize + 1 + (length == kBulkWriteLength ? kBulkWritePayload : length);
        if (buffer.size() < total)
            break;
        // Junk seen before this frame is listed first, which keeps the units in order of arrival.
        flushJunk();
        units.append({Unit::Frame, buffer.left(total)});
        buffer.remove(0, total);
    }
    flushJunk();
    return units;
}

// Hands over the unfinished bytes and leaves the buffer empty, so the next feed starts afresh.
QByteArray SimDecoder::takePartial()
{
    QByteArray partial;
    partial.swap(buffer);
    return partial;
}

SimReply simRespond(SimState &state, const QByteArray &frame)
{
    if (frame.size() <= kHeaderSize)
        return ignored(QStringLiteral("short frame"));
    const QByteArray payload = frame.mid(kHeaderSize + 1);
    const int length = static_cast<unsigned char>(frame[kHeaderSize]);
    // Gives -1 past the end of the payload, which equals no byte value, so the comparisons below
    // simply fail on a short payload.
    auto u = [&](int i) { return i < payload.size() ? static_cast<unsigned char>(payload[i]) : -1; };

    if (frame.startsWith(QByteArray::fromRawData(kProbeHeader, kHeaderSize))) {
        if (payload == QByteArray::fromHex("07010008"))
            return {ack(0x07, 0x01), QStringLiteral("probe frame")};
        return ignored(QStringLiteral("unknown probe frame"));
    }

    switch (length) {
    case 2:
        if (u(0) == 0x01 && (u(1) == 0x7F || u(1) == 0x00))
            return {ack(0x01, u(1)), u(1) == 0x7F ? QStringLiteral("connect") : QStringLiteral("disconnect")};
        // storeMode does the storing within the condition. A mode outside 1 to 8 changes nothing
        // and ends as an unknown frame.
        if (u(0) == 0x12 && state.storeMode(u(1)))
            return {ack(0x12, u(1)), QStringLiteral("store mode %1").arg(u(1))};
        break;
    case 3:
        if (payload == QByteArray::fromHex("08FF07")) {
            state.reset();
            return {ack(0x08, 0xFF), QStringLiteral("factory reset")};
        }
        break;
    case 4:
        if (!sumMatches(payload))
            return ignored(QStringLiteral("bad sum"));
        if (u(0) == 0x04 && u(1) == 0x1B) {
            // The mode is set first, because effectModeData picks its bytes by the mode now in
            // force. This command is answered with data instead of an acknowledgement.
            state.setEffectMode(u(2));
            return {state.effectModeData(), QStringLiteral("effect mode %1").arg(u(2))};
        }
        // For 02 06 1E 26 this sets the music volume to 30 and answers 35 82 02 06.
        if (state.applySetting(u(0), u(1), u(2)))
            return {ack(u(0), u(1)),
                    QStringLiteral("%1 = %2").arg(SimState::settingName(u(0), u(1))).arg(u(2))};
        return ignored(QStringLiteral("no setting %1 %2").arg(hex2(u(0)), hex2(u(1))));
    case 5:
        // Read and load requests end in a fixed 08 and not in a sum, so they are matched before
        // the sum is tested.
        if (u(0) == 0x00 && u(1) == 0x00 && u(2) == 0x10 && u(4) == 0x08) {
            const QByteArray block = state.readBlock(u(3));
            if (block.isEmpty())
                return ignored(QStringLiteral("no block %1").arg(u(3)));
            return {block, QStringLiteral("read block %1").arg(u(3))};
        }
        if (u(0) == 0x09 && u(2) == 0x10 && u(4) == 0x08) {
            // Loading has to come before modeData, which copies the live parameters and uses the
            // number only as a label.
            if (!state.loadMode(u(1)))
                return ignored(QStringLiteral("no mode %1").arg(u(1)));
            return {state.modeData(u(1)), QStringLiteral("load mode %1").arg(u(1))};
        }
        if (u(0) == 0x04 && sumMatches(payload)) {
            // High byte first: 04 04 00 64 6C sets the echo high pass to 100.
            const int value = u(2) << 8 | u(3);
            if (state.applyWordSetting(u(1), value))
                return {ack(0x04, u(1)),
                        QStringLiteral("%1 = %2").arg(SimState::settingName(0x04, u(1))).arg(value)};
        }
        break;
    case 8:
        if (!sumMatches(payload))
            return ignored(QStringLiteral("bad sum"));
        if (u(1) == 0x01 && state.applyEqBand(u(0), u(2), u(3), u(4), u(5) << 8 | u(6)))
            return {ack(u(0), 0x01), QStringLiteral("EQ %1 band %2: Q code %3, gain code %4, frequency code %5")
                                         .arg(hex2(u(0))).arg(u(2)).arg(u(3)).arg(u(4)).arg(u(5) << 8 | u(6))};
        return ignored(QStringLiteral("no EQ band %1 in group %2").arg(u(2)).arg(hex2(u(0))));
    case kBulkWriteLength:
        if (u(0) == 0x13 && payload.size() == kBulkWritePayload) {
            // Strips the leading 13, which leaves the 213 bytes of the parameter block.
            state.applyParameterBlock(payload.mid(1));
            return {ack(0x13, kBulkWriteLength), QStringLiteral("bulk write")};
        }
        break;
    default:
        break;
    }
    return ignored(QStringLiteral("unknown frame"));
}
