// Every note as one Markdown document, for reading or keeping elsewhere.
//
// The notes stand in the order of the notes file, one section each:
//
//     ## <the note's first line, blanks at its ends cut>
//
//     <the note's text, every line as it is, LF line breaks>
//
//     Напоминание: 2026-12-24 18:30:00
//
// The heading reads "(без заголовка)" when the first line is empty; a note with no
// text has only its heading; the reminder line comes only while the reminder is
// armed. Empty lines at the end of a text are left out. One empty line stands
// between two notes, and the document ends with a line break (a file with no notes
// gives an empty document).
#pragma once

#include "storage/note_record.h"

#include <QList>
#include <QString>

namespace pinwell {

QString notesMarkdown(const QList<NoteRecord>& notes);

// Writes the notes of notesFile, shown and hidden alike, to target as UTF-8 Markdown.
// The notes file is only read, never written. An existing target is refused unless
// overwrite is set, and the notes file itself always is; a new target is readable by
// its owner only, as the notes are. Returns why it failed, or an empty string.
QString exportNotes(const QString& notesFile, const QString& target, bool overwrite);

} // namespace pinwell
