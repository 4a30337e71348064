#include "storage/notes_merge.h"

#include "storage/ini_document.h"
#include "storage/ini_file.h"
#include "storage/notes_store.h"

#include <QHash>

namespace pinwell {

namespace {

const QString NotePrefix = QStringLiteral("PINWELL_NOTE_");
constexpr int PoolSize = 257;

QString keyOf(const QString& name) {
    return name.toUpper();
}

// The first section of each name counts, as the loader reads it.
QHash<QString, NoteRecord> byName(const QList<NoteRecord>& notes) {
    QHash<QString, NoteRecord> found;
    for (const NoteRecord& note : notes) {
        if (!found.contains(keyOf(note.name)))
            found.insert(keyOf(note.name), note);
    }
    return found;
}

std::optional<NoteRecord> find(const QHash<QString, NoteRecord>& notes, const QString& key) {
    const auto at = notes.constFind(key);
    return at == notes.cend() ? std::nullopt : std::optional<NoteRecord>(*at);
}

// Names in the order they first appear: ours, then theirs, then the base.
QStringList unionOfNames(const QList<NoteRecord>& ours, const QList<NoteRecord>& theirs,
                         const QList<NoteRecord>& base) {
    QStringList keys;
    QSet<QString> seen;
    for (const QList<NoteRecord>* notes : {&ours, &theirs, &base}) {
        for (const NoteRecord& note : *notes) {
            if (!seen.contains(keyOf(note.name))) {
                seen.insert(keyOf(note.name));
                keys.append(keyOf(note.name));
            }
        }
    }
    return keys;
}

class Merger {
public:
    Merger(const NotesState& base, const NotesState& ours, const NotesState& theirs,
           const QSet<QString>& namesInUse, const RecentVersions& recent)
        : base(byName(base.notes)), ours(byName(ours.notes)), theirs(byName(theirs.notes)),
          oursInOrder(ours.notes), theirsInOrder(theirs.notes), baseInOrder(base.notes),
          recent(recent) {
        for (const QString& name : namesInUse)
            inUse.insert(keyOf(name));
        taken = inUse;
        for (const auto* notes : {&this->base, &this->ours, &this->theirs})
            for (auto it = notes->cbegin(); it != notes->cend(); ++it)
                taken.insert(it.key());
        result.merged.defaults = ours.defaults;
    }

    void mergeFile() {
        for (const QString& key : unionOfNames(oursInOrder, theirsInOrder, baseInOrder)) {
            const auto b = find(base, key);
            const auto o = find(ours, key);
            const auto t = find(theirs, key);
            if (o == t) {
                keep(o);
            } else if (o == b && recent.value(key).contains(t)) {
                keep(o); // a state we had before, handed back: ours written again
            } else if (o == b) {
                // Changed, added or removed on the other side only.
                if (t && o) {
                    keep(t);
                    result.taken.append(*t);
                } else if (t) {
                    bringIn(*t, /*ownName=*/true);
                } else {
                    result.removed.append(o->name);
                }
            } else if (t == b) {
                keep(o); // changed here only: written
            } else {
                // Changed on both sides. Ours stays where it is; theirs comes in beside it,
                // also when ours was removed here or theirs there.
                keep(o);
                if (t)
                    bringIn(*t, /*ownName=*/!o);
            }
        }
    }

    void mergeConflictCopy() {
        for (const NoteRecord& note : oursInOrder) {
            if (find(ours, keyOf(note.name)) == note)
                keep(note);
        }
        for (const NoteRecord& copy : theirsInOrder) {
            const QString key = keyOf(copy.name);
            if (find(theirs, key) != copy)
                continue; // a later section of a name already seen
            const auto b = find(base, key);
            const auto o = find(ours, key);
            if (o == copy || b == copy || recent.value(key).contains(copy))
                continue; // nothing this side has not seen
            bringIn(copy, /*ownName=*/!o);
        }
    }

    void mergeDefaults(const std::optional<NoteDefaults>& b, const std::optional<NoteDefaults>& o,
                       const std::optional<NoteDefaults>& t) {
        if (o != t && o == b) {
            result.merged.defaults = t;
            result.defaults = t;
        }
    }

    NotesMerge finish(const NotesState& theirsState) {
        // What the other side's file lacks is written back; the order of the sections
        // does not count.
        result.writeBack = result.merged.defaults != theirsState.defaults ||
                           byName(result.merged.notes) != byName(theirsState.notes);
        return std::move(result);
    }

private:
    void keep(const std::optional<NoteRecord>& note) {
        if (note)
            result.merged.notes.append(*note);
    }

    // A note of the other side: under its own name when asked and no live note holds
    // it, else under a free name, with a line saying so.
    void bringIn(NoteRecord note, bool ownName) {
        const QString key = keyOf(note.name);
        // A live note may hold a name with no section yet: a new note still empty.
        const bool nameFree = ownName && !ours.contains(key) && !inUse.contains(key);
        if (!nameFree) {
            const QString original = note.name;
            note.name = freeNoteName(taken);
            result.conflicts.append({original, note.name});
        }
        taken.insert(keyOf(note.name));
        result.merged.notes.append(note);
        result.added.append(note);
    }

    const QHash<QString, NoteRecord> base, ours, theirs;
    const QList<NoteRecord>& oursInOrder;
    const QList<NoteRecord>& theirsInOrder;
    const QList<NoteRecord>& baseInOrder;
    const RecentVersions& recent;
    QSet<QString> inUse; // upper case
    QSet<QString> taken; // names a note brought in must not take
    NotesMerge result;
};

} // namespace

NotesState notesStateOf(const IniDocument& document) {
    const IniSnapshot snapshot(document);
    NotesState state;
    state.notes = storedNotesIn(snapshot);
    if (defaultsExistIn(snapshot))
        state.defaults = defaultsIn(snapshot);
    return state;
}

QString freeNoteName(const QSet<QString>& takenUpperCase) {
    for (int number = 0;; ++number) {
        const QString name = NotePrefix + QString::number(number);
        if (!takenUpperCase.contains(name))
            return name;
        if (number > PoolSize + 100000)
            return {}; // never: a file cannot hold that many sections
    }
}

NotesMerge mergeNotes(const NotesState& base, const NotesState& ours, const NotesState& theirs,
                      MergeSource source, const QSet<QString>& namesInUse,
                      const RecentVersions& recentlyReplaced) {
    Merger merger(base, ours, theirs, namesInUse, recentlyReplaced);
    if (source == MergeSource::NotesFile) {
        merger.mergeFile();
        merger.mergeDefaults(base.defaults, ours.defaults, theirs.defaults);
    } else {
        merger.mergeConflictCopy();
    }
    // A conflict copy is merged into ours: what ours lacks is what is written.
    return merger.finish(source == MergeSource::NotesFile ? theirs : ours);
}

void rewriteDifferences(IniDocument& document, const QString& path, const NotesState& from,
                        const NotesState& to) {
    IniEdit edit(document, path);
    const QHash<QString, NoteRecord> before = byName(from.notes);
    const QHash<QString, NoteRecord> after = byName(to.notes);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            edit.eraseSection(it->name);
    }
    for (const NoteRecord& note : to.notes) {
        if (find(before, keyOf(note.name)) != note)
            writeNoteSection(edit, note);
    }
    if (from.defaults != to.defaults) {
        if (to.defaults)
            writeDefaultsSection(edit, *to.defaults);
        else
            edit.eraseSection(defaultsSectionName());
    }
}

} // namespace pinwell
