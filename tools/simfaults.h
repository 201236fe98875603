#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QRandomGenerator;

// Faults the simulated amplifier can put on the line. Answers are counted from 1 after the
// handshake; an "every N" fault hits answers N, 2N, 3N... (1 hits every answer, 0 none).
struct SimOptions {
    bool silent = false;        // answer the handshake, then nothing
    bool halfHandshake = false; // answer the handshake with its first byte only
    int handshakeGapMs = 0;     // answer the handshake a byte at a time, this far apart
    int dropEvery = 0;          // leave the answer unsent
    int splitEvery = 0;         // send the answer in two halves, splitDelayMs apart
    int strayEvery = 0;         // put a stray byte before the answer
    int truncateEvery = 0;      // send the answer without its last byte
    int breakAt = 0;            // this one answer loses its last 5 bytes; 0 none
    bool randomSplit = false;   // cut every answer at 1 to 3 random points, gaps up to splitDelayMs
    int hangupAfter = -1;       // close the line once N frames are answered; -1 never
    int splitDelayMs = 200;     // between the two halves of a split answer
    int splitAt = 0;            // bytes in the first part of a split answer; 0 halves it
    int latencyMs = 0;          // the device answers each frame this long after taking it up
    bool wire = false;          // answers arrive at 115200 baud in 32-byte chunks
    int babbleAfter = -1;       // random bytes stream without end once N frames came in; -1 never
    int babbleRate = 1000;      // bytes per second of that noise
    int seed = 1;               // of the random faults
};

// How one answer goes out: in pieces, each after a pause, or not at all.
struct SimDelivery {
    struct Piece {
        QByteArray bytes;
        int pauseMs = 0; // before this piece
        QString note;    // for the log
    };
    bool dropped = false;
    QList<Piece> pieces;
};

// Applies the line's faults to the answer numbered `number`; the random ones draw on `random`.
SimDelivery simDeliver(const SimOptions &options, int number, QByteArray answer, QRandomGenerator &random);
