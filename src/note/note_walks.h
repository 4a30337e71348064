// The walks over every live note: show them all, hide them all.
#pragma once

namespace pinwell {

class Session;

// "Показать все записки": slot 0 first, so the note in the highest slot ends on top.
void ShowAllNotes(Session& session);
// "Спрятать все записки".
void HideAllNotes(Session& session);

} // namespace pinwell
