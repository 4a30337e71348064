#include "note/note_walks.h"

#include "notes/note_registry.h"
#include "notes/note_save_run.h"
#include "note/note_window.h"

namespace pinwell {

// The table refers only to note windows: the factory enters nothing else.
void N11Click(const NoteRegistry& pool) {
    const NoteSaveRun run; // each note saves as it is shown
    pool.ForEachNote([](NoteRegistry::Note note) {
        auto* window = static_cast<NoteWindow*>(note);
        window->show();
        window->raise();
    });
}

void N13Click(const NoteRegistry& pool) {
    const NoteSaveRun run; // each note saves as it is hidden
    pool.ForEachNote([](NoteRegistry::Note note) { static_cast<NoteWindow*>(note)->hide(); });
}

} // namespace pinwell
