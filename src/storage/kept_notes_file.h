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
// (another size, modification or change time, device or inode), so edits made by hand
// while the program runs are still seen; the changes not yet written are then made
// again on what was read. A hand edit that lands while our own write is under way is
// replaced by that write, as it would have been by the next save.
//
// Before the first write of each day the writer copies the file as it was (see
// DailyBackup).
#pragma once

#include "storage/daily_backup.h"
#include "storage/note_record.h"

#include <QByteArray>
#include <QList>
#include <QString>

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

    // The latest state, changes not yet on disk included.
    QList<NoteRecord> storedNotes();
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
    void readAgainIfChanged(); // the lock is held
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
    FileIdentity known; // of the file as last read or written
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
