/*
 * Turns the raw byte stream into settled answers by matching it against the queue of owed ones. A
 * write appends to the queue, and arriving bytes or passing time settle entries from its front, so
 * results keep the order of the writes until they are taken. While begun is set, pending belongs
 * to the front entry, so whatever removes that entry must also clear the flag.
 */
#include "replyassembler.h"

#include <algorithm>

void ReplyAssembler::written(quint64 frame, const ReplyShape &shape, qint64 now)
{
    // At the bound the oldest entry makes room; the bytes collected so far go too, as they may be
    // part of its answer.
    if (owedAnswers.size() >= kMaxOwed) {
        pending.clear();
        begun = false;
        settleFront(Outcome::Lost);
    }
    owedAnswers.append({frame, now, shape});
}

void ReplyAssembler::feed(const QByteArray &bytes, qint64 now)
{
    if (bytes.isEmpty())
        return;
    advance(now);
    pending.append(bytes);
    lastByteAt = now;
    read();
}

void ReplyAssembler::advance(qint64 now)
{
    if (!pending.isEmpty() && now - lastByteAt >= kQuietMs) {
        pending.clear(); // all of it is the answer that stopped short, or a lead that did
        if (begun)
            settleFront(Outcome::Broken);
        begun = false;
    }
    // Both times must pass the limit, so recent bytes keep even a very old entry waiting.
    while (!begun && !owedAnswers.isEmpty() && now - owedAnswers.first().writtenAt > kForgetMs
           && now - lastByteAt > kForgetMs)
        settleFront(Outcome::Lost);
}

QList<ReplyAssembler::Answer> ReplyAssembler::takeAnswers()
{
    QList<Answer> out;
    out.swap(settled);
    return out;
}

int ReplyAssembler::owedTo(quint64 frame) const
{
    int n = 0;
    for (const Owed &owed : owedAnswers)
        n += owed.frame == frame ? 1 : 0;
    return n;
}

int ReplyAssembler::writtenSince(quint64 frame, qint64 since) const
{
    int n = 0;
    for (const Owed &owed : owedAnswers)
        n += owed.frame == frame && owed.writtenAt > since ? 1 : 0;
    return n;
}

void ReplyAssembler::forget(quint64 frame)
{
    // Tested before the erase, while the front entry still tells whose bytes these are; another
    // frame's begun answer stays.
    if (begun && !owedAnswers.isEmpty() && owedAnswers.first().frame == frame) {
        pending.clear();
        begun = false;
    }
    owedAnswers.erase(std::remove_if(owedAnswers.begin(), owedAnswers.end(),
                                     [frame](const Owed &owed) { return owed.frame == frame; }),
                      owedAnswers.end());
}

void ReplyAssembler::clear()
{
    owedAnswers.clear();
    settled.clear();
    pending.clear();
    begun = false;
}

void ReplyAssembler::settleFront(Outcome outcome, const QByteArray &bytes)
{
    if (owedAnswers.isEmpty())
        return;
    const Owed front = owedAnswers.takeFirst();
    settled.append({front.frame, front.writtenAt, outcome, bytes});
}

int ReplyAssembler::leadStartAtEnd() const
{
    int longest = 0;
    for (const Owed &owed : owedAnswers) {
        const QByteArray &lead = owed.shape.lead;
        // At most one byte short of the lead, since read() has already searched for whole leads.
        for (int n = qMin(int(lead.size()) - 1, int(pending.size())); n > longest; --n) {
            if (pending.endsWith(lead.left(n))) {
                longest = n;
                break;
            }
        }
    }
    return longest;
}

void ReplyAssembler::read()
{
    for (;;) {
        if (owedAnswers.isEmpty()) {
            pending.clear(); // nobody's answer
            begun = false;
            return;
        }
        if (!begun) {
            // The first owed answer whose lead comes first; the ones owed before it were
            // dropped on the line.
            int at = -1;
            int index = -1;
            // At equal positions the earlier entry wins, so copies with the same lead settle
            // oldest first. With leads A and B owed and only B found, at offset 3, three bytes are
            // dropped, A is lost and B begins.
            for (int i = 0; i < owedAnswers.size(); ++i) {
                const int found = pending.indexOf(owedAnswers.at(i).shape.lead);
                if (found >= 0 && (at < 0 || found < at)) {
                    at = found;
                    index = i;
                }
            }
            if (at < 0) {
                // Noise, but its last bytes may be the start of a lead.
                pending = pending.right(leadStartAtEnd());
                return;
            }
            pending.remove(0, at);
            for (int i = 0; i < index; ++i)
                settleFront(Outcome::Lost);
            begun = true;
        }
        const int length = owedAnswers.first().shape.length;
        // begun stays set, so later bytes extend this answer without a new search for leads inside
        // its data.
        if (pending.size() < length)
            return;
        const QByteArray whole = pending.left(length);
        pending.remove(0, length);
        begun = false;
        settleFront(Outcome::Whole, whole);
    }
}
