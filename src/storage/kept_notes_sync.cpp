// KeptNotesFile and changes made to the notes file by others: reading it again when it
// changed on disk, merging it note by note with what is kept here, bringing back a
// file that went, and the conflict copies of sync engines.
#include "storage/kept_notes_file.h"

#include "files/private_folder.h"
#include "files/standard_streams.h"
#include "storage/conflict_copies.h"
#include "storage/file_replacement.h"
#include "storage/ini_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pinwell {

void KeptNotesFile::setOutsideChange(OutsideChange handler) {
    const std::lock_guard lock(mutex);
    outsideChange = std::move(handler);
}

void KeptNotesFile::claimName(const QString& name) {
    const std::lock_guard lock(mutex);
    namesInUse.insert(name.toUpper());
}

void KeptNotesFile::releaseName(const QString& name) {
    const std::lock_guard lock(mutex);
    namesInUse.remove(name.toUpper());
}

QStringList KeptNotesFile::conflictCopies() const {
    return conflictCopiesBeside(filePath);
}

void KeptNotesFile::takeOutsideChanges() {
    const QStringList copies = conflictCopies();
    bool wanted = false;
    {
        const std::lock_guard lock(mutex);
        readAgainIfChanged();
        for (const QString& copy : copies)
            mergeConflictCopy(copy);
        wanted = writeWanted;
    }
    if (wanted)
        wake.notify_one();
}

void KeptNotesFile::readAgainIfChanged() {
    // While our own write is under way the file is on its way to being ours; the writer
    // looks again once it is done.
    if (writing)
        return;
    const FileIdentity now = identityOf(filePath);
    if (loaded && now == known)
        return;
    // The identity first: a change that lands between the two is seen next time.
    const FileContents contents = readWholeFile(filePath);
    known = now;
    if (contents.state == FileContents::State::Unreadable) {
        // Kept as it was: writing would drop what the file holds, so changes are
        // refused until it can be read again, and then it is merged.
        if (!loaded)
            document = IniDocument();
        loaded = true;
        unreadable = true;
        return;
    }
    unreadable = false;
    if (!loaded) {
        loaded = true;
        document = IniDocument(contents.bytes);
        baseBytes = contents.bytes;
        for (const Change& pending : unwritten)
            applyTo(document, pending);
        return;
    }
    if (contents.state == FileContents::State::Missing) {
        bringBackLostFile();
        return;
    }
    mergeWith(contents.bytes);
}

void KeptNotesFile::bringBackLostFile() {
    fileLost = true;
    writeWanted = true;
    wake.notify_one();
}

void KeptNotesFile::mergeWith(const QByteArray& theirBytes) {
    IniDocument theirs(theirBytes);
    const NotesState theirState = notesStateOf(theirs);
    const NotesState base = notesStateOf(IniDocument(baseBytes));
    // A file emptied (zero length, a half-written copy, a failing disk) is a file that
    // went, not a user who removed every note: it is written back whole.
    if (theirState.notes.isEmpty() && !base.notes.isEmpty()) {
        bringBackLostFile();
        return;
    }
    const NotesMerge merge = mergeNotes(base, notesStateOf(document), theirState,
                                        MergeSource::NotesFile, namesInUse, recentlyReplaced());
    // Their bytes, with only the sections that differ written again: a file merged
    // with nothing of ours keeps its own layout, and is not written back.
    rewriteDifferences(theirs, filePath, theirState, merge.merged);
    document = std::move(theirs);
    // What their file replaced is older than what we hold now; but not our own last
    // writes, which lost to theirs: a conflict copy may bring those back.
    recentlyReplaced(); // drops what is no longer recent
    for (const Replaced& taken : versionsReplaced(base, theirState)) {
        const bool ownWrite = std::any_of(replaced.begin(), replaced.end(), [&](const Replaced& v) {
            return v.ours && v.key == taken.key && v.version == taken.version;
        });
        if (!ownWrite)
            replaced.push_back(taken);
    }
    baseBytes = theirBytes;
    fileLost = false;
    if (merge.writeBack) {
        writeWanted = true;
        wake.notify_one();
    }
    report(merge);
}

void KeptNotesFile::mergeConflictCopy(const QString& copy) {
    const FileContents contents = readWholeFile(copy);
    if (contents.state != FileContents::State::Read)
        return; // gone already, or not readable: left where it is
    const NotesState ours = notesStateOf(document);
    const NotesMerge merge = mergeNotes(notesStateOf(IniDocument(baseBytes)), ours,
                                        notesStateOf(IniDocument(contents.bytes)),
                                        MergeSource::ConflictCopy, namesInUse, recentlyReplaced());
    rewriteDifferences(document, filePath, ours, merge.merged);
    if (merge.writeBack)
        writeWanted = true;
    report(merge);

    // Merged once: kept with the backups, never deleted. A copy that cannot be moved
    // is merged again next time, which then adds nothing.
    const QString folder = backup.backupFolder();
    const QString distrust = preparePrivateFolder(folder);
    const QString target = folder + QLatin1Char('/') + QFileInfo(copy).fileName();
    if (!distrust.isEmpty() || QFileInfo::exists(target) || !QFile::rename(copy, target))
        printWarning(QStringLiteral("%1: merged, but could not be moved to %2")
                         .arg(QFileInfo(copy).absoluteFilePath(), folder));
}

void KeptNotesFile::report(const NotesMerge& merge) {
    for (const NotesMerge::Conflict& conflict : merge.conflicts)
        printWarning(
            QStringLiteral("%1 was changed here and in another copy of %2; the other "
                           "version is kept as %3")
                .arg(conflict.name, QFileInfo(filePath).absoluteFilePath(), conflict.copyName));
    if (merge.changesNotes() && outsideChange)
        outsideChange(merge);
}

namespace {

// Long enough for a sync engine to carry a file made elsewhere before our write reached
// it; short enough that a note set back on purpose elsewhere, later, counts as a change.
constexpr auto ReplacedLately = std::chrono::seconds(30);

} // namespace

std::vector<KeptNotesFile::Replaced> KeptNotesFile::versionsReplaced(const NotesState& before,
                                                                     const NotesState& after) {
    QHash<QString, NoteRecord> now;
    for (const NoteRecord& note : after.notes)
        now.insert(note.name.toUpper(), note);
    const auto at = std::chrono::steady_clock::now();
    std::vector<Replaced> versions;
    QSet<QString> seen;
    for (const NoteRecord& note : before.notes) {
        const QString key = note.name.toUpper();
        if (seen.contains(key))
            continue; // a later section of the name: the first counts
        seen.insert(key);
        const auto was = now.constFind(key);
        if (was == now.cend() || *was != note)
            versions.push_back({key, note, at});
    }
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (!seen.contains(it.key()))
            versions.push_back({it.key(), std::nullopt, at}); // it was not there
    }
    return versions;
}

std::vector<KeptNotesFile::Replaced> KeptNotesFile::versionsWritten(const QByteArray& before,
                                                                    const QByteArray& after) {
    const NotesState old = notesStateOf(IniDocument(before));
    const NotesState made = notesStateOf(IniDocument(after));
    std::vector<Replaced> versions = versionsReplaced(old, made);
    // What the write made of each section it changed.
    for (Replaced version : versionsReplaced(made, old)) {
        version.ours = true;
        versions.push_back(std::move(version));
    }
    return versions;
}

RecentVersions KeptNotesFile::recentlyReplaced() {
    const auto since = std::chrono::steady_clock::now() - ReplacedLately;
    std::erase_if(replaced, [since](const Replaced& version) { return version.at < since; });
    RecentVersions versions;
    for (const Replaced& version : replaced) {
        if (!version.ours)
            versions[version.key].append(version.version);
    }
    return versions;
}

void KeptNotesFile::prepareFolderOfLostFile() const {
    // Its folder may have gone with it; made again as private as notesFolder() makes it.
    const QString folder = QFileInfo(filePath).absolutePath();
    const QString distrust = preparePrivateFolder(folder);
    if (!distrust.isEmpty())
        reportDistrust(folder, distrust);
}

// Checked against the new file itself: the remaining window of a race. A file renamed
// over the notes file in the moments between the writer's last look and its rename is
// replaced by our write (the look and the rename are two system calls; the sync
// engine's own checks catch most of these, as it too looks before it replaces). One
// renamed over ours between our rename and this look is at least not taken for ours:
// its identity is made to differ, so that the next look reads it and merges it.
KeptNotesFile::FileIdentity KeptNotesFile::writtenIdentity(const Replacement& replaced) const {
    if (!replaced.done)
        return {};
    FileIdentity now = identityOf(filePath);
    if (now.device != replaced.device || now.inode != replaced.inode) {
        now.exists = true;
        now.size = -1;
    }
    return now;
}

} // namespace pinwell
