#pragma once

#include <QByteArray>
#include <QString>

// The parameter files kept on the computer: exactly one 213-byte parameter block each.
enum class ParameterFileStatus {
    Ok,
    CannotOpen,  // not a regular file, or cannot be opened, read or created
    BadBlock,    // not 213 bytes, or a field outside its range
    WriteFailed, // not all 213 bytes reached the disk
};

// Writes the block to path. The file is replaced only once the whole block is written,
// so a failed save leaves an existing file as it was. A block that a recall would refuse
// is not written.
ParameterFileStatus writeParameterFile(const QString &path, const QByteArray &block);

// Reads path into *block; *block is left alone unless the file is a whole block with
// every field in its range.
// Anything but a regular file (a FIFO, a device, a socket, a directory) is refused unopened.
ParameterFileStatus readParameterFile(const QString &path, QByteArray *block);
