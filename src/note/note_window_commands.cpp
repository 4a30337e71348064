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
template <typename Change> bool written(Session& session, Change change, bool wait) {
    try {
        change();
    } catch (const WriteError& error) {
        reportRefusedWrite(error.message());
        return false;
    }
    return !wait || session.waitForNotesFile();
}

} // namespace

void NoteWindow::run(NoteCommand command) {
    if (const auto theme = themeOf(command))
        return setTheme(*theme);
    if (const auto preset = presetOf(command))
        return moveToCorner(*preset);
    if (const auto percent = transparencyPercentOf(command))
        return setTransparency(*percent);
    if (const auto minutes = quickReminderMinutesOf(command))
        return armQuickReminder(*minutes);
    switch (command) {
    case NoteCommand::EditMode:
        return toggleEditMode();
    case NoteCommand::Collapse:
        return toggleCollapsed();
    case NoteCommand::AlwaysOnTop:
        return toggleOnTop();
    case NoteCommand::ChooseColors:
        return chooseColors();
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
    case NoteCommand::OptionsMenuAtCaption:
        return openOptionsMenuAtCaption();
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
    if (!userDialogs().confirmDeletion(
            this, QStringLiteral("Pinwell - ") + captionTextShadow->text(),
            QStringLiteral("Вы действительно хотите удалить эту записку?")))
        return;
    // Among the deleted notes before its section goes: a crash between the two writes
    // leaves the note in both files, never in neither.
    QString notKept;
    const int keptAs = keepAsDeleted(notKept);
    // The section goes first, on disk: if the file refuses, the note stays whole,
    // with its name and its saves, instead of living on nameless and unsaved.
    if (!written(
            session, [this] { eraseState(); }, true)) {
        // Back into the kept file, so that a later write of another note's change
        // does not drop this one's section.
        save();
        // A note that lives on is no deleted one to bring back.
        forgetDeleted(keptAs);
        return;
    }
    beingDeleted = true;
    allowClose = true;
    // The deletion itself went ahead; only taking it back will not be possible.
    if (!notKept.isEmpty())
        userDialogs().showWarning(
            QStringLiteral("Записка удалена, но вернуть её из «Недавно удалённые» не получится: %1")
                .arg(notKept));
    // The board gives the name back and lets the window go.
    emit deleted();
}

void NoteWindow::saveAsDefaults() {
    NoteDefaults defaults;
    defaults.defCaptionColor = state.captionColor;
    defaults.defStickerColor = state.stickerColor;
    defaults.defTextColor = state.textColor;
    defaults.defWidth = place().width();
    defaults.defHeight = place().height();
    defaults.defTranspValue = state.transpValue;
    defaults.defOnTop = state.onTop;
    defaults.defSound = state.sound;
    written(
        session, [&] { session.notesFile().writeDefaults(defaults); }, false);
}

void NoteWindow::resetDefaults() {
    written(
        session, [this] { session.notesFile().eraseDefaults(); }, false);
}

} // namespace pinwell
