#pragma once

#include <QByteArray>

#include <array>

// Every command frame starts with this header, then a length byte and the payload.
constexpr std::array<char, 6> g_frameHeader = {'\xA5', '\x67', '\x33', '\x31', '\x31', '\x30'};

// The handshake: a freshly opened transport is sent the probe byte, and the device's
// answer begins with the two answer bytes.
constexpr char g_handshakeProbe = '\x3F';
constexpr std::array<char, 2> g_handshakeAnswer = {'\x4F', '\x4B'};

// How replies begin: an acknowledgement with 35 82 and then group and item, a bulk-read
// block with 10 and then the block number.
constexpr std::array<char, 2> g_ackLead = {'\x35', '\x82'};
constexpr char g_blockLead = '\x10';

// Bulk-read blocks 1 to 5 and the fixed length of each block's reply.
constexpr int kBulkBlockCount = 5;
constexpr std::array<int, kBulkBlockCount> kBulkBlockLengths = {90, 44, 43, 44, 32};
int bulkBlockLength(int block); // 0 outside 1..5

QByteArray frameHeader();

// Builds the frame of builder kind `kind`; arguments a kind does not use are passed as -1.
// An undefined kind gives an empty array.
QByteArray makeFrame(int kind, int a, int b, float x, float y, int e, int f, int g, int h);

// Builds the reply pattern the device's answer must contain. Only the low 8 bits of
// `kind` count, so -1 and -2 act as 255 and 254.
QByteArray makeReplyPattern(int group, int kind, int a, int b);

QByteArray makeFrameFromPayload(int length, const char *payload);
QByteArray makeBlockReadFrame(int block);
QByteArray makeReadFrame(int x, int y, int z);

// The low 8 bits of the sum of the bytes.
char sumByte(const QByteArray &bytes);
