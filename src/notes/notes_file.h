// The notes file as the notes reach it: one kept copy for the file NotesFileName
// names, written in the background. A refused write reaches the user on the GUI
// thread through ReportRefusedWrite, as a refusal made on it would.
#pragma once

#include "storage/kept_notes_file.h"

namespace pinwell {

// The kept file for the current NotesFileName; a new one is made (and the old one
// written out first) when that name changes.
KeptNotesFile& NotesFile();

// Waits until every change so far is on disk. A refusal is reported; returns whether
// the file was written.
bool WaitForNotesFile();

} // namespace pinwell
