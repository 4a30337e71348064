// Keeps every note reachable: at start-up, and whenever a screen goes away or
// changes its geometry, a note that shows on no screen is taken into the nearest
// one and saved there.
#pragma once

class QObject;

namespace pinwell {

class NoteRegistry;

// Moves and saves each note, shown or hidden, that lies wholly outside every screen.
void RescueStrandedNotes(const NoteRegistry& registry);

// Rescues now and after every change of the screens, for as long as `owner` lives.
void WatchForStrandedNotes(QObject* owner, const NoteRegistry& registry);

} // namespace pinwell
