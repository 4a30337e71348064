// CreateNote, the one place where note windows come into being, and LoadNotes,
// which hands it every stored note at start-up.
#pragma once

#include "storage/note_record.h"

#include <QString>

#include <optional>

namespace pinwell {

class NoteRegistry;
class NoteWindow;

// The factory's eighteen inputs: a stored note's sixteen values and its name, as
// the notes file holds them ("Transp_Value" whole; the factory takes its low
// 8 bits), and whether a new note is asked for instead.
struct NoteInputs : NoteRecord {
    bool newNote = false;
    // A new note's text as the notes file stores it (CR LF line breaks), given
    // on the command line; without it the note starts with the clipboard's lines.
    std::optional<QString> newNoteText;
};

// The request of the tray menu, the tray icon and the hotkey.
NoteInputs NewNoteRequest();
// The same with the text given instead of the clipboard's.
NoteInputs NewNoteRequest(const QString& storedText);
// A stored section as the loader hands it on.
NoteInputs StoredNoteInputs(const NoteRecord& note);

// Makes, shows and enters the note in the pool's table. A new note takes the
// default settings and the clipboard's lines and opens centred in edit mode; a
// stored note opens in view mode exactly where it was. Returns nullptr when the
// pool has no name left to give (nothing is made then).
NoteWindow* CreateNote(NoteRegistry& pool, const NoteInputs& inputs);

// Start-up: the stored notes, in file order, through CreateNote; at most as many as
// the pool has names, those named from the pool first. Run it while Loading is set,
// so that restoring the notes writes nothing.
void LoadNotes(NoteRegistry& pool);

// The notes file's default settings for new notes, read afresh at each creation.
NoteDefaults LoadDefaults();
bool UseDefaults();

} // namespace pinwell
