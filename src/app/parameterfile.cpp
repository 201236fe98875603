#include "parameterfile.h"

#include "parameterblock.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace {

// commit() renames the temporary file over the old one even when its sync fails, and
// closes it only afterwards, ignoring the result. So the block is synced here, and a
// close of a second descriptor of it (which reports the errors a last close would, such
// as a network file system's write-back) is tried before the old file is given up.
bool reachesTheDisk(QSaveFile &file)
{
    const int fd = file.handle();
    if (::fsync(fd) != 0)
        return false;
    const int second = ::dup(fd);
    return second >= 0 && ::close(second) == 0;
}

} // namespace

ParameterFileStatus writeParameterFile(const QString &path, const QByteArray &block)
{
    if (!isValidParameterBlock(block))
        return ParameterFileStatus::BadBlock;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ParameterFileStatus::CannotOpen;
    // The block sits in the write buffer until flushed, and commit() would rename the
    // temporary file over the old one even when that flush fails (a full disk): flush here.
    if (file.write(block) != block.size() || !file.flush() || !reachesTheDisk(file)) {
        file.cancelWriting();
        return ParameterFileStatus::WriteFailed;
    }
    return file.commit() ? ParameterFileStatus::Ok : ParameterFileStatus::WriteFailed;
}

ParameterFileStatus readParameterFile(const QString &path, QByteArray *block)
{
    // Opening a FIFO waits for a writer, a device may never end: only a plain file is read.
    if (!QFileInfo(path).isFile())
        return ParameterFileStatus::CannotOpen;
    QFile file(path);
    // Read-only is enough: a write-protected parameter file is still a good one.
    if (!file.open(QIODevice::ReadOnly))
        return ParameterFileStatus::CannotOpen;
    // The size is checked before reading, so picking some huge file costs nothing.
    if (file.size() != kParameterBlockSize)
        return ParameterFileStatus::BadBlock;
    const QByteArray bytes = file.read(kParameterBlockSize + 1);
    if (bytes.size() != kParameterBlockSize)
        return file.error() == QFileDevice::NoError ? ParameterFileStatus::BadBlock
                                                    : ParameterFileStatus::CannotOpen;
    // The device would take any byte: what no page can show or set is refused here.
    if (!isValidParameterBlock(bytes))
        return ParameterFileStatus::BadBlock;
    *block = bytes;
    return ParameterFileStatus::Ok;
}
