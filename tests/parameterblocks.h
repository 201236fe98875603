#pragma once

// Parameter blocks for the tests: every field at one end of its range, or anywhere in it.
// The reserved bytes are zero, as a saved file has them.

#include "parameterblock.h"

#include <QRandomGenerator>

#include <functional>

// Fills each value of every field but the reserved ones with what `pick` gives for its range.
inline QByteArray parameterBlockOf(const std::function<int(const ValueRange &)> &pick)
{
    QByteArray block(kParameterBlockSize, '\0');
    for (int i = 0; i < parameterFieldCount(); ++i) {
        const ParameterField &f = parameterField(i);
        if (f.kind == FieldKind::Reserved)
            continue;
        const int size = elementSize(f);
        for (int k = 0; k < f.count; ++k) {
            const int value = pick(f.range);
            char *out = block.data() + f.offset + size * k;
            if (size == 2)
                *out++ = char(value >> 8);
            *out = char(value);
        }
    }
    return block;
}

inline QByteArray lowestParameterBlock()
{
    return parameterBlockOf([](const ValueRange &r) { return r.low; });
}

inline QByteArray highestParameterBlock()
{
    return parameterBlockOf([](const ValueRange &r) { return r.high; });
}

inline int randomValueIn(QRandomGenerator &rng, const ValueRange &r)
{
    if (r.switchOnly)
        return rng.bounded(2) ? r.high : r.low;
    return r.low + int(rng.bounded(quint32(r.high - r.low + 1)));
}

inline QByteArray randomValidParameterBlock(quint32 seed)
{
    QRandomGenerator rng(seed);
    return parameterBlockOf([&](const ValueRange &r) { return randomValueIn(rng, r); });
}

// 213 bytes of noise.
inline QByteArray randomBytes(quint32 seed, int size = kParameterBlockSize)
{
    QRandomGenerator rng(seed);
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(rng.bounded(256));
    return bytes;
}
