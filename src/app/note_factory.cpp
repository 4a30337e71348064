#include "app/note_factory.h"

#include "app/owned_windows.h"
#include "note/note_window.h"
#include "notes/clipboard_lines.h"
#include "notes/session.h"
#include "storage/kept_notes_file.h"

#include <QSet>

#include <vector>

namespace pinwell {

namespace {

// The built-in settings of a new note where the notes file holds no defaults:
// the theme "Зима", 200 × 100, on top, opaque, the built-in sound.
const NoteDefaults BuiltInSettings{};

} // namespace

NoteWindow* CreateNewNote(Session& session, const std::optional<QString>& text) {
    NoteRegistry& registry = session.registry();
    const QString name = registry.nameForNewNote();
    if (name.isEmpty())
        return nullptr;
    // Read before anything is made, so that a clipboard that cannot be read leaves
    // no half-made note and takes no name.
    const QString lines = text ? *text : ClipboardLines().join(QLatin1String("\r\n"));
    KeptNotesFile& file = session.notesFile();
    const NoteDefaults settings = file.DefaultsExist() ? file.Defaults() : BuiltInSettings;

    auto* note = new NoteWindow(session);
    OwnWindow(note);
    registry.enter(name, note);
    note->startNew(name, settings, lines);
    return note;
}

NoteWindow* RestoreNote(Session& session, const NoteRecord& stored) {
    auto* note = new NoteWindow(session);
    OwnWindow(note);
    session.registry().enter(stored.name, note);
    note->restore(stored);
    return note;
}

void LoadNotes(Session& session) {
    const QList<NoteRecord> stored = session.notesFile().StoredNotes();
    const NoteRegistry& registry = session.registry();
    // Section names match without regard to case, so a second section whose name
    // differs only in case reads the first one's keys; two windows of one section
    // would overwrite each other's saves, and deleting one would erase the other.
    QSet<QString> seen;
    std::vector<bool> load(std::size_t(stored.size()), false);
    QSet<QString> poolNames;
    for (const QString& name : registry.freeNames())
        poolNames.insert(name.toUpper());
    // Only a hand-made or damaged file holds more notes than the pool has names;
    // loading them all could swamp the display. The notes named from the pool come
    // first, then others in file order while names are left; every section not
    // loaded stays in the file untouched.
    qsizetype room = registry.freeNames().size();
    for (bool fromPool : {true, false}) {
        for (qsizetype i = 0; i < stored.size() && room > 0; ++i) {
            const QString key = stored[i].name.toUpper();
            if (poolNames.contains(key) != fromPool || seen.contains(key))
                continue;
            seen.insert(key);
            load[std::size_t(i)] = true;
            --room;
        }
    }
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (load[std::size_t(i)])
            RestoreNote(session, stored[i]);
    }
}

} // namespace pinwell
