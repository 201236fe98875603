#pragma once

// The link session on a virtual clock, as the link object drives it: before every input the
// line is read, the session is told the time whenever it asked to be, and what it asks is
// carried out at once. What reaches the link is put on `line` with the time it arrives; a
// device model sees every write through `onWrite`.

#include "linksession.h"

#include "commands.h"
#include "frames.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <map>

struct VirtualLine {
    struct Sent {
        qint64 at;
        QByteArray frame;
    };
    struct Reply {
        qint64 at;
        QByteArray bytes;
        QByteArray frame;
    };
    struct Report {
        qint64 at;
        int code;
    };

    LinkSession session;
    qint64 now = 0;
    struct Arrival {
        QByteArray bytes;
        int tag; // the device model's own mark
    };
    std::multimap<qint64, Arrival> line; // what reaches the link, by when
    QList<Sent> writes;
    QList<Reply> replies;
    QList<Report> reports;
    std::function<void(qint64 at, const QByteArray &frame)> onWrite;
    std::function<void(const Reply &)> onReply;

    explicit VirtualLine(LinkSession::Transport transport = LinkSession::Transport::Serial)
    {
        session.open(transport, now);
    }

    void arrive(qint64 at, const QByteArray &bytes, int tag = -1) { line.emplace(at, Arrival{bytes, tag}); }

    // Takes back what is still to come with `tag`.
    void unsay(int tag)
    {
        for (auto it = line.begin(); it != line.end();)
            it = it->second.tag == tag ? line.erase(it) : std::next(it);
    }

    QByteArray readLine()
    {
        QByteArray bytes;
        while (!line.empty() && line.begin()->first <= now) {
            bytes += line.begin()->second.bytes;
            line.erase(line.begin());
        }
        return bytes;
    }

    LinkSession::Queued queue(const Command &command)
    {
        session.bytesIn(readLine(), now);
        const LinkSession::Queued queued = session.queue(command, now);
        carryOut();
        return queued;
    }

    // Runs the session's wake-ups up to `until`.
    void runUntil(qint64 until)
    {
        for (;;) {
            const qint64 at = session.wakeAt();
            if (at < 0 || at > until)
                break;
            now = qMax(now, at);
            session.bytesIn(readLine(), now);
            session.timeIs(now);
            carryOut();
        }
        now = qMax(now, until);
    }

    // Runs until `done` holds, at most `limitMs` from now; returns whether it did.
    bool runUntil(const std::function<bool()> &done, qint64 limitMs)
    {
        const qint64 end = now + limitMs;
        while (!done()) {
            const qint64 at = session.wakeAt();
            if (at < 0 || at > end)
                return false;
            runUntil(at);
        }
        return true;
    }

    void carryOut()
    {
        for (const LinkSession::Action &action : session.takeActions()) {
            switch (action.kind) {
            case LinkSession::Action::Kind::Write:
                writes.append({now, action.bytes});
                session.written(now);
                if (onWrite)
                    onWrite(now, action.bytes);
                break;
            case LinkSession::Action::Kind::Reply:
                replies.append({now, action.bytes, action.frame});
                if (onReply)
                    onReply(replies.last());
                break;
            case LinkSession::Action::Kind::Report:
                reports.append({now, action.code});
                break;
            }
        }
    }

    int writesOf(const QByteArray &frame) const
    {
        int n = 0;
        for (const Sent &sent : writes)
            n += sent.frame == frame ? 1 : 0;
        return n;
    }
};

// The whole answer the device gives to a command: its lead, then filler to its full length.
inline QByteArray answerTo(const Command &command, char fill = '\x11')
{
    const ReplyShape shape = replyShape(command.pattern);
    return shape.lead + QByteArray(qMax(0, shape.length - int(shape.lead.size())), fill);
}
