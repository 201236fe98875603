#pragma once

#include "linkpacing.h"

#include <QtGlobal>

// How long the link waits for an answer before it sends a frame again, following the answer
// times the device has shown as TCP's retransmission timer follows round trips (RFC 6298):
// a smoothed answer time and its variation, the period doubled at every expiry until a new
// answer time is measured. Only frames answered after a single write are measured (Karn's
// rule: the answer of a re-sent frame may be owed to any of its copies).
class ResendPeriod
{
public:
    static constexpr int kInitialMs = 1000; // before any answer time is known
    static constexpr int kMinMs = 2 * LinkPacing::kReadTickMs; // as a clean line has always had
    static constexpr int kMaxMs = 3000;     // a few copies still fit in the give-up time
    static constexpr int kGranularityMs = LinkPacing::kReadTickMs;

    void measured(qint64 answerMs);
    void expired();
    int ms() const { return period; }
    void reset();

private:
    double smoothed = -1.0; // ms; negative until the first answer is measured
    double variation = 0.0;
    int period = kInitialMs;
};
