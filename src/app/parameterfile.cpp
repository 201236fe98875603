#include "parameterfile.h"

#include "parameterblock.h"

#include <QFile>
#include <QSaveFile>

ParameterFileStatus writeParameterFile(const QString &path, const QByteArray &block)
{
    if (block.size() != kParameterBlockSize)
        return ParameterFileStatus::WrongSize;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ParameterFileStatus::CannotOpen;
    if (file.write(block) != block.size()) {
        file.cancelWriting();
        return ParameterFileStatus::WriteFailed;
    }
    return file.commit() ? ParameterFileStatus::Ok : ParameterFileStatus::WriteFailed;
}

ParameterFileStatus readParameterFile(const QString &path, QByteArray *block)
{
    QFile file(path);
    // Read-only is enough: a write-protected parameter file is still a good one.
    if (!file.open(QIODevice::ReadOnly))
        return ParameterFileStatus::CannotOpen;
    // The size is checked before reading, so picking some huge file costs nothing.
    if (file.size() != kParameterBlockSize)
        return ParameterFileStatus::WrongSize;
    const QByteArray bytes = file.read(kParameterBlockSize + 1);
    if (bytes.size() != kParameterBlockSize)
        return file.error() == QFileDevice::NoError ? ParameterFileStatus::WrongSize
                                                    : ParameterFileStatus::CannotOpen;
    *block = bytes;
    return ParameterFileStatus::Ok;
}
