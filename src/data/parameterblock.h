#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// The whole parameter set as 213 bytes: a parameter file, the body of the bulk write,
// and the layout of the device's read blocks 1 to 3 and of its mode data.
constexpr int kParameterBlockSize = 213;

QByteArray buildParameterBlock();
// Loads every field of the block into the model; bytes past the end of a short block read as 0.
void parseParameterBlock(QByteArray block);
// The bulk-write frame built straight from the model (header, D5, 13, block).
QByteArray buildParameterUploadFrame();

// Opens path read-write, creating it; removeExisting first deletes a file already there.
// The caller owns the returned object; it stays closed when the file cannot be opened.
QFile *openFile(const QString &path, bool removeExisting);

// How single-byte settings are read: files are unsigned, the device's replies signed
// (all but the three low/high-cut codes, which are unsigned either way).
enum class SettingBytes { Unsigned, Signed };

// Stores the fields that lie wholly within block offsets firstOffset..lastOffset, reading
// offset o from source[sourceStart + o - firstOffset]; bytes past the end read as 0.
void loadParameterFields(const QByteArray &source, int sourceStart, int firstOffset,
                         int lastOffset, SettingBytes settings);

// The values one element of a field may hold, as the block stores it (a code, a byte or
// a 16-bit word): low to high, or for a switch only low (off) and high (on).
struct ValueRange {
    int low;
    int high;
    bool switchOnly = false;
    constexpr bool contains(int value) const
    {
        return switchOnly ? value == low || value == high : value >= low && value <= high;
    }
};

// One field of the block, for code that walks the layout (tests, tools).
enum class FieldKind { EqGains, EqQs, EqFreqs, Setting, Word, Reserved };
struct ParameterField {
    int offset;
    FieldKind kind;
    int count;        // bands, or reserved bytes; 1 for a setting
    int channel;      // EQ fields
    int *setting;     // Setting and Word fields
    bool unsignedAlways;
    ValueRange range; // of each band's code, of the setting, or anything for reserved bytes
};
int parameterFieldCount();
const ParameterField &parameterField(int index);
int fieldSize(const ParameterField &field);
// Bytes per element: 2 for frequency codes and words, else 1.
int elementSize(const ParameterField &field);

// The offset of the first value of a block (a byte, or the high byte of a code or word)
// that lies outside its field's range; -1 when there is none. Reserved bytes may hold
// anything, and bytes past the end of a short block read as 0.
int firstFieldOutOfRange(const QByteArray &block);
// A whole block with every field in its range: what a parameter file must hold.
bool isValidParameterBlock(const QByteArray &block);
