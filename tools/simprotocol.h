#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class SimState;

// The device's side of the wire, written from the protocol's description alone.

// Splits the bytes arriving on the line into the handshake probe, command frames and junk.
class SimDecoder
{
public:
    struct Unit {
        enum Kind { Probe, Frame, Junk } kind;
        QByteArray bytes;
    };

    QList<Unit> feed(const QByteArray &bytes);
    // The start of a frame still waiting for its remaining bytes.
    bool hasPartial() const { return !buffer.isEmpty(); }
    QByteArray takePartial();

private:
    QByteArray buffer;
};

// What the device does with one frame: its answer (empty for none) and a line for the log.
struct SimReply {
    QByteArray answer;
    QString what;
};
SimReply simRespond(SimState &state, const QByteArray &frame);

// The handshake probe and the device's answer to it.
constexpr char kSimProbe = '\x3F';
QByteArray simHandshakeAnswer();

QString simHex(const QByteArray &bytes);
