// NoteWindow's commands on its look: the six themes and staying above other windows.
#include "note/note_window.h"

#include "notes/note_themes.h"

#include <QAction>
#include <QWindow>

namespace pinwell {

void NoteWindow::setTheme(Theme theme) {
    const NoteTheme& colors = themeColors(theme);
    setCaptionColor(colors.captionColor);
    setStickerColor(colors.bodyColor);
    setTextColor(colors.textColor);
    applyDerivedColors();
    save();
}

void NoteWindow::toggleOnTop() {
    stayOnTopItem->setChecked(!stayOnTopItem->isChecked());
    state.onTop = stayOnTopItem->isChecked();
    // Switching the flag on the native window keeps its id, its skip-taskbar state
    // and its opacity; an ordinary window is then lifted by the activation below.
    overrideWindowFlags(state.onTop ? windowFlags() | Qt::WindowStaysOnTopHint
                                    : windowFlags() & ~Qt::WindowStaysOnTopHint);
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, state.onTop);
    // Counts as shown anew: the transparency again, and a save.
    if (isVisible())
        whenShown();
    whenActivated();
    save();
}

// Before the note is first shown: no native window to switch yet.
void NoteWindow::setOnTop(bool onTop) {
    state.onTop = onTop;
    stayOnTopItem->setChecked(onTop);
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

} // namespace pinwell
