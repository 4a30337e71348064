// Where note windows come into being: a new note, a stored note, and at start-up
// every stored note.
#pragma once

#include "storage/note_record.h"

#include <QString>

#include <optional>

namespace pinwell {

class NoteWindow;
class Session;

// A new note, as the tray menu, the tray icon and the hotkey make it: the notes
// file's default settings (read afresh, so that a changed DEFAULTS section counts at
// once) and the clipboard's lines, or the text given (CR LF line breaks), centred in
// edit mode. Returns nullptr when the registry has no name left (nothing is made).
NoteWindow* CreateNewNote(Session& session, const std::optional<QString>& text = std::nullopt);

// A stored note, in view mode exactly where it was, entered in the registry.
NoteWindow* RestoreNote(Session& session, const NoteRecord& stored);

// Start-up: the stored notes, in file order; at most as many as the registry has
// names, those named from its pool first. Run it while the session is loading, so
// that restoring the notes writes nothing.
void LoadNotes(Session& session);

} // namespace pinwell
