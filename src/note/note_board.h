// NoteBoard: every note window of one run, from its making to its end. It makes
// new and stored notes and names them from the registry's pool, walks them all to
// show or hide them, looks one up by its name, keeps them on the screens, and
// closes them at the end in the reverse order of their making. A note that the
// user deletes says so, and the board lets it go; one deleted lately it brings back
// (note_board_deleted.cpp). One timer waits for the earliest armed reminder of all
// the notes and fires every note due then.
#pragma once

#include "notes/note_registry.h"
#include "notes/reminder_schedule.h"
#include "storage/note_record.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QTimer;

namespace pinwell {

class NoteWindow;
class NotesFileWatcher;
class WallClockTimer;
class Session;
struct NotesMerge;

class NoteBoard : public QObject {
    Q_OBJECT
public:
    // Starts with no note and every name in the pool.
    explicit NoteBoard(Session& session, QObject* parent = nullptr);
    // Closes the notes still there.
    ~NoteBoard() override;
    NoteBoard(const NoteBoard&) = delete;
    NoteBoard& operator=(const NoteBoard&) = delete;

    Session& session() const { return notesSession; }
    const NoteRegistry& registry() const { return names; }
    NoteRegistry& registry() { return names; }

    // --- Making notes
    // A new note, as the tray menu, the tray icon and the hotkey make it: the notes
    // file's default settings (read afresh, so that a changed DEFAULTS section counts
    // at once) and the clipboard's lines, or the text given (CR LF line breaks),
    // centred in edit mode. Returns nullptr when the pool has no name left (nothing
    // is made).
    NoteWindow* createNote(const std::optional<QString>& text = std::nullopt);
    // A stored note, in view mode exactly where it was, its name taken from the pool.
    NoteWindow* restoreNote(const NoteRecord& stored);
    // A note the user deleted lately (its number among the deleted notes), back as it
    // was: text, colours, place and size, transparency, on top, reminder, sound; under
    // the name a new note would take; written to the notes file at once and then no
    // longer among the deleted; shown in front with its caption flashing. A message
    // and nullptr when there is no such entry or no free name (the entry stays).
    NoteWindow* bringBackDeleted(int number);
    // Start-up: the stored notes, in file order; at most as many as the pool has
    // names, those named from the pool first. Run it while the session is loading,
    // so that restoring the notes writes nothing. Reminders that fell due while the
    // program was not running fire half a second later, once the program's own tray
    // icon is up.
    void loadNotes();

    // --- The live notes
    // The note of that section name (any case), or nullptr.
    NoteWindow* note(const QString& name) const;
    // Every note that holds a slot, in slot order: what the walks and the search see.
    void forEachNote(const std::function<void(NoteWindow*)>& action) const;

    // "Показать все записки": slot 0 first, so the note in the highest slot ends on
    // top. Each note saves as it is shown.
    void showAll();
    // "Спрятать все записки". Each note saves as it is hidden.
    void hideAll();

    // --- Screens
    // Moves and saves each note, shown or hidden, that lies wholly outside every
    // screen into the nearest one.
    void rescueStrandedNotes();
    // Rescues now and after every change of the screens, for as long as the board
    // lives.
    void watchForStrandedNotes();

    // --- Changes made elsewhere (note_board_outside.cpp)
    // Watches the notes file from now on, and takes every change made to it by
    // someone else, as takeOutsideChanges does, within moments.
    void watchNotesFile();
    // Reads the notes file again if it changed on disk, merges it with the notes here
    // and brings the outcome to the windows from the main loop: changed notes take the
    // new state, new notes come up, removed ones go.
    void takeOutsideChanges();

    // --- Reminders (note_board_reminders.cpp)
    // Whether the board waits for the note's reminder: exactly while it is armed.
    bool waitsForReminder(const NoteWindow* note) const;
    // The moment the reminder timer is set for: a few milliseconds after the
    // earliest armed reminder falls due (at once when one is due already); none
    // while no reminder is armed.
    std::optional<QDateTime> reminderTimerMoment() const;
    // The clock was set: fires the notes whose reminders are due now and waits for
    // the next. The system's clock says so itself; a test that moves its own clock
    // calls this.
    void recheckReminders();

    // --- The end
    // Hides every note in the reverse order of making, so that the visible notes
    // save themselves in that order: each save moves the note's section to the end
    // of the notes file, and the file's order is the next start's.
    void hideInClosingOrder();
    // Destroys every note in the reverse order of making, each hidden first, so a
    // visible note saves itself once more.
    void closeAll();

private:
    // Takes the made window under the board's care with its name.
    NoteWindow* adopt(NoteWindow* note, const QString& name);
    // Forgets the note: its name goes back to the pool.
    void letGo(NoteWindow* note);
    // Has the kept notes file's merges reach the board on the GUI thread.
    void hearOutsideChanges();
    // The merge's outcome, as the kept notes file holds it now.
    void applyOutsideChanges(const NotesMerge& merge);
    // The note's reminder as it is now, armed or not, in the one wait.
    void followReminder(NoteWindow* note);
    void forgetReminder(NoteWindow* note);
    // Sets the timer for the earliest armed reminder, or stops it.
    void waitForNextReminder();
    void fireDueReminders();

    Session& notesSession;
    NoteRegistry names;
    QList<NoteWindow*> notesInOrderOfMaking;
    QHash<QString, NoteWindow*> notesByName; // by the name in upper case
    NotesFileWatcher* watcher = nullptr;
    ReminderSchedule<NoteWindow*> reminders;
    // Waits on the system's real-time clock; made when first needed.
    WallClockTimer* wallClock = nullptr;
    // Set from loading the stored notes until the reminders are first waited for.
    bool remindersHeld = false;
    // Waits out the span to the moment as a replaced clock counts it.
    QTimer* replacedClockTimer = nullptr;
    qint64 replacedClockMoment = 0;
};

} // namespace pinwell
