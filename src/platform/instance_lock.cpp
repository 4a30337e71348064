#include "instance_lock.h"

#include "runtime_folder.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pinwell {

QString InstanceLock::LockFolder() {
    return RuntimeFolderPath();
}

InstanceLock::Result InstanceLock::Acquire() {
    const QString privateFolder = PrivateRuntimeFolder();
    if (privateFolder.isEmpty())
        return Result::Unavailable;
    const QByteArray folder = QFile::encodeName(privateFolder);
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
