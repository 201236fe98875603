#pragma once

#include "linkpacing.h"

#include "commands.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// Reads what comes back from the device as the answers it owes. The device answers every
// write in turn, so the answers still owed form a sequence, each with the lead it begins
// with and its full length, and what arrives is read from the front as that sequence: an
// answer runs from its lead to its full length whatever its data holds; bytes that begin no
// owed answer are noise; an answer that stops short and stays quiet for a whole read tick is
// broken and is never completed with the bytes of the next one. An owed answer whose place
// is taken by a later one (the line dropped it) is lost.
//
// No transport and no timers: the caller says which frames went out, what came in and what
// time it is (in ms on any steady clock), and takes the answers that are settled.
class ReplyAssembler
{
public:
    enum class Outcome { Whole, Broken, Lost };
    struct Answer {
        quint64 frame = 0;   // the tag given at the write
        qint64 writtenAt = 0;
        Outcome outcome = Outcome::Lost;
        QByteArray bytes;    // the whole answer from its first byte; empty unless whole
    };

    // An answer stopped short for this long is broken: the read tick.
    static constexpr int kQuietMs = LinkPacing::kReadTickMs;
    // An answer owed this long, on a line quiet this long, is no longer waited for: the device
    // has been silent past any give-up. Forgetting an answer that is still to come would let
    // it pass for a later one, so nothing else is forgotten (bar a bound for memory's sake).
    static constexpr int kForgetMs = 10000;
    static constexpr int kMaxOwed = 256;

    // A frame tagged `frame` was written; its answer has `shape`.
    void written(quint64 frame, const ReplyShape &shape, qint64 now);
    // Bytes read from the line. The quiet before them is judged first: bytes that come after
    // an answer has been quiet for kQuietMs begin a new answer, never its continuation.
    void feed(const QByteArray &bytes, qint64 now);
    // Time passed: an answer under way that has been quiet for kQuietMs is broken.
    void advance(qint64 now);
    // The answers settled since the last call, in the order they were owed.
    QList<Answer> takeAnswers();

    // Answers owed to `frame` are no longer waited for, nor reported: the frame is given up.
    void forget(quint64 frame);

    int owed() const { return int(owedAnswers.size()); }
    int owedTo(quint64 frame) const;
    // Of those, the ones written after `since`.
    int writtenSince(quint64 frame, qint64 since) const;
    // Part of an answer (or of its lead) has come, its rest not yet.
    bool answerUnderWay() const { return !pending.isEmpty(); }
    void clear();

private:
    struct Owed {
        quint64 frame;
        qint64 writtenAt;
        ReplyShape shape;
    };

    void settleFront(Outcome outcome, const QByteArray &bytes = QByteArray());
    void read();
    int leadStartAtEnd() const; // bytes at the end of pending that begin an owed lead

    QList<Owed> owedAnswers;
    QList<Answer> settled;
    QByteArray pending;  // an answer begun, or the start of a lead
    bool begun = false;  // pending starts with the lead of the front answer
    qint64 lastByteAt = 0;
};
