#include "note/note_walks.h"

#include "note/note_window.h"
#include "notes/note_save_run.h"
#include "notes/session.h"

namespace pinwell {

void ShowAllNotes(Session& session) {
    const NoteSaveRun run(session); // each note saves as it is shown
    session.registry().forEachNote([](NoteWindow* note) {
        note->show();
        note->raise();
    });
}

void HideAllNotes(Session& session) {
    const NoteSaveRun run(session); // each note saves as it is hidden
    session.registry().forEachNote([](NoteWindow* note) { note->hide(); });
}

} // namespace pinwell
