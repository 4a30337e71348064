// "pinwell --import FILE...": notes made of files, in the running Pinwell.
#pragma once

#include <QStringList>

namespace pinwell {

class NoteBoard;

struct ImportOutcome {
    int made = 0;
    int leftOut = 0; // no free name left for them
    QStringList unreadable;
};

// Each file's notes (see importedNotes) as new notes with the default settings, in
// view mode, cascading from the screen's centre; a note with a reminder waits hidden
// for it, as one armed by hand. When notes were left out or a file could not be
// read, the user is told, and standard error says so too.
ImportOutcome importNoteFiles(NoteBoard& board, const QStringList& files);

} // namespace pinwell
