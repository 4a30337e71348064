// The window transparency service shared by every note.
#pragma once

class QWindow;

namespace pinwell {

// (100 − percent) × 255 div 100 with truncation toward zero, taken to 8 bits as
// the window system takes it: percent 150 gives alpha 129.
int alphaForPercent(int percent);

// Sets the window's opacity. Only where a compositing manager runs does it show;
// callers that know there is none leave the window alone.
void setAlpha(QWindow* window, int alpha);

} // namespace pinwell
