// CreateNote, the one place where note windows come into being, and LoadNotes,
// which hands it every stored note at start-up.
#pragma once

#include "note_record.h"

#include <QString>

namespace pinwell {

class NamePool;
class TForm2;

// The factory's eighteen inputs, in their order.
struct NoteInputs {
    QString name;
    QString text; // lines joined by CR LF
    qint32 captionColor = 0;
    qint32 stickerColor = 0;
    qint32 textColor = 0;
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;
    bool newNote = false;
    bool onTop = true;
    quint8 transpValue = 0;
    DateTimeValue alarmDate = 0;
    bool alarmEnabled = false;
    DateTimeValue alarmTime = 0;
    QString sound;
    qint32 bigH = 0;
    qint32 bigW = 0;
};

// The request of the tray menu, the tray icon and the hotkey.
NoteInputs NewNoteRequest();
// A stored section as the loader hands it on: "Transp_Value" cut to 8 bits.
NoteInputs StoredNoteInputs(const NoteRecord& note);

// Makes, shows and enters the note in the pool's table. A new note takes the
// default settings and the clipboard's lines and opens centred in edit mode; a
// stored note opens in view mode exactly where it was. Returns nullptr when the
// pool has no name left to give (nothing is made then).
TForm2* CreateNote(NamePool& pool, const NoteInputs& inputs);

// Start-up: every stored note, in file order, through CreateNote. Run it while
// Loading is set, so that restoring the notes writes nothing.
void LoadNotes(NamePool& pool);

// The notes file's default settings for new notes, read afresh at each creation.
NoteDefaults LoadDefaults();
bool UseDefaults();

} // namespace pinwell
