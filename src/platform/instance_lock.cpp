#include "instance_lock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pinwell {

namespace {

// The fallback folder is shared ground (/tmp): only a folder that is really ours
// and closed to others may hold the lock, or another user could hold it for us.
bool IsPrivateFolderOfOurs(const QByteArray& path) {
    struct stat info {};
    if (lstat(path.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 0077) == 0;
}

} // namespace

QString InstanceLock::LockFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QFile::decodeName(runtime);
    return QDir::tempPath() + QStringLiteral("/pinwell-") + QString::number(getuid());
}

InstanceLock::Result InstanceLock::Acquire() {
    const QByteArray folder = QFile::encodeName(LockFolder());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        if (mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
            return Result::Unavailable;
        if (!IsPrivateFolderOfOurs(folder))
            return Result::Unavailable;
    }
    const QByteArray path = folder + "/pinwell.lock";
    fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Result::Unavailable;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        return Result::Acquired;
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    fd = -1;
    return held ? Result::HeldElsewhere : Result::Unavailable;
}

InstanceLock::~InstanceLock() {
    if (fd >= 0)
        close(fd);
}

} // namespace pinwell
