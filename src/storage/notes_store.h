// The storage halves of saving, erasing and loading notes and the defaults.
// The calls that take a path open the notes file for that one operation; nothing is
// cached. A refused write throws WriteError and leaves the file as it was. The calls
// that take an IniEdit or an IniSnapshot do the same work on a document already open,
// such as the one KeptNotesFile keeps in memory.
#pragma once

#include "storage/ini_file.h"
#include "storage/note_record.h"

#include <QList>
#include <QString>

namespace pinwell {

// A note's save: erases the note's section and writes its sixteen keys, as one atomic
// replacement of the file; an empty text erases the section instead.
void saveNoteSection(const QString& notesFile, const NoteRecord& note);

// A note's erasure: erases the section of that name.
void clearNoteSection(const QString& notesFile, const QString& name);

// The stored notes: every section whose name begins with "PINWELL_NOTE_" (exact case), in
// file order, with the loader's defaults for missing or unreadable keys and the text
// decoded.
QList<NoteRecord> readStoredNotes(const QString& notesFile);

// The DEFAULTS section: read, asked about, written when a note's settings become
// the defaults, erased when the defaults are reset.
NoteDefaults readNoteDefaults(const QString& notesFile);
bool noteDefaultsExist(const QString& notesFile);
void writeNoteDefaults(const QString& notesFile, const NoteDefaults& defaults);
void eraseNoteDefaults(const QString& notesFile);

// The same on an open document. writeNoteSection erases the section and, unless the
// text is empty, writes the sixteen keys again; writeDefaultsSection does the same
// for the eight keys of "DEFAULTS".
void writeNoteSection(IniEdit& file, const NoteRecord& note);
void writeDefaultsSection(IniEdit& file, const NoteDefaults& defaults);
QString defaultsSectionName();
QList<NoteRecord> storedNotesIn(const IniSnapshot& file);
// The note sections' names in file order, duplicates included; and the notes of the
// given ones, each read from the first section of its name.
QStringList storedNoteNamesIn(const IniSnapshot& file);
QList<NoteRecord> storedNotesIn(const IniSnapshot& file, QStringList names);
// One note section's sixteen keys, as the loader reads them, with its defaults for
// missing or unreadable keys; `name` is the section's.
NoteRecord noteSectionIn(const IniSnapshot& file, const QString& name);
NoteDefaults defaultsIn(const IniSnapshot& file);
bool defaultsExistIn(const IniSnapshot& file);

} // namespace pinwell
