/*
 * Creates, tightens and judges the folders and files that should be the user's alone. An empty
 * string means no objection; otherwise the text gives the reason. Preparing a folder first makes
 * what is missing, then opens it, tightens it and judges it through that same descriptor, so the
 * verdict is about the folder that was opened even if the path is renamed meanwhile.
 */
#include "files/private_folder.h"

#include "files/standard_streams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pinwell {

namespace {

QString systemReason(int error) {
    if (error == ENOTDIR)
        return QStringLiteral("it is not a folder");
    return QString::fromLocal8Bit(std::strerror(error));
}

QString ownerName(uid_t uid) {
    if (const passwd* entry = getpwuid(uid))
        return QStringLiteral("%1 (%2)").arg(QString::fromLocal8Bit(entry->pw_name)).arg(uid);
    return QString::number(uid);
}

// The mask drops the file type and keeps the sticky and set-id bits: a folder open to all prints
// as 0777, a sticky one as 01777.
QString octal(mode_t mode) {
    return QStringLiteral("0%1").arg(mode & 07777, 3, 8, QLatin1Char('0'));
}

} // namespace

// Only writing by others counts against a folder, not reading: 0755 passes, 0775 is refused. The
// descriptor stays open for the caller to close.
QString openFolderDistrust(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return systemReason(errno);
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("it is not a folder");
    if (info.st_uid != geteuid())
        return QStringLiteral("the folder belongs to user %1").arg(ownerName(info.st_uid));
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("other users may write to the folder (mode %1)")
            .arg(octal(info.st_mode));
    return {};
}

QString folderDistrust(const QString& folder) {
    const int fd = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return systemReason(errno);
    const QString distrust = openFolderDistrust(fd);
    close(fd);
    return distrust;
}

QString makeMissingPrivateFolders(const QString& path) {
    QStringList missing;
    // Climbs until something exists and prepends each step, so that parents are made before their
    // children: with a/b/c missing, the list is a, a/b, a/b/c.
    for (QString at = QDir::cleanPath(QDir(path).absolutePath());
         !QFileInfo::exists(at) && at != QStringLiteral("/"); at = QFileInfo(at).path())
        missing.prepend(at);
    for (const QString& folder : missing) {
        const QByteArray encoded = QFile::encodeName(folder);
        if (mkdir(encoded.constData(), 0700) != 0) {
            if (errno != EEXIST)
                return systemReason(errno);
            continue; // made by someone else meanwhile: the caller judges it
        }
        // The umask can only take bits away, but it may take the owner's own.
        chmod(encoded.constData(), 0700);
    }
    return {};
}

QString preparePrivateFolder(const QString& folder) {
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    if (const QString failure = makeMissingPrivateFolders(clean); !failure.isEmpty())
        return failure;
    const QByteArray encoded = QFile::encodeName(clean);
    // Tightened only where the name is the folder itself: through a link, the folder
    // may be one the user shares on purpose (a sticky one open to all, say), and is
    // judged as it is.
    int fd = open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // A link can give either error here. A plain file gives ENOTDIR too, but then the second open
    // fails as well and its reason is returned.
    const bool linked = fd < 0 && (errno == ELOOP || errno == ENOTDIR);
    if (linked)
        fd = open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return systemReason(errno);
    struct stat info {};
    // Done before the judging, so the user's own 0775 folder becomes 0700 and passes. If the
    // change fails, the judging still sees the real mode.
    if (!linked && fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
        (info.st_mode & 0077) != 0)
        fchmod(fd, 0700);
    const QString distrust = openFolderDistrust(fd);
    close(fd);
    return distrust;
}

void tightenPrivateFile(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a named pipe would wait for a writer. A link fails to open and
    // is left alone.
    const int fd = open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    // The mask only takes bits away and keeps the owner's: 0644 becomes 0600, 0444 becomes 0400.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
        (info.st_mode & 0077) != 0)
        fchmod(fd, info.st_mode & 0700);
    close(fd);
}

// Drops a report only when it equals the one just before it, so two folders reported in turn are
// printed each time. The lock covers both the comparison and the printing.
void reportDistrust(const QString& folder, const QString& reason) {
    static QMutex mutex;
    static QString lastReport;
    const QString report = QStringLiteral("Not writing to %1: %2").arg(folder, reason);
    const QMutexLocker lock(&mutex);
    if (report == lastReport)
        return;
    lastReport = report;
    printWarning(report);
}

} // namespace pinwell
