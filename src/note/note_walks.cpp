#include "note_walks.h"

#include "name_pool.h"
#include "note_save_run.h"
#include "note_window.h"

namespace pinwell {

// The table refers only to note windows: the factory enters nothing else.
void N11Click(const NamePool& pool) {
    const NoteSaveRun run; // each note saves as it is shown
    pool.ForEachNote([](NamePool::Note note) {
        auto* window = static_cast<TForm2*>(note);
        window->show();
        window->raise();
    });
}

void N13Click(const NamePool& pool) {
    const NoteSaveRun run; // each note saves as it is hidden
    pool.ForEachNote([](NamePool::Note note) { static_cast<TForm2*>(note)->hide(); });
}

} // namespace pinwell
