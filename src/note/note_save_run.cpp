/*
 * Ending a run waits for the notes file before batch is destroyed.
 */
#include "note_save_run.h"

#include "notes_file.h"

namespace pinwell {

NoteSaveRun::~NoteSaveRun() {
    WaitForNotesFile();
}

} // namespace pinwell
