#include "note_save_run.h"

#include "shell_state.h"
#include "write_error.h"
#include "write_error_report.h"

namespace pinwell {

NoteSaveRun::NoteSaveRun() : batch(NotesFileName) {}

NoteSaveRun::~NoteSaveRun() {
    try {
        batch.Finish();
    } catch (const WriteError& error) {
        ReportRefusedWrite(error.message());
    }
}

} // namespace pinwell
