#include "storage/notes_file_watcher.h"

#include <QDir>
#include <QFileInfo>

namespace pinwell {

namespace {

// Long enough to take a sync engine's rename of the old file away and its rename of
// the new one in as one change, short enough to stay unseen.
constexpr int SettleMs = 15;

} // namespace

NotesFileWatcher::NotesFileWatcher(const QString& notesFile, QObject* parent)
    : QObject(parent), file(QFileInfo(notesFile).absoluteFilePath()) {
    settle.setSingleShot(true);
    settle.setInterval(SettleMs);
    connect(&settle, &QTimer::timeout, this, [this] {
        arm();
        emit changed();
    });
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, &NotesFileWatcher::notified);
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, &NotesFileWatcher::notified);
    arm();
}

QStringList NotesFileWatcher::watchedPaths() const {
    return watcher.files() + watcher.directories();
}

void NotesFileWatcher::notified() {
    // Armed again at once: a file renamed over the watched one is a new file, which
    // the old watch does not see.
    arm();
    settle.start();
}

void NotesFileWatcher::arm() {
    const QFileInfo info(file);
    QString folder = info.absolutePath();
    while (!QFileInfo(folder).isDir() && folder != QDir::rootPath())
        folder = QFileInfo(folder).absolutePath();
    const QStringList old = watchedPaths();
    if (!old.isEmpty())
        watcher.removePaths(old);
    QStringList wanted{folder};
    if (info.exists())
        wanted.append(file);
    watcher.addPaths(wanted);
}

} // namespace pinwell
