#include "platform/runtime_folder.h"

#include "files/private_folder.h"
#include "files/xdg_base_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pinwell {

namespace {

// The session's own folder, as the login manager makes it. One that is open to
// others, or not the user's, is not used at all: it is not ours to change.
bool isSessionFolder(const QByteArray& path) {
    struct stat info {};
    return !path.isEmpty() && path.startsWith('/') && lstat(path.constData(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}

// The temporary folder is shared ground: the name is made here if free, and used only
// when it is a real folder of the user's own (not a link). Checked and tightened
// through one opened folder, so nothing can be swapped in between.
bool claimTemporaryFolder(const QByteArray& path) {
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    const int fd = open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ours = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
    if (ours && (info.st_mode & 07777) != 0700)
        ours = fchmod(fd, 0700) == 0;
    close(fd);
    return ours;
}

} // namespace

QStringList instanceLockFolders() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && !QFileInfo::exists(QFile::decodeName(runtime)))
        makeMissingPrivateFolders(QFile::decodeName(runtime));
    if (isSessionFolder(runtime))
        return {QFile::decodeName(runtime)};
    QStringList folders;
    const QString temporary =
        QDir::tempPath() + QStringLiteral("/pinwell-") + QString::number(getuid());
    if (claimTemporaryFolder(QFile::encodeName(temporary)))
        folders << temporary;
    const QString cache = xdgBaseFolder("XDG_CACHE_HOME", ".cache") + QStringLiteral("/pinwell");
    if (preparePrivateFolder(cache).isEmpty())
        folders << cache;
    return folders;
}

QString privateRuntimeFolder() {
    return instanceLockFolders().value(0);
}

} // namespace pinwell
