// TForm2's commands on the note as a whole: hiding, deleting, and making its
// settings the defaults for new notes.
#include "note_window.h"

#include "delete_question.h"
#include "name_pool.h"
#include "notes_store.h"
#include "shell_state.h"
#include "write_error.h"
#include "write_error_report.h"

#include <QLabel>

namespace pinwell {

namespace {

// Runs one write to the notes file; a refusal is reported and ends the command.
template <typename Write> bool Written(Write write) {
    try {
        write();
    } catch (const WriteError& error) {
        ReportRefusedWrite(error.message());
        return false;
    }
    NoteWriteSucceeded();
    return true;
}

} // namespace

void TForm2::nHideClick() {
    hide();
    Save();
}

void TForm2::N2Click() {
    if (!AskToDeleteNote(this, QStringLiteral("Pinwell - ") + Label1->text()))
        return;
    // The section goes first: if the file refuses, the note stays whole, with its
    // name and its saves, instead of living on nameless and unsaved.
    if (!Written([this] { ClearState(); }))
        return;
    Deleting = true;
    AllowClose = true;
    if (Pool)
        Pool->DisExNum(objectName(), this);
    // Destroyed from the main loop, once the events already queued for it are
    // handled; the timer and the tray icon go with it.
    deleteLater();
}

void TForm2::N23Click() {
    NoteDefaults defaults;
    defaults.DefCaptionColor = captionColor;
    defaults.DefStickerColor = stickerColor;
    defaults.DefTextColor = textColor;
    defaults.DefWidth = Place().width();
    defaults.DefHeight = Place().height();
    defaults.DefTranspValue = FTranspValue;
    defaults.DefOnTop = FOnTop;
    defaults.DefSound = FSound;
    Written([&defaults] { WriteNoteDefaults(NotesFileName, defaults); });
}

void TForm2::N25Click() {
    Written([] { EraseNoteDefaults(NotesFileName); });
}

} // namespace pinwell
