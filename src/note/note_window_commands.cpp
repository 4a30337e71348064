// NoteWindow's commands: the one entry every menu item and key goes through, and
// the commands on the note as a whole: hiding, deleting, and making its settings
// the defaults for new notes.
#include "note/note_window.h"

#include "notes/session.h"
#include "notes/user_dialogs.h"
#include "storage/kept_notes_file.h"
#include "storage/write_error.h"

#include <QLabel>

namespace pinwell {

namespace {

// Runs one change to the notes file and, when `wait`, waits until it is on disk; a
// refusal is reported and ends the command.
template <typename Change> bool Written(Session& session, Change change, bool wait) {
    try {
        change();
    } catch (const WriteError& error) {
        ReportRefusedWrite(error.message());
        return false;
    }
    return !wait || session.waitForNotesFile();
}

} // namespace

void NoteWindow::run(NoteCommand command) {
    if (const auto theme = ThemeOf(command))
        return setTheme(*theme);
    if (const auto preset = PresetOf(command))
        return moveToCorner(*preset);
    if (const auto percent = TransparencyPercentOf(command))
        return setTransparency(*percent);
    if (const auto minutes = QuickReminderMinutesOf(command))
        return armQuickReminder(*minutes);
    switch (command) {
    case NoteCommand::EditMode:
        return toggleEditMode();
    case NoteCommand::Collapse:
        return toggleCollapsed();
    case NoteCommand::AlwaysOnTop:
        return toggleOnTop();
    case NoteCommand::SaveDefaults:
        return saveAsDefaults();
    case NoteCommand::ResetDefaults:
        return resetDefaults();
    case NoteCommand::SetUpReminder:
        return setUpReminder();
    case NoteCommand::RemoveReminder:
        return removeReminder();
    case NoteCommand::HideNote:
        return hideNote();
    case NoteCommand::DeleteNote:
        return deleteNote();
    case NoteCommand::OptionsMenu:
        return openOptionsMenu();
    case NoteCommand::RefuseClose:
        allowClose = false;
        return;
    default: // the families above
        return;
    }
}

void NoteWindow::hideNote() {
    hide();
    save();
}

void NoteWindow::deleteNote() {
    if (!Dialogs().confirmDeletion(this, QStringLiteral("Pinwell - ") + captionTextShadow->text(),
                                   QStringLiteral("Вы действительно хотите удалить эту записку?")))
        return;
    // The section goes first, on disk: if the file refuses, the note stays whole,
    // with its name and its saves, instead of living on nameless and unsaved.
    if (!Written(
            session, [this] { eraseState(); }, true)) {
        // Back into the kept file, so that a later write of another note's change
        // does not drop this one's section.
        save();
        return;
    }
    beingDeleted = true;
    allowClose = true;
    // The board gives the name back and lets the window go.
    emit deleted();
}

void NoteWindow::saveAsDefaults() {
    NoteDefaults defaults;
    defaults.DefCaptionColor = state.captionColor;
    defaults.DefStickerColor = state.stickerColor;
    defaults.DefTextColor = state.textColor;
    defaults.DefWidth = place().width();
    defaults.DefHeight = place().height();
    defaults.DefTranspValue = state.transpValue;
    defaults.DefOnTop = state.onTop;
    defaults.DefSound = state.sound;
    Written(
        session, [&] { session.notesFile().WriteDefaults(defaults); }, false);
}

void NoteWindow::resetDefaults() {
    Written(
        session, [this] { session.notesFile().EraseDefaults(); }, false);
}

} // namespace pinwell
