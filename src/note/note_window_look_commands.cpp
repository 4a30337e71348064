// NoteWindow's commands on its look: the themes, colours of the user's own and staying
// above other windows.
#include "note/note_window.h"

#include "notes/note_themes.h"
#include "notes/user_dialogs.h"

#include <QAction>
#include <QPointer>
#include <QWindow>

namespace pinwell {

void NoteWindow::setTheme(Theme theme) {
    const NoteTheme& colors = themeColors(theme);
    setColors(colors.captionColor, colors.bodyColor, colors.textColor);
    save();
}

void NoteWindow::chooseColors() {
    // The dialog runs a loop of its own, in which the note may go: its section
    // removed on another machine, say.
    const QPointer<NoteWindow> alive(this);
    const std::optional<NoteColors> chosen = userDialogs().askForColors(this, colors());
    if (!alive || !chosen)
        return;
    setColors(chosen->caption, chosen->body, chosen->text);
    save();
}

void NoteWindow::toggleOnTop() {
    switchOnTop(!state.onTop);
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
    tickOwnItems();
    overrideWindowFlags(onTop ? windowFlags() | Qt::WindowStaysOnTopHint
                              : windowFlags() & ~Qt::WindowStaysOnTopHint);
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

// Before the note is first shown: no native window to switch yet.
void NoteWindow::setOnTop(bool onTop) {
    state.onTop = onTop;
    tickOwnItems();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

} // namespace pinwell
