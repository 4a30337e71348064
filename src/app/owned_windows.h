// The application object's ownership of every top-level window: destroyed at the
// end in the reverse order of creation, each hidden first so a visible note saves
// itself once more.
#pragma once

class QWidget;

namespace pinwell {

void OwnWindow(QWidget* window);
// Hides every window in the reverse order of creation, as their destruction will,
// so that the visible notes save themselves in that order.
void HideOwnedWindows();
void DestroyOwnedWindows();

} // namespace pinwell
