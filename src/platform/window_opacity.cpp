#include "platform/window_opacity.h"

#include "platform/x11_window.h"

namespace pinwell {

int AlphaForPercent(int percent) {
    return (100 - percent) * 255 / 100;
}

void SetAlpha(QWindow* window, int alpha) {
    if (!window)
        return;
    SetWindowAlpha(window, quint8(alpha & 0xFF));
}

} // namespace pinwell
