#include "notes/note_save_run.h"

#include "notes/notes_file.h"

namespace pinwell {

NoteSaveRun::~NoteSaveRun() {
    WaitForNotesFile();
}

} // namespace pinwell
