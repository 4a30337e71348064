#include "note/note_board.h"

#include "note/note_window.h"
#include "notes/clipboard_lines.h"
#include "notes/note_save_run.h"
#include "notes/session.h"
#include "storage/kept_notes_file.h"

#include <QSet>
#include <QTimer>

#include <vector>

namespace pinwell {

namespace {

// The built-in settings of a new note where the notes file holds no defaults:
// the theme "Зима", 200 × 100, on top, opaque, the built-in sound.
const NoteDefaults BuiltInSettings{};

// From loading to the first wait for the reminders, in milliseconds: the tray
// shows the program's own icon before the icons of reminders already due.
constexpr int FirstReminderWait = 500;

} // namespace

NoteBoard::NoteBoard(Session& session, QObject* parent) : QObject(parent), notesSession(session) {
    names.fillNames();
    hearOutsideChanges();
}

NoteBoard::~NoteBoard() {
    notesSession.notesFile().setOutsideChange({});
    closeAll();
}

NoteWindow* NoteBoard::createNote(const std::optional<QString>& text) {
    const QString name = names.nameForNewNote();
    if (name.isEmpty())
        return nullptr;
    // Read before anything is made, so that a clipboard that cannot be read leaves
    // no half-made note and takes no name.
    const QString lines = text ? *text : clipboardLines().join(QLatin1String("\r\n"));
    KeptNotesFile& file = notesSession.notesFile();
    const NoteDefaults settings = file.defaultsExist() ? file.defaults() : BuiltInSettings;

    NoteWindow* note =
        adopt(new NoteWindow(notesSession, {settings.defCaptionColor, settings.defStickerColor,
                                            settings.defTextColor}),
              name);
    note->startNew(name, settings, lines);
    return note;
}

NoteWindow* NoteBoard::restoreNote(const NoteRecord& stored) {
    NoteWindow* note = adopt(
        new NoteWindow(notesSession, {stored.captionColor, stored.stickerColor, stored.textColor}),
        stored.name);
    note->restore(stored);
    return note;
}

void NoteBoard::loadNotes() {
    const auto chooseNotesToLoad = [this](const QStringList& stored) {
        // Section names match without regard to case, so a second section whose name
        // differs only in case reads the first one's keys; two windows of one section
        // would overwrite each other's saves, and deleting one would erase the other.
        QSet<QString> seen;
        std::vector<bool> load(std::size_t(stored.size()), false);
        QSet<QString> poolNames;
        for (const QString& name : names.freeNames())
            poolNames.insert(name.toUpper());
        // Only a hand-made or damaged file holds more notes than the pool has names;
        // loading them all could swamp the display. The notes named from the pool
        // come first, then others in file order while names are left; every section
        // not loaded stays in the file untouched, and is not even read.
        qsizetype room = names.freeNames().size();
        for (bool fromPool : {true, false}) {
            for (qsizetype i = 0; i < stored.size() && room > 0; ++i) {
                const QString key = stored[i].toUpper();
                if (poolNames.contains(key) != fromPool || seen.contains(key))
                    continue;
                seen.insert(key);
                load[std::size_t(i)] = true;
                --room;
            }
        }
        QStringList chosen;
        for (qsizetype i = 0; i < stored.size(); ++i) {
            if (load[std::size_t(i)])
                chosen.append(stored[i]);
        }
        return chosen;
    };
    remindersHeld = true;
    for (const NoteRecord& stored : notesSession.notesFile().storedNotes(chooseNotesToLoad))
        restoreNote(stored);
    QTimer::singleShot(FirstReminderWait, this, [this] {
        remindersHeld = false;
        waitForNextReminder();
    });
}

NoteWindow* NoteBoard::adopt(NoteWindow* note, const QString& name) {
    notesInOrderOfMaking.append(note);
    notesByName.insert(name.toUpper(), note);
    names.enter(name);
    notesSession.notesFile().claimName(name);
    connect(note, &NoteWindow::reminderChanged, this, [this, note] { followReminder(note); });
    // Also where a note goes some other way than through the board.
    connect(note, &QObject::destroyed, this, [this, note] { forgetReminder(note); });
    connect(note, &NoteWindow::deleted, this, [this, note] {
        letGo(note);
        // Destroyed from the main loop, once the events already queued for it are
        // handled; the timer and the tray icon go with it.
        note->deleteLater();
    });
    return note;
}

void NoteBoard::letGo(NoteWindow* note) {
    if (!notesInOrderOfMaking.removeOne(note))
        return;
    forgetReminder(note);
    const QString name = note->objectName();
    if (notesByName.value(name.toUpper()) == note)
        notesByName.remove(name.toUpper());
    names.release(name);
    notesSession.notesFile().releaseName(name);
}

NoteWindow* NoteBoard::note(const QString& name) const {
    return notesByName.value(name.toUpper());
}

void NoteBoard::forEachNote(const std::function<void(NoteWindow*)>& action) const {
    names.forEachName([&](const QString& name) {
        if (NoteWindow* found = note(name))
            action(found);
    });
}

void NoteBoard::showAll() {
    const NoteSaveRun run(notesSession);
    forEachNote([](NoteWindow* note) {
        note->show();
        note->raise();
    });
}

void NoteBoard::hideAll() {
    const NoteSaveRun run(notesSession);
    forEachNote([](NoteWindow* note) { note->hide(); });
}

void NoteBoard::hideInClosingOrder() {
    const QList<NoteWindow*> notes = notesInOrderOfMaking;
    for (auto note = notes.crbegin(); note != notes.crend(); ++note)
        (*note)->hide();
}

void NoteBoard::closeAll() {
    while (!notesInOrderOfMaking.isEmpty()) {
        NoteWindow* note = notesInOrderOfMaking.takeLast();
        notesByName.remove(note->objectName().toUpper());
        forgetReminder(note);
        note->hide();
        delete note;
    }
}

} // namespace pinwell
