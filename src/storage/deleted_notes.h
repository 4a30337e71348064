// The notes the user deleted lately, kept in a file of their own beside the notes
// file so that a deletion can be taken back: each as its section was, with every key,
// and the moment it was deleted. Only the newest Kept stay, and none longer than
// KeptDays; older ones are dropped whenever the file is written, and never listed.
//
// The file is this machine's own, named like the daily backups: on the machine
// "laptop", beside "pinwell_ivanov.PWF" it is "pinwell_ivanov-laptop.deleted". Two
// machines that share the notes folder through a sync engine each keep theirs, so
// neither overwrites the other's and no conflict copies arise. It holds no section
// the notes file's loader reads ("DELETED_<number>", never "PINWELL_NOTE_"), its
// name is no conflict copy's or backup's, and it is written as the notes file is: a
// whole new file renamed over the old one, readable by its owner only.
//
// Every call reads or replaces the file for that one operation; nothing is cached.
// `now` is the caller's clock (the local one the program runs by).
#pragma once

#include "storage/note_record.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pinwell {

struct DeletedNote {
    // Names the entry for as long as it is kept: a later deletion takes a higher one.
    int number = 0;
    QDateTime deletedAt;
    // Every key its section held when it was deleted; `name` is the entry's own
    // section here ("DELETED_<number>"): a note brought back takes a free name.
    NoteRecord note;
};

class DeletedNotes {
public:
    static constexpr int Kept = 50;
    static constexpr int KeptDays = 30;

    explicit DeletedNotes(const QString& path);

    // The file beside that notes file for this machine (DailyBackup::machineName()).
    static QString pathBeside(const QString& notesFile);
    QString path() const { return filePath; }

    // Newest first; at most Kept, each deleted less than KeptDays before now. A missing
    // or unreadable file, or an entry without a readable moment, lists nothing.
    QList<DeletedNote> entries(const QDateTime& now) const;
    std::optional<DeletedNote> entry(int number, const QDateTime& now) const;

    // Keeps the note as deleted now and returns its number; a note without text is
    // not kept (0). The oldest beyond Kept, and the expired, go. Throws WriteError,
    // and leaves the file as it was, when the file cannot be replaced.
    int add(const NoteRecord& note, const QDateTime& now);
    // Drops the entry (nothing when it is not there); the expired go too. Throws
    // WriteError as add does.
    void remove(int number, const QDateTime& now);

    // Removes what killed writes of the file left behind; for the one program that
    // writes it, before its first write.
    void removeLeftovers() const;

private:
    void write(const QList<DeletedNote>& kept) const;

    QString filePath;
};

} // namespace pinwell
