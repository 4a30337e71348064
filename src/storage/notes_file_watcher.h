// Tells when the notes file may have been changed by someone else: replaced by a
// rename (as sync engines and editors save), written in place, deleted, or its folder
// removed and made again. Through the system's file notifications (inotify): nothing
// runs while nothing changes.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace pinwell {

class NotesFileWatcher : public QObject {
    Q_OBJECT
public:
    explicit NotesFileWatcher(const QString& notesFile, QObject* parent = nullptr);

    // The paths watched now: the file when it is there, and its folder or, while that
    // is gone, the nearest folder above it that is there.
    QStringList watchedPaths() const;

signals:
    // Once for a burst of notifications (a sync engine's rename away and rename in
    // come moments apart), a few milliseconds after the last of them.
    void changed();

private:
    void arm();
    void notified();

    QString file;
    QFileSystemWatcher watcher;
    QTimer settle;
};

} // namespace pinwell
