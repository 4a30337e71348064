/*
 * Reads each listed file whole, decodes it and splits it into notes, and gives each note a window
 * on the board. A file that will not open or a note that gets no window is recorded and skipped,
 * so the rest still comes in. The running tally in the outcome also sets each note's place in the
 * cascade, and at the end it feeds the printed line, the dialog and the return value.
 */
#include "app/note_files_import.h"

#include "files/standard_streams.h"
#include "note/note_board.h"
#include "note/note_window.h"
#include "notes/user_dialogs.h"
#include "storage/notes_import.h"
#include "storage/text_decoding.h"

#include <QFile>

namespace pinwell {

namespace {

// Each imported note a little below and right of the one before, so that all show.
constexpr int CascadeStep = 24;
constexpr int CascadeLength = 10;

} // namespace

ImportOutcome importNoteFiles(NoteBoard& board, const QStringList& files) {
    ImportOutcome outcome;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            outcome.unreadable << path;
            continue;
        }
        for (const ImportedNote& imported : importedNotes(decodeFileText(file.readAll()))) {
            NoteWindow* note = board.createNote(imported.text);
            if (!note) {
                ++outcome.leftOut;
                continue;
            }
            // The count runs on across files, so a second file continues the first one's cascade,
            // and a note left out uses up no step. The tenth note (made is 9) is shifted by 216;
            // the eleventh (made is 10) starts again at 0.
            const int step = CascadeStep * (outcome.made % CascadeLength);
            note->moveTo(note->place().topLeft() + QPoint(step, step));
            if (note->editing())
                note->toggleEditMode();
            if (imported.alarmEnabled)
                note->armReminder(imported.alarmDate, imported.alarmTime);
            ++outcome.made;
        }
    }
    printWarning(QStringLiteral("imported %1 notes").arg(outcome.made) +
                 (outcome.leftOut > 0
                      ? QStringLiteral("; %1 left out, no free note name").arg(outcome.leftOut)
                      : QString()) +
                 (outcome.unreadable.isEmpty()
                      ? QString()
                      : QStringLiteral("; cannot read %1").arg(outcome.unreadable.join(", "))));
    QStringList told;
    if (outcome.leftOut > 0)
        told << QStringLiteral("Не поместилось записок: %1 (свободных имён не осталось).")
                    .arg(outcome.leftOut);
    if (!outcome.unreadable.isEmpty())
        told << QStringLiteral("Не удалось прочитать: %1.").arg(outcome.unreadable.join(", "));
    // The dialog appears only when something was left out or unreadable; the printed line above
    // comes after every import.
    if (!told.isEmpty())
        userDialogs().showWarning(QStringLiteral("Импортировано записок: %1.\n").arg(outcome.made) +
                                  told.join(u'\n'));
    return outcome;
}

} // namespace pinwell
