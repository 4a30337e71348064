// The notes file kept in memory while the program runs, and written by a thread of its
// own, so that a keystroke never waits for the disk.
//
// Every change lands at once in the kept document, which is what every read answers
// from: the caller never sees an older state than its own last change. The writer
// then replaces the whole file with the latest document; changes that arrive while a
// write is under way go into the next one, so at most one write waits. A write that
// the system refuses leaves every change in memory, and the next write writes them
// all: the whole file as it should be, notes shown or hidden. A kill at any moment can
// lose only the changes made since the last write began.
//
// The file is read again only when it changed on disk since we last read or wrote it
// (another size, modification or change time, device or inode): by hand, or by a sync
// engine bringing another machine's notes. What was read is merged, note by note, with
// what is kept here, against the file as we last read or wrote it (see NotesMerge); the
// live notes hear of what changed through the outside-change handler. A file that is
// gone, or holds no note section any more while we had some, is never taken as "every
// note removed": it is written again whole from memory. Just before its rename the
// writer checks that the file is still the one last read or written, and merges first
// when it is not (kept_notes_sync.cpp says what window remains).
//
// Before the first write of each day the writer copies the file as it was (see
// DailyBackup).
#pragma once

#include "storage/daily_backup.h"
#include "storage/file_replacement.h"
#include "storage/note_record.h"
#include "storage/notes_merge.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "storage/ini_document.h"

namespace pinwell {

class KeptNotesFile {
public:
    // Called on the writer's thread: with the message when a write was refused, and
    // with nothing when a write succeeded after a refusal.
    using WriteOutcome = std::function<void(const std::optional<QString>& refusal)>;

    // today: the local date the daily backup goes by; the real one by default.
    // Removes what killed writes of the file left behind.
    explicit KeptNotesFile(const QString& path, DailyBackup::Today today = {});
    // Writes what is still unwritten (a refusal then goes unreported), then ends the
    // writer.
    ~KeptNotesFile();
    KeptNotesFile(const KeptNotesFile&) = delete;
    KeptNotesFile& operator=(const KeptNotesFile&) = delete;

    QString path() const { return filePath; }
    void setWriteOutcome(WriteOutcome outcome);

    // Called, on whichever thread found it and with the file's lock held (so it must
    // only pass the news on, never call back), when a merge with a changed file or a
    // conflict copy changed the notes here.
    using OutsideChange = std::function<void(const NotesMerge& merge)>;
    void setOutsideChange(OutsideChange handler);
    // The names live notes hold, with a section or not yet: a note brought in under a
    // new name takes none of them.
    void claimName(const QString& name);
    void releaseName(const QString& name);
    // Reads the file again if it changed on disk, and merges it; then merges and moves
    // into backups/ every conflict copy a sync engine left beside it.
    void takeOutsideChanges();
    // The conflict copies of the notes file that sync engines leave beside it.
    QStringList conflictCopies() const;

    // The latest state, changes not yet on disk included.
    QList<NoteRecord> storedNotes();
    // Only the notes `choose` picks from the note sections' names (file order,
    // duplicates included), read at once from the same state: a file may hold far
    // more sections than will be shown, and they are then never read.
    QList<NoteRecord> storedNotes(const std::function<QStringList(const QStringList&)>& choose);
    NoteDefaults defaults();
    bool defaultsExist();

    // Each change goes to the writer. It throws WriteError, and changes nothing, when
    // the file on disk cannot be read (writing it would drop what it holds) or a value
    // holds a line break or NUL.
    void saveNote(const NoteRecord& note); // an empty text erases the section
    void eraseNote(const QString& name);
    void writeDefaults(const NoteDefaults& defaults);
    void eraseDefaults();

    // Waits until every change made before the call is on disk; a change that an
    // earlier write failed to store is written again. Throws WriteError when the
    // write is refused.
    void flush();

private:
    struct FileIdentity {
        bool exists = false;
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = 0;
        std::int64_t modified = 0, changed = 0; // nanoseconds
        bool operator==(const FileIdentity&) const = default;
    };
    static FileIdentity identityOf(const QString& path);

    // One section's latest change that is not yet on disk.
    struct Change {
        enum class Kind { Note, Erase, Defaults } kind = Kind::Erase;
        QString section; // as given
        QString folded;  // for matching, as the file matches names
        NoteRecord note;
        NoteDefaults defaults;
        std::uint64_t number = 0;
    };

    void change(Change change);
    // The lock is held in these.
    void readAgainIfChanged();
    void mergeWith(const QByteArray& theirBytes);
    void bringBackLostFile();
    void mergeConflictCopy(const QString& copy);
    void report(const NotesMerge& merge);
    // A section's version that a write or a merge replaced, or that our write made.
    struct Replaced {
        QString key; // the name in upper case
        std::optional<NoteRecord> version;
        std::chrono::steady_clock::time_point at;
        bool ours = false; // made by our write, not replaced
    };
    static std::vector<Replaced> versionsReplaced(const NotesState& before,
                                                  const NotesState& after);
    // The same, and the versions the write made.
    static std::vector<Replaced> versionsWritten(const QByteArray& before, const QByteArray& after);
    RecentVersions recentlyReplaced(); // the lock is held

    // The writer's, without the lock.
    void prepareFolderOfLostFile() const;
    FileIdentity writtenIdentity(const Replacement& replaced) const;
    void applyTo(IniDocument& document, const Change& change) const;
    void writeLoop();
    void writeOnce(std::unique_lock<std::mutex>& lock);

    const QString filePath;
    std::mutex mutex;
    std::condition_variable wake; // the writer: a write is wanted, or the end
    std::condition_variable done; // Flush(): a write ended

    IniDocument document;
    bool loaded = false;
    bool unreadable = false;
    FileIdentity known;   // of the file as last read or written
    QByteArray baseBytes; // the file as last read or written: the merges' base
    // The file went (or lost every note section) after we last read or wrote it; the
    // next write brings it back whole, with the day's backup made from baseBytes.
    bool fileLost = false;
    QSet<QString> namesInUse;       // upper case
    std::vector<Replaced> replaced; // in the last moments, oldest first
    OutsideChange outsideChange;
    std::vector<Change> unwritten;

    std::uint64_t changes = 0;       // changes made so far
    std::uint64_t writtenUpTo = 0;   // changes on disk
    std::uint64_t attemptedUpTo = 0; // changes the last finished write tried to store
    std::optional<QString> lastRefusal;
    bool writeWanted = false;
    bool writing = false;
    bool stopping = false;
    WriteOutcome outcome;
    DailyBackup backup; // the writer's own

    std::thread writer; // last: it starts once everything above is ready
};

} // namespace pinwell
