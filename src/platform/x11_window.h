// Window properties that Qt does not set for us on X11.
#pragma once

#include <QtGlobal>

class QWindow;

namespace pinwell {

// Keeps the window out of every taskbar and pager (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER), whether it is mapped yet or not. Call it after each
// time the native window is created.
void MarkSkipTaskbar(QWindow* window);

// Sets _NET_WM_WINDOW_OPACITY to alpha × 0x01010101 and flushes, so that a change
// made from a timer reaches the compositor at once.
void SetWindowAlpha(QWindow* window, quint8 alpha);

// Whether a compositing manager owns _NET_WM_CM_S<screen> now; true on non-X11
// platforms that always composite (Wayland), false where there is no display.
bool CompositorRunning();

} // namespace pinwell
