// NoteWindow's commands on the note as a whole: hiding, deleting, and making its
// settings the defaults for new notes.
#include "note/note_window.h"

#include "notes/user_dialogs.h"
#include "notes/note_registry.h"
#include "notes/notes_file.h"
#include "notes/session.h"
#include "storage/write_error.h"

#include <QLabel>

namespace pinwell {

namespace {

// Runs one change to the notes file and, when `wait`, waits until it is on disk; a
// refusal is reported and ends the command.
template <typename Change> bool Written(Change change, bool wait) {
    try {
        change();
    } catch (const WriteError& error) {
        ReportRefusedWrite(error.message());
        return false;
    }
    return !wait || WaitForNotesFile();
}

} // namespace

void NoteWindow::nHideClick() {
    hide();
    Save();
}

void NoteWindow::N2Click() {
    if (!Dialogs().confirmDeletion(this, QStringLiteral("Pinwell - ") + Label1->text(),
                                   QStringLiteral("Вы действительно хотите удалить эту записку?")))
        return;
    // The section goes first, on disk: if the file refuses, the note stays whole,
    // with its name and its saves, instead of living on nameless and unsaved.
    if (!Written([this] { ClearState(); }, true)) {
        // Back into the kept file, so that a later write of another note's change
        // does not drop this one's section.
        Save();
        return;
    }
    Deleting = true;
    AllowClose = true;
    if (Pool)
        Pool->DisExNum(objectName(), this);
    // Destroyed from the main loop, once the events already queued for it are
    // handled; the timer and the tray icon go with it.
    deleteLater();
}

void NoteWindow::N23Click() {
    NoteDefaults defaults;
    defaults.DefCaptionColor = captionColor;
    defaults.DefStickerColor = stickerColor;
    defaults.DefTextColor = textColor;
    defaults.DefWidth = Place().width();
    defaults.DefHeight = Place().height();
    defaults.DefTranspValue = FTranspValue;
    defaults.DefOnTop = FOnTop;
    defaults.DefSound = FSound;
    Written([&defaults] { NotesFile().WriteDefaults(defaults); }, false);
}

void NoteWindow::N25Click() {
    Written([] { NotesFile().EraseDefaults(); }, false);
}

} // namespace pinwell
