// Notes read back from files: the Markdown that the export writes, or any plain
// text file as one note.
#pragma once

#include "storage/note_record.h"

#include <QList>
#include <QString>

namespace pinwell {

struct ImportedNote {
    QString text; // CR LF line breaks, as the notes file stores it
    bool alarmEnabled = false;
    DateTimeValue alarmDate = 0;
    DateTimeValue alarmTime = 0;

    bool operator==(const ImportedNote&) const = default;
};

// A text in the export's form (each note a "## " heading that repeats its first
// line, its text, and a reminder line) gives its notes back, texts and reminders
// whole; any other text is one note, its blank end cut. An empty text gives none.
QList<ImportedNote> importedNotes(const QString& fileText);

} // namespace pinwell
