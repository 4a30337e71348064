// NoteBoard and the notes the user deleted lately: one brought back as it was, under
// a free name, into the notes file and out of the deleted notes.
#include "note/note_board.h"

#include "files/standard_streams.h"
#include "note/note_window.h"
#include "notes/clock.h"
#include "notes/session.h"
#include "notes/user_dialogs.h"
#include "storage/deleted_notes.h"
#include "storage/write_error.h"

namespace pinwell {

NoteWindow* NoteBoard::bringBackDeleted(int number) {
    DeletedNotes& deletedNotes = notesSession.deletedNotes();
    const std::optional<DeletedNote> deleted = deletedNotes.entry(number, localNow());
    if (!deleted) {
        userDialogs().showWarning(
            QStringLiteral("Удалённой записки %1 нет: она уже возвращена или удалена больше "
                           "%2 дней назад.")
                .arg(number)
                .arg(DeletedNotes::KeptDays));
        return nullptr;
    }
    const QString name = names.nameForNewNote();
    if (name.isEmpty()) {
        userDialogs().showWarning(QStringLiteral(
            "Записок уже столько, сколько их может быть. Удалённая записка остаётся в "
            "«Недавно удалённые»: её можно будет вернуть, когда другая записка будет удалена."));
        return nullptr;
    }
    NoteRecord stored = deleted->note;
    stored.name = name;
    NoteWindow* note = nullptr;
    {
        // Put together with every key first, then saved once as a whole.
        const NoSaves quiet(notesSession);
        note = restoreNote(stored);
    }
    // Out of the deleted notes only once the notes file holds it: a refused write
    // leaves it in both, kept in memory and written with the next write that goes.
    if (note->saveAndWait()) {
        try {
            deletedNotes.remove(number, localNow());
        } catch (const WriteError& error) {
            printWarning(error.message()); // still listed: bringing it back again makes a copy
        }
    }
    // Where it was may be on no screen now.
    rescueStrandedNotes();
    note->showFound();
    return note;
}

} // namespace pinwell
