// The tray menu's walks over the note table: show every note, hide every note.
#pragma once

namespace pinwell {

class NoteRegistry;

// "Показать все записки": slot 0 first, so the note in the highest slot ends on top.
void N11Click(const NoteRegistry& pool);
// "Спрятать все записки".
void N13Click(const NoteRegistry& pool);

} // namespace pinwell
