// NoteWindow and the notes file: the note's section written from its current state, or
// erased when its text is empty.
#include "note/note_window.h"

#include "files/standard_streams.h"
#include "note/widgets/note_editor.h"
#include "notes/clock.h"
#include "notes/session.h"
#include "notes/user_dialogs.h"
#include "storage/deleted_notes.h"
#include "storage/kept_notes_file.h"
#include "storage/text_decoding.h"
#include "storage/write_error.h"

namespace pinwell {

namespace {

// The notes file holds one value a line, so a value with a line break (or a NUL)
// cannot be stored, and writing it would refuse every other key of the note. A
// sound path is the one such value a note can get (a path may hold any byte but
// NUL); it is stored as empty, the built-in sound, and the note keeps the path it
// plays in this run.
QString storableSound(const QString& sound, const QString& noteName) {
    if (!sound.contains(u'\n') && !sound.contains(u'\r') && !sound.contains(QChar(0)))
        return sound;
    printWarning(
        QStringLiteral("%1: the sound path holds a line break; stored as the built-in sound")
            .arg(noteName));
    return QString();
}

} // namespace

QString NoteWindow::plainText() const {
    return editor ? editor->toPlainText() : textWithoutEditor;
}

QString NoteWindow::noteText() const {
    QString text = plainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void NoteWindow::setNoteText(const QString& text) {
    const QString lines = withLineFeeds(text);
    // Setting the text the note already holds is no change: nothing is saved.
    if (lines == plainText())
        return;
    if (editor) {
        editor->setPlainText(lines); // its change runs whenTextChanged
        return;
    }
    textWithoutEditor = lines;
    whenTextChanged();
}

NoteRecord NoteWindow::record() const {
    NoteRecord note = state;
    note.name = objectName();
    const QRect where = place();
    note.left = where.x();
    note.top = where.y();
    note.width = where.width();
    note.height = where.height();
    note.text = noteText();
    return note;
}

NoteRecord NoteWindow::storableRecord() const {
    NoteRecord note = record();
    note.sound = storableSound(note.sound, note.name);
    return note;
}

void NoteWindow::writeState() {
    if (beingDeleted)
        return;
    const NoteRecord note = storableRecord();
    if (!note.holdsText()) {
        eraseState();
        return;
    }
    session.notesFile().saveNote(note);
}

void NoteWindow::eraseState() {
    session.notesFile().eraseNote(objectName());
}

bool NoteWindow::saveAndWait() {
    try {
        writeState();
    } catch (const WriteError& error) {
        reportRefusedWrite(error.message());
        return false;
    }
    return session.waitForNotesFile();
}

int NoteWindow::keepAsDeleted(QString& refusal) const {
    try {
        return session.deletedNotes().add(storableRecord(), localNow());
    } catch (const WriteError& error) {
        refusal = error.message();
        return 0;
    }
}

void NoteWindow::forgetDeleted(int number) const {
    if (number == 0)
        return;
    try {
        session.deletedNotes().remove(number, localNow());
    } catch (const WriteError& error) {
        // Listed among the deleted while it lives: bringing it back makes a copy.
        printWarning(error.message());
    }
}

// The change is kept at once and written in the background; a write the system
// refuses is reported when it happens.
void NoteWindow::save() {
    if (session.loading())
        return;
    try {
        writeState();
    } catch (const WriteError& error) {
        reportRefusedWrite(error.message());
    }
}

} // namespace pinwell
