#include "platform/instance_lock.h"

#include "platform/runtime_folder.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pinwell {

namespace {

int openOwnLockFile(const QByteArray& path, int extraFlags) {
    const int fd =
        open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | extraFlags, 0600);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

InstanceLock::Result InstanceLock::acquire() {
    const QStringList folders = instanceLockFolders();
    if (folders.isEmpty())
        return Result::Unavailable;
    for (const QString& folder : folders) {
        const QByteArray path = QFile::encodeName(folder) + "/pinwell.lock";
        int fd = openOwnLockFile(path, 0);
        if (fd < 0) {
            // A lock file that is not the user's (left while the folder was still open
            // to others), or a link: the folder is the user's, so it goes, and nobody
            // else can hold the program back with it.
            unlink(path.constData());
            fd = openOwnLockFile(path, O_EXCL);
        }
        if (fd < 0) {
            release();
            return Result::Unavailable;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            close(fd);
            release();
            return held ? Result::HeldElsewhere : Result::Unavailable;
        }
        held.push_back(fd);
    }
    return Result::Acquired;
}

void InstanceLock::release() {
    for (int fd : held)
        close(fd);
    held.clear();
}

InstanceLock::~InstanceLock() {
    release();
}

} // namespace pinwell
