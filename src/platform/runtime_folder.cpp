#include "runtime_folder.h"

#include "private_folder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pinwell {

namespace {

// The session's own folder, as the login manager makes it. One that is open to
// others, or not the user's, is not used at all: it is not ours to change.
bool IsSessionFolder(const QByteArray& path) {
    struct stat info {};
    return !path.isEmpty() && path.startsWith('/') && lstat(path.constData(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}

// The temporary folder is shared ground: the name is made here if free, and used only
// when it is a real folder of the user's own (not a link). Checked and tightened
// through one opened folder, so nothing can be swapped in between.
bool ClaimTemporaryFolder(const QByteArray& path) {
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

QString CacheHome() {
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!cache.isEmpty() && QDir::isAbsolutePath(cache))
        return cache;
    return QDir::homePath() + QStringLiteral("/.cache");
}

} // namespace

QString PrivateRuntimeFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (IsSessionFolder(runtime))
        return QFile::decodeName(runtime);
    const QString temporary =
        QDir::tempPath() + QStringLiteral("/pinwell-") + QString::number(getuid());
    if (ClaimTemporaryFolder(QFile::encodeName(temporary)))
        return temporary;
    // Another user took the name first. The user's own cache folder cannot be taken.
    const QString cache = CacheHome() + QStringLiteral("/pinwell");
    if (PreparePrivateFolder(cache).isEmpty())
        return cache;
    return {};
}

} // namespace pinwell
