// NoteWindow's commands on its look: the six themes and staying above other windows.
#include "note/note_window.h"

#include "notes/note_themes.h"

#include <QAction>
#include <QWindow>

namespace pinwell {

void NoteWindow::setTheme(Theme theme) {
    const NoteTheme& colors = themeColors(theme);
    setColors(colors.captionColor, colors.bodyColor, colors.textColor);
    save();
}

void NoteWindow::toggleOnTop() {
    switchOnTop(!stayOnTopItem->isChecked());
    // An ordinary window is then lifted by the activation below.
    // Counts as shown anew: the transparency again, and a save.
    if (isVisible())
        whenShown();
    whenActivated();
    save();
}

// Switching the flag on the native window keeps its id, its skip-taskbar state and its
// opacity.
void NoteWindow::switchOnTop(bool onTop) {
    state.onTop = onTop;
    stayOnTopItem->setChecked(onTop);
    overrideWindowFlags(onTop ? windowFlags() | Qt::WindowStaysOnTopHint
                              : windowFlags() & ~Qt::WindowStaysOnTopHint);
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

// Before the note is first shown: no native window to switch yet.
void NoteWindow::setOnTop(bool onTop) {
    state.onTop = onTop;
    stayOnTopItem->setChecked(onTop);
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

} // namespace pinwell
