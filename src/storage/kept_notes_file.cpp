#include "storage/kept_notes_file.h"

#include "storage/file_replacement.h"
#include "storage/ini_file.h"
#include "storage/notes_store.h"
#include "storage/write_error.h"

#include <QFile>

#include <algorithm>
#include <sys/stat.h>

namespace pinwell {

namespace {

bool breaksLines(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(u'\0'));
}

} // namespace

KeptNotesFile::KeptNotesFile(const QString& path, DailyBackup::Today today)
    : filePath(path), backup(path, std::move(today)), writer([this] { writeLoop(); }) {
    // No write of ours is under way yet, and no other program writes the file.
    removeLeftoverTemporaries(filePath);
}

KeptNotesFile::~KeptNotesFile() {
    {
        const std::lock_guard lock(mutex);
        if (writtenUpTo < changes || fileLost)
            writeWanted = true;
        stopping = true;
    }
    wake.notify_one();
    writer.join();
}

void KeptNotesFile::setWriteOutcome(WriteOutcome handler) {
    const std::lock_guard lock(mutex);
    outcome = std::move(handler);
}

KeptNotesFile::FileIdentity KeptNotesFile::identityOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    FileIdentity identity;
    identity.exists = true;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.size = status.st_size;
    identity.modified = std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    identity.changed = std::int64_t(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    return identity;
}

void KeptNotesFile::applyTo(IniDocument& target, const Change& pending) const {
    IniEdit edit(target, filePath);
    switch (pending.kind) {
    case Change::Kind::Note:
        writeNoteSection(edit, pending.note);
        break;
    case Change::Kind::Defaults:
        writeDefaultsSection(edit, pending.defaults);
        break;
    case Change::Kind::Erase:
        edit.eraseSection(pending.section);
        break;
    }
}

void KeptNotesFile::change(Change pending) {
    {
        std::unique_lock lock(mutex);
        readAgainIfChanged();
        if (unreadable)
            throw WriteError(unableToWriteMessage(filePath));
        const bool refusable = pending.kind == Change::Kind::Note
                                   ? breaksLines(pending.section) || breaksLines(pending.note.sound)
                               : pending.kind == Change::Kind::Defaults
                                   ? breaksLines(pending.defaults.defSound)
                                   : breaksLines(pending.section);
        if (refusable) {
            // Tried on a copy, which throws, so that the kept document stays whole.
            IniDocument trial = document;
            applyTo(trial, pending);
        }
        applyTo(document, pending);

        pending.folded = pending.section.trimmed().toCaseFolded();
        pending.number = ++changes;
        // Only a section's last change matters: each erases the section first, and
        // the sections written again stand at the end in the order of their changes.
        const auto earlier = std::find_if(unwritten.begin(), unwritten.end(), [&](const Change& c) {
            return c.folded == pending.folded;
        });
        if (earlier != unwritten.end())
            unwritten.erase(earlier);
        unwritten.push_back(std::move(pending));
        writeWanted = true;
    }
    wake.notify_one();
}

void KeptNotesFile::saveNote(const NoteRecord& note) {
    Change pending;
    pending.kind = note.holdsText() ? Change::Kind::Note : Change::Kind::Erase;
    pending.section = note.name;
    pending.note = note;
    change(std::move(pending));
}

void KeptNotesFile::eraseNote(const QString& name) {
    Change pending;
    pending.section = name;
    change(std::move(pending));
}

void KeptNotesFile::writeDefaults(const NoteDefaults& defaults) {
    Change pending;
    pending.kind = Change::Kind::Defaults;
    pending.section = defaultsSectionName();
    pending.defaults = defaults;
    change(std::move(pending));
}

void KeptNotesFile::eraseDefaults() {
    eraseNote(defaultsSectionName());
}

QList<NoteRecord> KeptNotesFile::storedNotes() {
    const std::lock_guard lock(mutex);
    readAgainIfChanged();
    return storedNotesIn(IniSnapshot(document));
}

QList<NoteRecord>
KeptNotesFile::storedNotes(const std::function<QStringList(const QStringList&)>& choose) {
    const std::lock_guard lock(mutex);
    readAgainIfChanged();
    const IniSnapshot snapshot(document);
    return storedNotesIn(snapshot, choose(storedNoteNamesIn(snapshot)));
}

NoteDefaults KeptNotesFile::defaults() {
    const std::lock_guard lock(mutex);
    readAgainIfChanged();
    return defaultsIn(IniSnapshot(document));
}

bool KeptNotesFile::defaultsExist() {
    const std::lock_guard lock(mutex);
    readAgainIfChanged();
    return defaultsExistIn(IniSnapshot(document));
}

void KeptNotesFile::flush() {
    std::unique_lock lock(mutex);
    const std::uint64_t target = changes;
    // A write begun before this call may have met a disk that has room again by now:
    // only the refusal of a write begun since counts.
    for (bool triedSinceCall = false;;) {
        if (writtenUpTo >= target)
            return;
        if (triedSinceCall)
            throw WriteError(lastRefusal.value_or(unableToWriteMessage(filePath)));
        triedSinceCall = !writing;
        if (!writing && !writeWanted) {
            // Nothing on its way: the last write of these changes was refused. Try again.
            writeWanted = true;
            wake.notify_one();
        }
        done.wait(lock, [&] {
            return !writing && (writtenUpTo >= target || (attemptedUpTo >= target && !writeWanted));
        });
    }
}

void KeptNotesFile::writeLoop() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return writeWanted || stopping; });
        if (!writeWanted)
            return;
        writeWanted = false;
        writeOnce(lock);
        if (stopping && !writeWanted)
            return;
    }
}

void KeptNotesFile::writeOnce(std::unique_lock<std::mutex>& lock) {
    const std::uint64_t upTo = changes;
    const QByteArray bytes = document.bytes();
    const FileIdentity expected = known;
    const QByteArray previousBase = baseBytes;
    const std::optional<QByteArray> lostBytes =
        fileLost ? std::optional<QByteArray>(baseBytes) : std::nullopt;
    writing = true;
    lock.unlock();

    std::optional<QString> refusal;
    FileIdentity written;
    bool overtaken = false;
    std::vector<Replaced> remembered;
    // Whatever becomes of the copy, the write goes ahead.
    backup.beforeWrite(lostBytes);
    try {
        if (lostBytes)
            prepareFolderOfLostFile();
        const Replacement replaced = replaceWholeFileIfUnchanged(
            filePath, bytes, [&] { return identityOf(filePath) == expected; });
        overtaken = !replaced.done;
        written = writtenIdentity(replaced);
        if (replaced.done)
            remembered = versionsWritten(previousBase, bytes);
    } catch (const WriteError& error) {
        refusal = error.message();
    }

    lock.lock();
    if (overtaken) {
        // Someone else's file landed after we last read it: merged first, then the
        // merged notes are written.
        writing = false;
        readAgainIfChanged();
        writeWanted = true;
        return;
    }
    attemptedUpTo = upTo;
    const bool refusedBefore = lastRefusal.has_value();
    if (!refusal) {
        writtenUpTo = upTo;
        known = written;
        baseBytes = bytes;
        fileLost = false;
        replaced.insert(replaced.end(), remembered.begin(), remembered.end());
        std::erase_if(unwritten, [upTo](const Change& c) { return c.number <= upTo; });
    }
    // A refused write leaves the file as it was (the new one is renamed in last, or
    // not at all), so `known` stays: a file that changed meanwhile was changed by
    // someone else, and is merged.
    lastRefusal = refusal;
    const WriteOutcome report = (refusal || refusedBefore) && !stopping ? outcome : WriteOutcome();
    if (report) {
        // Told before Flush() returns, so that its caller hears of it first.
        lock.unlock();
        report(refusal);
        lock.lock();
    }
    writing = false;
    readAgainIfChanged(); // a change that landed while we wrote
    done.notify_all();
}

} // namespace pinwell
