/*
 * Turns one answer into the pieces that go out on the line. It first decides whether the answer is
 * dropped, then damages its bytes, then cuts what is left and gives each later piece a pause.
 * Random draws come from the caller's generator, so their order matters for repeatable runs.
 */
#include "simfaults.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace {

constexpr char kStrayByte = '\xEE';
constexpr int kBreakLoss = 5;
constexpr int kMostRandomCuts = 3;

bool hits(int every, int count)
{
    return every > 0 && count % every == 0;
}

// Distinct cut positions inside the answer, in order.
QList<int> randomCuts(int size, QRandomGenerator &random)
{
    // An answer of n bytes has n - 1 inner positions: 3 bytes allow 2 cuts. Without this cap the
    // loop below could never find enough distinct ones. size must be at least 2.
    const int wanted = std::min(1 + int(random.bounded(kMostRandomCuts)), size - 1);
    QList<int> cuts;
    while (cuts.size() < wanted) {
        const int at = 1 + int(random.bounded(size - 1));
        if (!cuts.contains(at))
            cuts.append(at);
    }
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

} // namespace

SimDelivery simDeliver(const SimOptions &options, int number, QByteArray answer, QRandomGenerator &random)
{
    SimDelivery delivery;
    if (hits(options.dropEvery, number)) {
        delivery.dropped = true;
        return delivery;
    }
    QStringList faults;
    if (hits(options.truncateEvery, number)) {
        answer.chop(1);
        faults << QStringLiteral("truncated");
    }
    if (options.breakAt > 0 && number == options.breakAt) {
        answer.chop(kBreakLoss);
        faults << QStringLiteral("broken: last %1 bytes lost").arg(kBreakLoss);
    }
    // Comes after the chops, which add up: 12 bytes hit by all three faults become 12 - 1 - 5 + 1
    // = 7.
    if (hits(options.strayEvery, number)) {
        answer.prepend(kStrayByte);
        faults << QStringLiteral("stray byte");
    }

    QList<int> cuts;
    if (options.randomSplit && answer.size() > 1)
        cuts = randomCuts(answer.size(), random);
    else if (!options.randomSplit && hits(options.splitEvery, number))
        cuts << (options.splitAt > 0 ? std::min(options.splitAt, int(answer.size())) : int(answer.size()) / 2);

    int from = 0;
    // n cuts make n + 1 pieces, so even an uncut or empty answer yields one, and writePiece() can
    // rely on index 0.
    for (int i = 0; i <= cuts.size(); ++i) {
        const int to = i < cuts.size() ? cuts.at(i) : int(answer.size());
        SimDelivery::Piece piece;
        piece.bytes = answer.mid(from, to - from);
        if (i > 0)
            piece.pauseMs = options.randomSplit ? int(random.bounded(options.splitDelayMs + 1)) : options.splitDelayMs;
        QStringList notes = i == 0 ? faults : QStringList();
        if (!cuts.isEmpty()) {
            notes << (options.randomSplit ? QStringLiteral("piece %1 of %2").arg(i + 1).arg(cuts.size() + 1)
                      : i == 0            ? QStringLiteral("first half")
                                          : QStringLiteral("second half"));
        }
        piece.note = notes.join(QLatin1String(", "));
        delivery.pieces.append(piece);
        from = to;
    }
    return delivery;
}
