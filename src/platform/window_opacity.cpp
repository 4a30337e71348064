/*
 * Turns a percentage into an alpha and keeps its low 8 bits: 150 gives −127, then 129.
 */
#include "platform/window_opacity.h"

#include "platform/x11_window.h"

namespace pinwell {

int alphaForPercent(int percent) {
    return (100 - percent) * 255 / 100;
}

void setAlpha(QWindow* window, int alpha) {
    if (!window)
        return;
    setWindowAlpha(window, quint8(alpha & 0xFF));
}

} // namespace pinwell
