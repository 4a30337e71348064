#include "file_replacement.h"

#include "write_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace pinwell {

namespace {

// The rename is durable only once the folder that holds the new name is on disk too.
void SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The path QSaveFile will rename over: the end of a chain of links, so that the
// link itself is kept.
QString FinalTarget(const QString& path) {
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

} // namespace

QString UnableToWriteMessage(const QString& path) {
    return QStringLiteral("Unable to write to %1").arg(QFileInfo(path).absoluteFilePath());
}

FileContents ReadWholeFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return {FileContents::State::Unreadable, {}};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {FileContents::State::Unreadable, {}};
    return {FileContents::State::Read, bytes};
}

void ReplaceWholeFile(const QString& path, const QByteArray& bytes) {
    const QString target = FinalTarget(path);
    const bool isNew = !QFileInfo::exists(target);
    QSaveFile file(path);
    // Writing in place would give up the promise that the old file survives a crash.
    file.setDirectWriteFallback(false);
    bool written = file.open(QIODevice::WriteOnly);
    if (written && isNew)
        written = file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (written)
        written = file.write(bytes) == bytes.size();
    if (!written)
        throw WriteError(UnableToWriteMessage(path)); // the temporary file goes with `file`
    if (!file.commit())
        throw WriteError(UnableToWriteMessage(path));
    SyncFolder(QFileInfo(target).absolutePath());
}

} // namespace pinwell
