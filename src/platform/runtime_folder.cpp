#include "runtime_folder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace pinwell {

namespace {

// The fallback folder is shared ground (/tmp): only a folder that is really ours
// and closed to others may hold our run-time files, or another user could hold
// the lock for us or listen in our place.
bool IsPrivateFolderOfOurs(const QByteArray& path) {
    struct stat info {};
    if (lstat(path.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 0077) == 0;
}

} // namespace

QString RuntimeFolderPath() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QFile::decodeName(runtime);
    return QDir::tempPath() + QStringLiteral("/pinwell-") + QString::number(getuid());
}

QString PrivateRuntimeFolder() {
    const QString folder = RuntimeFolderPath();
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray path = QFile::encodeName(folder);
        if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
            return {};
        if (!IsPrivateFolderOfOurs(path))
            return {};
    }
    return folder;
}

} // namespace pinwell
