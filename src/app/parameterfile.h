#pragma once

#include <QByteArray>
#include <QString>

// The parameter files kept on the computer: exactly one 213-byte parameter block each.
enum class ParameterFileStatus {
    Ok,
    CannotOpen,  // not a regular file, or cannot be opened, read or created
    WrongSize,   // a block or a file that is not 213 bytes
    WriteFailed, // not all 213 bytes reached the disk
};

// Writes the block to path. The file is replaced only once the whole block is written,
// so a failed save leaves an existing file as it was.
ParameterFileStatus writeParameterFile(const QString &path, const QByteArray &block);

// Reads path into *block; *block is left alone unless the file is a whole block.
// Anything but a regular file (a FIFO, a device, a socket, a directory) is refused unopened.
ParameterFileStatus readParameterFile(const QString &path, QByteArray *block);
