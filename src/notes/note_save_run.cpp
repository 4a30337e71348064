/*
 * The destructor blocks, so the session must outlive the run.
 */
#include "notes/note_save_run.h"

#include "notes/session.h"

namespace pinwell {

NoteSaveRun::~NoteSaveRun() {
    session.waitForNotesFile();
}

} // namespace pinwell
