// How the notes deleted lately read: as items of the tray menu's "Недавно удалённые"
// and as the lines `pinwell --list-deleted` prints.
#pragma once

#include "storage/deleted_notes.h"

#include <QList>
#include <QString>

namespace pinwell {

// "<first line> — <day.month.year hours:minutes>", the moment in local time; the
// first line as a list of notes shows it.
QString deletedNoteCaption(const DeletedNote& deleted);

// One line a note, newest first: its number, a tab, the moment (local time,
// "YYYY-MM-DD HH:MM:SS"), a tab, the first line. Nothing for no note.
QString deletedNotesListing(const QList<DeletedNote>& deleted);

} // namespace pinwell
