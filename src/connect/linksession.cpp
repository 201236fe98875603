#include "linksession.h"

using namespace LinkPacing;

namespace {

// Offsets in a command frame.
constexpr int kLengthOffset = 6;
constexpr int kItemOffset = 8;
constexpr int kBandOffset = 9;
constexpr char kEqBandLength = 0x08;
constexpr char kEqBandItem = 0x01;

bool isEqBandFrame(const QByteArray &frame)
{
    return frame.size() > kBandOffset && frame[kLengthOffset] == kEqBandLength
        && frame[kItemOffset] == kEqBandItem;
}

} // namespace

bool LinkSession::replaces(const QByteArray &queued, const QByteArray &incoming)
{
    if (queued.size() != incoming.size() || incoming.size() <= kItemOffset)
        return false;
    // Length, group and item, all three.
    for (int i = kLengthOffset; i <= kItemOffset; ++i) {
        if (queued[i] != incoming[i])
            return false;
    }
    // Each EQ band is its own setting: a change of band 2 must not swallow one of band 1.
    if (isEqBandFrame(incoming))
        return queued[kBandOffset] == incoming[kBandOffset];
    // A bulk read has group and item zero; what it reads follows them.
    if (incoming[kItemOffset - 1] == 0 && incoming[kItemOffset] == 0)
        return queued == incoming;
    return true;
}

void LinkSession::open(Transport over, qint64 now)
{
    transport = over;
    sendDelay = kSendDelayMs;
    if (current != State::Closed)
        return; // already up (a connect without a rescan): what is in flight goes on
    current = State::Idle;
    tickCount = 1;
    nextTickAt = now + readTick;
}

void LinkSession::close()
{
    current = State::Closed;
    commands.clear();
    assembler.clear();
    resendPeriod.reset();
    actions.clear();
    currentTag = 0;
    copyOwed = false;
    resetPacing();
}

void LinkSession::resetPacing()
{
    sendDelay = kSendDelayMs;
    tickCount = 1;
}

LinkSession::Queued LinkSession::queue(const Command &command, qint64 now)
{
    lastNow = now;
    // An empty frame would hold the queue for good, and an empty pattern matches anything.
    if (command.frame.isEmpty())
        return Queued::EmptyFrame;
    if (command.pattern.isEmpty())
        return Queued::EmptyPattern;
    readTick = command.pattern.size() > kLongPattern ? kLongPatternTickMs : kReadTickMs;
    if (current == State::Closed)
        return Queued::NotConnected;
    // A newer change of the same setting replaces the one still waiting; the head may be
    // in flight and is never replaced.
    if (commands.size() > 1 && replaces(commands.last().frame, command.frame))
        commands.removeLast();
    commands.append(command);
    // A frame in flight goes on waiting for its reply; re-sends are the read tick's to make.
    if (current == State::Idle)
        startFrame(now);
    return Queued::Yes;
}

// Takes up the head of the queue and sends it; its ticks count from this send step.
void LinkSession::startFrame(qint64 now)
{
    currentTag = ++lastTag;
    writesOfFrame = 0;
    copyOwed = false;
    tickCount = 1;
    nextTickAt = now + readTick;
    sendCopy(now);
}

// One more copy of the frame in flight: on the serial link after the send delay, on TCP at once.
void LinkSession::sendCopy(qint64 now)
{
    copyOwed = false;
    if (tickCount >= kSlowestFromCount)
        sendDelay = kSlowestSendDelayMs;
    else if (tickCount >= kSlowFromCount)
        sendDelay = qMax(sendDelay, kSlowSendDelayMs);
    if (transport == Transport::Serial) {
        current = State::SendDelay;
        writeAt = now + sendDelay;
    } else {
        writeDueCopy();
    }
}

void LinkSession::writeDueCopy()
{
    current = State::Awaiting;
    actions.append({Action::Kind::Write, commands.first().frame, {}, 0});
}

void LinkSession::written(qint64 now)
{
    lastNow = now;
    if (!inFlight())
        return;
    assembler.written(currentTag, replyShape(commands.first().pattern), now);
    ++writesOfFrame;
    periodStart = now;
}

void LinkSession::bytesIn(const QByteArray &bytes, qint64 now)
{
    if (current == State::Closed)
        return;
    lastNow = lastReadAt = now;
    assembler.feed(bytes, now);
    settle(now);
}

void LinkSession::timeIs(qint64 now)
{
    if (current == State::Closed)
        return;
    lastNow = now;
    assembler.advance(now);
    settle(now);
    if (current == State::SendDelay && now >= writeAt) {
        // A copy waits while an answer is coming in: should that answer break off, the copy's
        // answer could follow it so closely that the line never goes quiet between them.
        if (writesOfFrame > 0 && assembler.answerUnderWay()) {
            current = State::Awaiting;
            copyOwed = true;
        } else {
            writeDueCopy();
        }
    }
    if (now >= nextTickAt)
        tick(now);
}

// The read tick. It runs while the link is up, so a line that talks while nothing is in
// flight is read (and what nobody is owed dropped) rather than left to pile up.
void LinkSession::tick(qint64 now)
{
    nextTickAt += readTick;
    if (nextTickAt <= now)
        nextTickAt = now + readTick; // a late wake-up does not make up the ticks it missed
    if (!inFlight())
        return;
    if (++tickCount > kGiveUpPastCount) {
        giveUp();
        return;
    }
    resendIfDue(now);
}

int LinkSession::copiesWaiting() const
{
    return inFlight() ? assembler.writtenSince(currentTag, lastNow - kLongestHoldMs) : 0;
}

// The frame in flight is sent again once its re-send period has passed, and at once when no
// copy of it is left to wait for (its answer broke or was lost). Two copies that may still be
// on the device are never joined by a third. No copy goes out while an answer is coming in.
void LinkSession::resendIfDue(qint64 now)
{
    if (current != State::Awaiting || writesOfFrame == 0 || assembler.answerUnderWay())
        return;
    if (assembler.owedTo(currentTag) == 0) {
        sendCopy(now);
        return;
    }
    if (!copyOwed) {
        const int delay = transport == Transport::Serial ? sendDelay : 0;
        if (now + delay - periodStart < resendPeriod.ms())
            return;
        resendPeriod.expired();
        periodStart = now;
        copyOwed = true;
    }
    if (copiesWaiting() < kMaxCopiesWaiting)
        sendCopy(now);
}

// Hands the settled answers on: the reply to the frame in flight goes out, late copies and
// answers owed to frames given up on are dropped. A whole answer to any frame is a sign of
// life; a broken one is not, or a device that always breaks off would hold the link for good.
void LinkSession::settle(qint64 now)
{
    const QList<ReplyAssembler::Answer> answers = assembler.takeAnswers();
    for (const ReplyAssembler::Answer &answer : answers) {
        if (answer.outcome != ReplyAssembler::Outcome::Whole || !inFlight())
            continue;
        tickCount = 1;
        if (answer.frame == currentTag)
            takeReply(answer, now);
    }
}

void LinkSession::takeReply(const ReplyAssembler::Answer &answer, qint64 now)
{
    if (writesOfFrame == 1)
        resendPeriod.measured(now - answer.writtenAt);
    const QByteArray frame = commands.takeFirst().frame;
    currentTag = 0;
    current = State::Idle;
    sendDelay = kSendDelayMs;
    if (!commands.isEmpty())
        startFrame(now); // the next frame is on its way before the reply is handled
    actions.append({Action::Kind::Reply, answer.bytes, frame, 0});
}

// The copies still owed are forgotten: the frame is over, and should the device come back,
// its answer to the next frame must not be taken for theirs.
void LinkSession::giveUp()
{
    assembler.forget(currentTag);
    currentTag = 0;
    commands.clear();
    current = State::Idle;
    resetPacing();
    copyOwed = false;
    actions.append({Action::Kind::Report, {}, {},
                    transport == Transport::Serial ? kSerialNoReply : kTcpNoReply});
}

QList<LinkSession::Action> LinkSession::takeActions()
{
    QList<Action> out;
    out.swap(actions);
    return out;
}

qint64 LinkSession::wakeAt() const
{
    if (current == State::Closed)
        return -1;
    qint64 at = nextTickAt;
    if (current == State::SendDelay)
        at = qMin(at, writeAt);
    if (assembler.answerUnderWay())
        at = qMin(at, lastReadAt + kRestReadMs);
    return at;
}
