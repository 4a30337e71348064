#include "storage/file_replacement.h"

#include "files/private_folder.h"
#include "storage/write_error.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pinwell {

namespace {

// The path the new file is renamed over: the end of a chain of links, so that the
// link itself is kept.
QString finalTarget(const QString& path) {
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }
    // A close that fails may mean the last bytes never reached the file.
    bool close() {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }

private:
    int fd;
};

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// ".<name>.<random number in base 36>.tmp" beside the file it replaces.
QByteArray temporaryNameFor(const QByteArray& name, quint32 random) {
    return '.' + name + '.' + QByteArray::number(random, 36) + ".tmp";
}

bool isTemporaryNameFor(const QByteArray& candidate, const QByteArray& name) {
    const QByteArray head = '.' + name + '.';
    const QByteArray tail = ".tmp";
    if (!candidate.startsWith(head) || !candidate.endsWith(tail))
        return false;
    const QByteArray random =
        candidate.mid(head.size(), candidate.size() - head.size() - tail.size());
    // A 32-bit number takes at most seven digits in base 36.
    return !random.isEmpty() && random.size() <= 7 &&
           std::all_of(random.begin(), random.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// A fresh name beside the notes file, created here and nowhere else (O_EXCL, no link
// followed), readable by its owner only whatever the umask.
int createTemporary(int folder, const QByteArray& name, QByteArray& temporaryName) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryName = temporaryNameFor(name, QRandomGenerator::global()->generate());
        const int fd = ::openat(folder, temporaryName.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Every step checks the system's answer: a write that only reached a buffer, or a
// flush that found the disk full, must not turn into a renamed, shortened file.
bool writeReplacement(int folder, const QByteArray& name, const QByteArray& bytes,
                      const std::function<bool()>& unchanged = {},
                      Replacement* replacement = nullptr) {
    QByteArray temporaryName;
    Descriptor file(createTemporary(folder, name, temporaryName));
    if (file.get() < 0)
        return false;
    struct stat made {};
    bool written = ::fchmod(file.get(), 0600) == 0 && writeAll(file.get(), bytes) &&
                   ::fsync(file.get()) == 0 && ::fstat(file.get(), &made) == 0 && file.close();
    if (written && unchanged && !unchanged()) {
        ::unlinkat(folder, temporaryName.constData(), 0);
        return true; // nothing replaced, and nothing refused: *replacement says not done
    }
    written =
        written && ::renameat(folder, temporaryName.constData(), folder, name.constData()) == 0;
    if (!written) {
        ::unlinkat(folder, temporaryName.constData(), 0);
        return false;
    }
    if (replacement)
        *replacement = {true, std::uint64_t(made.st_dev), std::uint64_t(made.st_ino)};
    // The rename is durable only once the folder that holds the new name is on disk too.
    ::fsync(folder);
    return true;
}

} // namespace

QString unableToWriteMessage(const QString& path) {
    return QStringLiteral("Unable to write to %1").arg(QFileInfo(path).absoluteFilePath());
}

FileContents readWholeFile(const QString& path) {
    // Read straight from the system, into bytes of the file's size: each start reads
    // the whole notes file, and a reader that guesses at the size reads into room it
    // then gives back. Opened without blocking, so that a pipe put in the file's place
    // is refused rather than waited on.
    Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return {FileContents::State::Unreadable, {}};
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return {FileContents::State::Unreadable, {}};
    QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    char beyond[4096]; // for a file grown since it was looked at, and to see its end
    for (;;) {
        const bool within = got < bytes.size();
        const ssize_t read = ::read(file.get(), within ? bytes.data() + got : beyond,
                                    within ? std::size_t(bytes.size() - got) : sizeof beyond);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return {FileContents::State::Unreadable, {}};
        if (read == 0)
            break;
        if (!within)
            bytes.append(beyond, qsizetype(read));
        got += read;
    }
    bytes.truncate(got); // shrunk since it was looked at
    return {FileContents::State::Read, bytes};
}

int removeLeftoverTemporaries(const QString& path) {
    const QFileInfo target(finalTarget(path));
    const int folder = ::open(QFile::encodeName(target.absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return 0;
    DIR* entries = ::fdopendir(folder); // owns the descriptor from here
    if (!entries) {
        ::close(folder);
        return 0;
    }
    const QByteArray name = QFile::encodeName(target.fileName());
    int removed = 0;
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray candidate(entry->d_name);
        struct stat status {};
        if (!isTemporaryNameFor(candidate, name) ||
            ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
            continue;
        if (::unlinkat(folder, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(entries);
    return removed;
}

void replaceWholeFile(const QString& path, const QByteArray& bytes) {
    replaceWholeFileIfUnchanged(path, bytes, {});
}

Replacement replaceWholeFileIfUnchanged(const QString& path, const QByteArray& bytes,
                                        const std::function<bool()>& unchanged) {
    const QFileInfo target(finalTarget(path));
    // Everything below goes through this one opened folder, so the folder that was
    // checked is the folder that is written, even if its path is swapped meanwhile.
    Descriptor folder(::open(QFile::encodeName(target.absolutePath()).constData(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        throw WriteError(unableToWriteMessage(path));
    const QString distrust = openFolderDistrust(folder.get());
    if (!distrust.isEmpty()) {
        reportDistrust(target.absolutePath(), distrust);
        throw WriteError(unableToWriteMessage(path));
    }
    const QByteArray name = QFile::encodeName(target.fileName());
    struct stat existing {};
    if (::fstatat(folder.get(), name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        // A folder or a device is not ours to replace; a file its owner made read-only
        // is refused as a write into it would be, whoever runs the program.
        if (!S_ISREG(existing.st_mode) || (existing.st_mode & S_IWUSR) == 0)
            throw WriteError(unableToWriteMessage(path));
    }
    Replacement replacement;
    if (!writeReplacement(folder.get(), name, bytes, unchanged, &replacement))
        throw WriteError(unableToWriteMessage(path));
    return replacement;
}

bool replaceNameAtomically(const QString& path, const QByteArray& bytes) {
    const QFileInfo name(path);
    Descriptor folder(::open(QFile::encodeName(name.absolutePath()).constData(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.get() >= 0 &&
           writeReplacement(folder.get(), QFile::encodeName(name.fileName()), bytes);
}

} // namespace pinwell
