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

bool BreaksLines(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(u'\0'));
}

} // namespace

KeptNotesFile::KeptNotesFile(const QString& path, DailyBackup::Today today)
    : path(path), backup(path, std::move(today)), writer([this] { writeLoop(); }) {}

KeptNotesFile::~KeptNotesFile() {
    {
        const std::lock_guard lock(mutex);
        if (writtenUpTo < changes)
            writeWanted = true;
        stopping = true;
    }
    wake.notify_one();
    writer.join();
}

void KeptNotesFile::SetWriteOutcome(WriteOutcome handler) {
    const std::lock_guard lock(mutex);
    outcome = std::move(handler);
}

KeptNotesFile::FileIdentity KeptNotesFile::IdentityOf(const QString& path) {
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

void KeptNotesFile::readAgainIfChanged() {
    // While our own write is under way the file is on its way to being ours.
    if (writing)
        return;
    const FileIdentity now = IdentityOf(path);
    if (loaded && now == known)
        return;
    // The identity first: a change that lands between the two is seen next time.
    const FileContents contents = ReadWholeFile(path);
    known = now;
    loaded = true;
    unreadable = contents.state == FileContents::State::Unreadable;
    document = IniDocument(contents.bytes);
    for (const Change& pending : unwritten)
        applyTo(document, pending);
}

void KeptNotesFile::applyTo(IniDocument& target, const Change& pending) const {
    IniEdit edit(target, path);
    switch (pending.kind) {
    case Change::Kind::Note:
        WriteNoteSection(edit, pending.note);
        break;
    case Change::Kind::Defaults:
        WriteDefaultsSection(edit, pending.defaults);
        break;
    case Change::Kind::Erase:
        edit.EraseSection(pending.section);
        break;
    }
}

void KeptNotesFile::change(Change pending) {
    {
        std::unique_lock lock(mutex);
        readAgainIfChanged();
        if (unreadable)
            throw WriteError(UnableToWriteMessage(path));
        const bool refusable = pending.kind == Change::Kind::Note
                                   ? BreaksLines(pending.section) || BreaksLines(pending.note.sound)
                               : pending.kind == Change::Kind::Defaults
                                   ? BreaksLines(pending.defaults.DefSound)
                                   : BreaksLines(pending.section);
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

void KeptNotesFile::SaveNote(const NoteRecord& note) {
    Change pending;
    pending.kind = note.text.isEmpty() ? Change::Kind::Erase : Change::Kind::Note;
    pending.section = note.name;
    pending.note = note;
    change(std::move(pending));
}

void KeptNotesFile::EraseNote(const QString& name) {
    Change pending;
    pending.section = name;
    change(std::move(pending));
}

void KeptNotesFile::WriteDefaults(const NoteDefaults& defaults) {
    Change pending;
    pending.kind = Change::Kind::Defaults;
    pending.section = DefaultsSectionName();
    pending.defaults = defaults;
    change(std::move(pending));
}

void KeptNotesFile::EraseDefaults() {
    EraseNote(DefaultsSectionName());
}

QList<NoteRecord> KeptNotesFile::StoredNotes() {
    const std::lock_guard lock(mutex);
    readAgainIfChanged();
    return StoredNotesIn(IniSnapshot(document));
}

NoteDefaults KeptNotesFile::Defaults() {
    const std::lock_guard lock(mutex);
    readAgainIfChanged();
    return DefaultsIn(IniSnapshot(document));
}

bool KeptNotesFile::DefaultsExist() {
    const std::lock_guard lock(mutex);
    readAgainIfChanged();
    return DefaultsExistIn(IniSnapshot(document));
}

void KeptNotesFile::Flush() {
    std::unique_lock lock(mutex);
    const std::uint64_t target = changes;
    if (writtenUpTo >= target)
        return;
    if (!writing && !writeWanted) {
        // Nothing on its way: the last write of these changes was refused. Try again.
        writeWanted = true;
        wake.notify_one();
    }
    done.wait(lock, [&] {
        return !writing && (writtenUpTo >= target || (attemptedUpTo >= target && !writeWanted));
    });
    if (writtenUpTo < target)
        throw WriteError(lastRefusal.value_or(UnableToWriteMessage(path)));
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
    writing = true;
    lock.unlock();

    std::optional<QString> refusal;
    FileIdentity written;
    // Whatever becomes of the copy, the write goes ahead.
    backup.BeforeWrite();
    try {
        ReplaceWholeFile(path, bytes);
        written = IdentityOf(path);
    } catch (const WriteError& error) {
        refusal = error.message();
    }

    lock.lock();
    attemptedUpTo = upTo;
    const bool refusedBefore = lastRefusal.has_value();
    if (!refusal) {
        writtenUpTo = upTo;
        known = written;
        std::erase_if(unwritten, [upTo](const Change& c) { return c.number <= upTo; });
    } else {
        // Whatever a refused write left on disk is not a hand edit to read back: the
        // kept document still holds every note, and the next write stores them all.
        known = IdentityOf(path);
    }
    lastRefusal = refusal;
    const WriteOutcome report = (refusal || refusedBefore) && !stopping ? outcome : WriteOutcome();
    if (report) {
        // Told before Flush() returns, so that its caller hears of it first.
        lock.unlock();
        report(refusal);
        lock.lock();
    }
    writing = false;
    done.notify_all();
}

} // namespace pinwell
