/*
 * Keeps deleted notes as numbered sections of an INI file, with the file itself as the only state
 * between calls. Each listing or change starts by parsing the whole file into a list sorted by
 * falling number, and then one filter drops expired, undated and textless entries and cuts the
 * rest to the limit. Adding and removing write the filtered list back as a complete new document,
 * so they also purge the file, while listing leaves it untouched.
 */
#include "storage/deleted_notes.h"

#include "storage/daily_backup.h"
#include "storage/file_replacement.h"
#include "storage/ini_document.h"
#include "storage/ini_file.h"
#include "storage/notes_store.h"
#include "storage/write_error.h"

#include <QFileInfo>

#include <algorithm>

namespace pinwell {

namespace {

const QString SectionPrefix = QStringLiteral("DELETED_");
// The one key of this file that a note section has not: when it was deleted, in UTC.
const QString DeletedKey = QStringLiteral("Deleted");

QString sectionName(int number) {
    return SectionPrefix + QString::number(number);
}

// 0 means that the section is no entry: "DELETED_7" gives 7, while "DELETED_0", "DELETED_-3" and
// "DELETED_x" all give 0.
int numberOf(const QString& section) {
    if (!section.startsWith(SectionPrefix, Qt::CaseSensitive))
        return 0;
    bool ok = false;
    const int number = section.mid(SectionPrefix.size()).toInt(&ok);
    return ok && number > 0 ? number : 0;
}

// The limit itself is already too late: with 30 days, a note deleted on 1 March at 12:00 is gone
// from 31 March at 12:00.
bool stillKept(const DeletedNote& deleted, const QDateTime& now) {
    return deleted.deletedAt.isValid() && deleted.note.holdsText() &&
           deleted.deletedAt.addDays(DeletedNotes::KeptDays) > now;
}

// Every entry of the file, expired ones included, newest first. Throws WriteError
// for a file that is there but cannot be read, when `forWriting`: replacing it
// would drop what it holds.
QList<DeletedNote> readAll(const QString& path, bool forWriting) {
    const FileContents contents = readWholeFile(path);
    if (contents.state == FileContents::State::Unreadable && forWriting)
        throw WriteError(unableToWriteMessage(path));
    const IniSnapshot file{IniDocument(contents.bytes)};
    QList<DeletedNote> all;
    for (const QString& section : file.readSections()) {
        const int number = numberOf(section);
        const bool seen = std::any_of(all.cbegin(), all.cend(), [number](const DeletedNote& d) {
            return d.number == number;
        });
        // Different names can give one number, as "DELETED_7" and "DELETED_07" do; the first one
        // listed wins, so that a number names a single entry.
        if (number == 0 || seen)
            continue;
        DeletedNote deleted;
        deleted.number = number;
        deleted.note = noteSectionIn(file, section);
        deleted.deletedAt =
            QDateTime::fromString(file.readString(section, DeletedKey, QString()), Qt::ISODate);
        all.append(deleted);
    }
    // The numbers rise with each deletion; the moments may not, when the clock was set
    // back between two.
    std::sort(all.begin(), all.end(),
              [](const DeletedNote& a, const DeletedNote& b) { return a.number > b.number; });
    return all;
}

// Relies on the newest-first order of `all`, since it stops at the limit. Expired entries are
// skipped without using up a place.
QList<DeletedNote> keptOf(const QList<DeletedNote>& all, const QDateTime& now) {
    QList<DeletedNote> kept;
    for (const DeletedNote& deleted : all) {
        if (kept.size() == DeletedNotes::Kept)
            break;
        if (stillKept(deleted, now))
            kept.append(deleted);
    }
    return kept;
}

} // namespace

DeletedNotes::DeletedNotes(const QString& path) : filePath(path) {}

QString DeletedNotes::pathBeside(const QString& notesFile) {
    const QFileInfo notes(notesFile);
    return notes.absolutePath() + QLatin1Char('/') + notes.completeBaseName() + QLatin1Char('-') +
           DailyBackup::machineName() + QStringLiteral(".deleted");
}

QList<DeletedNote> DeletedNotes::entries(const QDateTime& now) const {
    return keptOf(readAll(filePath, false), now);
}

std::optional<DeletedNote> DeletedNotes::entry(int number, const QDateTime& now) const {
    for (const DeletedNote& deleted : entries(now)) {
        if (deleted.number == number)
            return deleted;
    }
    return std::nullopt;
}

int DeletedNotes::add(const NoteRecord& note, const QDateTime& now) {
    if (!note.holdsText())
        return 0;
    const QList<DeletedNote> all = readAll(filePath, true);
    DeletedNote deleted;
    // Counted from the unfiltered list, whose first entry has the highest number: if an expired 12
    // leads the file, the new entry is 13.
    deleted.number = all.isEmpty() ? 1 : all.first().number + 1;
    deleted.deletedAt = now;
    deleted.note = note;
    // The new entry goes in front, so with 50 already kept it is the oldest that falls out.
    write(keptOf(QList<DeletedNote>{deleted} + all, now));
    return deleted.number;
}

void DeletedNotes::remove(int number, const QDateTime& now) {
    QList<DeletedNote> kept = keptOf(readAll(filePath, true), now);
    kept.removeIf([number](const DeletedNote& deleted) { return deleted.number == number; });
    write(kept);
}

void DeletedNotes::removeLeftovers() const {
    removeLeftoverTemporaries(filePath);
}

void DeletedNotes::write(const QList<DeletedNote>& kept) const {
    IniDocument document;
    IniEdit edit(document, filePath);
    for (const DeletedNote& deleted : kept) {
        NoteRecord section = deleted.note;
        section.name = sectionName(deleted.number);
        writeNoteSection(edit, section);
        // ISODate keeps whole seconds, and the UTC mark lets the moment be read back the same in
        // another time zone.
        edit.writeString(section.name, DeletedKey, deleted.deletedAt.toUTC().toString(Qt::ISODate));
    }
    replaceWholeFile(filePath, document.bytes());
}

} // namespace pinwell
