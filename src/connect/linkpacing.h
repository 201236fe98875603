#pragma once

// The pacing of the link, each figure once.
namespace LinkPacing {

// The link reads the line every tick; an answer that stops short for a whole tick is broken.
constexpr int kReadTickMs = 80;
constexpr int kLongPatternTickMs = 200; // while the frame queued last waits for a pattern
constexpr int kLongPattern = 200;       // longer than this many bytes
// Reads this soon after one that brought part of an answer: 175 bytes take 15 ms at
// 115200 baud, and waiting a whole tick for the rest would halve the pace of the link.
constexpr int kRestReadMs = 10;

// On the serial link a frame goes out this long after its send step; slower from the 20th
// and the 50th tick counted without an answer (counted from 1), until a reply is taken, a
// give-up, a close or a new connect.
constexpr int kSendDelayMs = 50;
constexpr int kSlowSendDelayMs = 70;
constexpr int kSlowestSendDelayMs = 100;
constexpr int kSlowFromCount = 20;
constexpr int kSlowestFromCount = 50;

// Past this count (at the 101st tick without an answer, about 8.1 s) the link gives the
// frame up.
constexpr int kGiveUpPastCount = 101;

// Copies of one frame that may be on the device at once. A copy counts as on the device until
// its answer is in, or for this long after its write: the longest a device may keep a frame
// (a stall and a late answer). The line may drop an answer, and then every answer with the
// same lead after it is read one write early: the last such write looks unanswered though
// the device is done with it, and only time tells.
constexpr int kMaxCopiesWaiting = 2;
constexpr int kLongestHoldMs = 7000;

} // namespace LinkPacing
