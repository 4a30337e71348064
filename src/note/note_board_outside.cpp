// NoteBoard and changes made to the notes file elsewhere (another machine through a
// sync engine, an editor): the kept file merges them note by note; the board brings
// the outcome to the windows.
#include "note/note_board.h"

#include "note/note_window.h"
#include "notes/session.h"
#include "storage/kept_notes_file.h"
#include "storage/notes_file_watcher.h"
#include "storage/notes_merge.h"

#include <QHash>
#include <QPointer>

namespace pinwell {

void NoteBoard::hearOutsideChanges() {
    // The merge runs on whichever thread met the changed file, with the file locked:
    // the outcome only travels to the main loop from there.
    QPointer<NoteBoard> board(this);
    notesSession.notesFile().setOutsideChange([board](const NotesMerge& merge) {
        if (board)
            QMetaObject::invokeMethod(
                board.data(), [board, merge] { board->applyOutsideChanges(merge); },
                Qt::QueuedConnection);
    });
}

void NoteBoard::watchNotesFile() {
    if (watcher)
        return;
    watcher = new NotesFileWatcher(notesSession.notesFilePath(), this);
    connect(watcher, &NotesFileWatcher::changed, this, &NoteBoard::takeOutsideChanges);
    // What changed before the watch began, while the notes were loading.
    takeOutsideChanges();
}

void NoteBoard::takeOutsideChanges() {
    notesSession.notesFile().takeOutsideChanges();
}

void NoteBoard::applyOutsideChanges(const NotesMerge& merge) {
    // The state the kept file holds now, not the one the merge saw: a key typed since
    // is in it, and the window must not lose it.
    QHash<QString, NoteRecord> now;
    for (const NoteRecord& stored : notesSession.notesFile().storedNotes()) {
        if (!now.contains(stored.name.toUpper()))
            now.insert(stored.name.toUpper(), stored);
    }
    // Windows that take a stored state write nothing: the notes file holds it already.
    const NoSaves quiet(notesSession);
    for (const QString& name : merge.removed) {
        NoteWindow* gone = note(name);
        if (!gone || now.contains(name.toUpper()))
            continue;
        gone->forget();
        letGo(gone);
        gone->hide();
        gone->deleteLater();
    }
    for (const QList<NoteRecord>* notes : {&merge.taken, &merge.added}) {
        for (const NoteRecord& changed : *notes) {
            const auto stored = now.constFind(changed.name.toUpper());
            if (stored == now.cend())
                continue;
            if (NoteWindow* live = note(changed.name))
                live->takeOutsideState(*stored);
            else
                restoreNote(*stored);
        }
    }
}

} // namespace pinwell
