#pragma once

#include "linkpacing.h"
#include "replyassembler.h"
#include "resendperiod.h"

#include "commands.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// The rules of the link, without a clock or a transport: the queue of commands, the send
// delay and its slower steps, the read tick, the re-send period, at most two copies of a
// frame waiting on the device, the give-up, and the reading of answers.
//
// The owner feeds it what happened: a command queued, a frame written, bytes read, the time
// now (ms on any steady clock). It answers with actions to carry out in order (write a
// frame, hand up a reply, report a status code) and the time by which it wants to be told
// the time again. The owner reads the line before each input, so that what came in is
// settled before anything else is decided.
class LinkSession
{
public:
    enum class State {
        Closed,    // no link: commands are dropped
        Idle,      // link up, nothing in flight
        SendDelay, // a copy of the frame in flight goes out at the end of the send delay
        Awaiting,  // the frame in flight is written and waits for its answer
    };
    enum class Transport { Serial, Tcp }; // only the serial link has a send delay

    struct Action {
        enum class Kind { Write, Reply, Report };
        Kind kind = Kind::Write;
        QByteArray bytes; // the frame to write, or the whole reply
        QByteArray frame; // with a reply: the frame it answers
        int code = 0;     // with a report: the link status code
    };

    enum class Queued { Yes, NotConnected, EmptyFrame, EmptyPattern };

    // Link status codes of a give-up.
    static constexpr int kSerialNoReply = -1;
    static constexpr int kTcpNoReply = -11;

    // Whether `incoming` replaces `queued` at the tail of the queue: same size, the same
    // length, group and item bytes, and for EQ band frames the same band; a bulk read only
    // replaces a read of the same block.
    static bool replaces(const QByteArray &queued, const QByteArray &incoming);

    // The link is up over `transport`: the pacing starts afresh.
    void open(Transport transport, qint64 now);
    void close();

    Queued queue(const Command &command, qint64 now);
    // The frame of the last write action went out.
    void written(qint64 now);
    void bytesIn(const QByteArray &bytes, qint64 now);
    void timeIs(qint64 now);

    QList<Action> takeActions();
    // When the session wants timeIs next; -1 while closed.
    qint64 wakeAt() const;

    State state() const { return current; }
    bool isOpen() const { return current != State::Closed; }
    int pendingFrames() const { return int(commands.size()); }
    int sendDelayMs() const { return sendDelay; }
    int resendPeriodMs() const { return resendPeriod.ms(); }
    // Copies of the frame in flight written, not yet answered, and maybe still on the device.
    int copiesWaiting() const;

private:
    bool inFlight() const { return current == State::SendDelay || current == State::Awaiting; }
    void startFrame(qint64 now);
    void sendCopy(qint64 now);
    void writeDueCopy();
    void tick(qint64 now);
    void resendIfDue(qint64 now);
    void settle(qint64 now);
    void takeReply(const ReplyAssembler::Answer &answer, qint64 now);
    void giveUp();
    void resetPacing();

    State current = State::Closed;
    Transport transport = Transport::Serial;
    QList<Command> commands; // the head is the frame in flight
    ReplyAssembler assembler;
    ResendPeriod resendPeriod;
    QList<Action> actions;
    int readTick = LinkPacing::kReadTickMs;
    int sendDelay = LinkPacing::kSendDelayMs;
    int tickCount = 1;       // read ticks of the frame in flight since it began or last saw an answer
    quint64 currentTag = 0;  // of the frame in flight in the assembler
    quint64 lastTag = 0;
    int writesOfFrame = 0;
    bool copyOwed = false;   // a re-send came due and was held back
    qint64 nextTickAt = 0;
    qint64 writeAt = 0;      // end of the send delay
    qint64 periodStart = 0;  // the re-send period of the frame in flight began
    qint64 lastReadAt = 0;
    qint64 lastNow = 0;
};
