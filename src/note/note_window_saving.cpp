// NoteWindow and the notes file: the note's section written from its current state, or
// erased when its text is empty.
#include "note/note_window.h"

#include "note/widgets/note_editor.h"
#include "notes/notes_file.h"
#include "notes/session.h"
#include "storage/write_error.h"
#include "notes/user_dialogs.h"

#include <QLoggingCategory>

namespace pinwell {

Q_LOGGING_CATEGORY(lcSaving, "pinwell.saving", QtWarningMsg)

namespace {

// The notes file holds one value a line, so a value with a line break (or a NUL)
// cannot be stored, and writing it would refuse every other key of the note. A
// sound path is the one such value a note can get (a path may hold any byte but
// NUL); it is stored as empty, the built-in sound, and the note keeps the path it
// plays in this run.
QString StorableSound(const QString& sound, const QString& noteName) {
    if (!sound.contains(u'\n') && !sound.contains(u'\r') && !sound.contains(QChar(0)))
        return sound;
    qCWarning(lcSaving, "%s: the sound path holds a line break; stored as the built-in sound",
              qPrintable(noteName));
    return QString();
}

} // namespace

QString NoteWindow::PlainText() const {
    return editor ? editor->toPlainText() : textWithoutEditor;
}

QString NoteWindow::NoteText() const {
    QString text = PlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void NoteWindow::SetNoteText(const QString& text) {
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // As the old edit box did: setting the text it already holds is no change.
    if (lines == PlainText())
        return;
    if (editor) {
        editor->setPlainText(lines); // its change runs StickerTextChange
        return;
    }
    textWithoutEditor = lines;
    StickerTextChange();
}

NoteRecord NoteWindow::Record() const {
    NoteRecord note;
    note.name = objectName();
    note.captionColor = captionColor;
    note.stickerColor = stickerColor;
    note.textColor = textColor;
    const QRect place = Place();
    note.left = place.x();
    note.top = place.y();
    note.width = place.width();
    note.height = place.height();
    note.bigH = FBigH;
    note.bigW = FBigW;
    note.transpValue = FTranspValue;
    note.alarmDate = FAlarmDate;
    note.alarmTime = FAlarmTime;
    note.alarmEnabled = FAlarmEnabled;
    note.onTop = FOnTop;
    note.sound = StorableSound(FSound, objectName());
    note.text = NoteText();
    return note;
}

void NoteWindow::SaveState() {
    if (Deleting)
        return;
    const NoteRecord note = Record();
    if (note.text.isEmpty()) {
        ClearState();
        return;
    }
    NotesFile().SaveNote(note);
}

void NoteWindow::ClearState() {
    NotesFile().EraseNote(objectName());
}

// The change is kept at once and written in the background; a write the system
// refuses is reported when it happens.
void NoteWindow::Save() {
    if (Loading)
        return;
    try {
        SaveState();
    } catch (const WriteError& error) {
        ReportRefusedWrite(error.message());
    }
}

} // namespace pinwell
