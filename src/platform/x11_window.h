// Window properties that Qt does not set for us on X11.
#pragma once

#include <QPoint>
#include <QtGlobal>

#include <optional>

class QWindow;

namespace pinwell {

// Keeps the window out of every taskbar and pager (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER), whether it is mapped yet or not. Call it after each
// time the native window is created.
void markSkipTaskbar(QWindow* window);

// Qt gives a window whose title is empty the application's name as its title;
// this empties _NET_WM_NAME and WM_NAME again. Call it after each time the title
// is set and after the native window is made; it does nothing to a window whose
// title is not empty or that has no native window yet.
void keepEmptyTitle(QWindow* window);

// Asks the window manager for a dialog of fixed size that can be moved but not
// resized, minimised or maximised, with a close button where closeButton says so
// (_MOTIF_WM_HINTS; Qt always allows resizing there). Call it once the native
// window exists, before it is mapped. Window managers that draw their buttons by
// their own rules (openbox keeps minimise on every dialog) may still show some.
void askForFixedDialog(QWindow* window, bool closeButton);

// Sets _NET_WM_WINDOW_OPACITY to alpha × 0x01010101 and flushes, so that a change
// made from a timer reaches the compositor at once.
void setWindowAlpha(QWindow* window, quint8 alpha);

// Where the X server shows the window's top left corner on the screen now, asked
// (and waited for) at once; nothing while the window is not viewable (a window
// manager framing it holds it, unmapped, in a frame that is not yet where it goes),
// without X11 or without a native window.
std::optional<QPoint> windowPlaceOnScreen(QWindow* window);

// Whether a compositing manager owns _NET_WM_CM_S<screen> now; true on non-X11
// platforms that always composite (Wayland), false where there is no display.
bool compositorRunning();

} // namespace pinwell
