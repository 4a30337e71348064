// Bringing a notes file changed by someone else (another machine through a sync
// engine, an editor) together with the notes kept here, one section at a time.
//
// Three states take part: the base (the file as this program last read or wrote
// it), ours (the base with the changes made here and not yet written) and theirs
// (the file as it is on disk now, or a sync engine's conflict copy). A section that
// changed on one side only takes that side; one that changed on both keeps ours and
// brings theirs in as a note of its own under a free name, so no text is ever lost.
#pragma once

#include "storage/note_record.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace pinwell {

class IniDocument;

// What a notes file holds, as far as the merge cares: every note section (the first
// of each name, matched without regard to case) and the defaults, if any.
struct NotesState {
    QList<NoteRecord> notes;
    std::optional<NoteDefaults> defaults;

    bool operator==(const NotesState&) const = default;
};
NotesState notesStateOf(const IniDocument& document);

struct NotesMerge {
    // The state the kept file holds afterwards.
    NotesState merged;
    // Changed only on the other side: the live note takes this state as it is, and
    // nothing is written back for it.
    QList<NoteRecord> taken;
    // New notes: sections added on the other side, and the other side's version of
    // a note changed here too, under a free name.
    QList<NoteRecord> added;
    // Removed on the other side and unchanged here: the live note goes.
    QStringList removed;
    // A note changed on both sides: ours kept its name, theirs came in as copyName.
    struct Conflict {
        QString name;
        QString copyName;
    };
    QList<Conflict> conflicts;
    // The other side's defaults were taken (nothing inside: they were erased).
    std::optional<std::optional<NoteDefaults>> defaults;
    // The merged state holds something the other side's file lacks.
    bool writeBack = false;

    bool changesNotes() const {
        return !taken.isEmpty() || !added.isEmpty() || !removed.isEmpty() || defaults.has_value();
    }
};

enum class MergeSource {
    // The notes file itself, replaced or edited: a section it lacks was removed there.
    NotesFile,
    // A sync engine's copy of a version that lost a conflict: it only adds. Sections it
    // lacks, or holds as the base does, count for nothing, and its defaults are not read.
    ConflictCopy,
};

// Versions of sections that this side replaced a moment ago, by its own write or by
// taking a change made elsewhere (nothing: the section was not there), by name in upper
// case. A sync engine that brings in a file made elsewhere before our write reached it
// may hand one of them back as if it were a change made there; it is older than what
// we hold, so ours stays (and is written again), and a conflict copy's section that
// holds one brings in nothing.
using RecentVersions = QHash<QString, QList<std::optional<NoteRecord>>>;

// namesInUse: the names (any case) live notes hold, sections or not; a free name is
// none of these and no section of the three states.
NotesMerge mergeNotes(const NotesState& base, const NotesState& ours, const NotesState& theirs,
                      MergeSource source, const QSet<QString>& namesInUse,
                      const RecentVersions& recentlyReplaced = {});

// The name a note brought in under a new name takes: the lowest-numbered note name
// that is free, above the pool's 257 names when none of those is.
QString freeNoteName(const QSet<QString>& takenUpperCase);

// Rewrites, in a document holding `from`, every section that differs in `to`, so that
// it holds `to`: changed sections are written again (at the end), missing ones erased.
void rewriteDifferences(IniDocument& document, const QString& path, const NotesState& from,
                        const NotesState& to);

} // namespace pinwell
