// Process-wide state that the shell owns and every note reads.
#pragma once

#include <QString>

namespace pinwell {

// True from process start until every stored note is loaded; no note saves meanwhile.
extern bool Loading;
// Consumed by a note's close query; Alt+F4 clears it so that no note closes by it.
extern bool AllowClose;
// Whether window opacity can be shown (a compositing manager was running at start).
extern bool LayeredSupported;
// Full path of the notes file, fixed at start-up.
extern QString NotesFileName;

} // namespace pinwell
