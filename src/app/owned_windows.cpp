/*
 * Keeps one list of windows in the order they were handed over, and hides or destroys them from
 * its end. The entries are guarded pointers, so a window deleted elsewhere turns null and is
 * passed over.
 */
#include "app/owned_windows.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace pinwell {

namespace {
QList<QPointer<QWidget>>& Owned() {
    static QList<QPointer<QWidget>> windows;
    return windows;
}
} // namespace

void OwnWindow(QWidget* window) {
    Owned().append(window);
}

void HideOwnedWindows() {
    // A copy, so the walk stays valid if hiding a window changes the list.
    const QList<QPointer<QWidget>> windows = Owned();
    for (auto window = windows.crbegin(); window != windows.crend(); ++window) {
        if (*window)
            (*window)->hide();
    }
}

void DestroyOwnedWindows() {
    QList<QPointer<QWidget>>& windows = Owned();
    while (!windows.isEmpty()) {
        QPointer<QWidget> window = windows.takeLast();
        if (!window)
            continue; // released earlier, e.g. a deleted note
        // Should hiding delete the window, the guarded pointer is null by the next line and the
        // delete does nothing.
        window->hide();
        delete window.data();
    }
}

} // namespace pinwell
