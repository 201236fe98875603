/*
 * Keeps a running estimate of the answer time and derives the wait before a re-send from it,
 * within fixed limits.
 */
#include "resendperiod.h"

#include <cmath>

void ResendPeriod::measured(qint64 answerMs)
{
    const double r = double(qMax<qint64>(0, answerMs));
    if (smoothed < 0) {
        smoothed = r;
        variation = r / 2;
    } else {
        variation = 0.75 * variation + 0.25 * std::fabs(smoothed - r);
        smoothed = 0.875 * smoothed + 0.125 * r;
    }
    // A first answer after 100 ms sets variation to 50, giving 100 + 200 = 300 ms.
    const double rto = smoothed + qMax(double(kGranularityMs), 4 * variation);
    period = qBound(kMinMs, int(std::ceil(rto)), kMaxMs);
}

void ResendPeriod::expired()
{
    period = qMin(kMaxMs, 2 * period);
}

void ResendPeriod::reset()
{
    *this = ResendPeriod();
}
