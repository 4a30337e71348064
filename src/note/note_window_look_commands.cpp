// NoteWindow's commands on its look: the six themes, staying above other windows, and
// the transparency steps.
#include "note/note_window.h"

#include "notes/note_themes.h"

#include <QAction>
#include <QWindow>

namespace pinwell {

void NoteWindow::ApplyTheme(int index) {
    const NoteTheme& theme = NoteThemes()[index];
    SetCaptionColor(theme.captionColor);
    SetStickerColor(theme.bodyColor);
    SetTextColor(theme.textColor);
    ApplyDerivedColors();
    Save();
}

void NoteWindow::N3Click() {
    ApplyTheme(0);
}
void NoteWindow::N5Click() {
    ApplyTheme(1);
}
void NoteWindow::N6Click() {
    ApplyTheme(2);
}
void NoteWindow::N7Click() {
    ApplyTheme(3);
}
void NoteWindow::N8Click() {
    ApplyTheme(4);
}
void NoteWindow::N9Click() {
    ApplyTheme(5);
}

void NoteWindow::Alwaysontop1Click() {
    Alwaysontop1->setChecked(!Alwaysontop1->isChecked());
    FOnTop = Alwaysontop1->isChecked();
    // The old program rebuilt its window here, which left it an ordinary window
    // that the activation step below lifts again. Switching the flag on the native
    // window keeps its id, its skip-taskbar state and its opacity.
    overrideWindowFlags(FOnTop ? windowFlags() | Qt::WindowStaysOnTopHint
                               : windowFlags() & ~Qt::WindowStaysOnTopHint);
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, FOnTop);
    // What the rebuilt window's show did: the transparency again, and a save.
    if (isVisible())
        FormShow();
    FormActivate();
    Save();
}

void NoteWindow::N01Click() {
    SetABPercent(0);
}
void NoteWindow::N101Click() {
    SetABPercent(10);
}
void NoteWindow::N201Click() {
    SetABPercent(20);
}
void NoteWindow::N301Click() {
    SetABPercent(30);
}
void NoteWindow::N401Click() {
    SetABPercent(40);
}
void NoteWindow::N501Click() {
    SetABPercent(50);
}
void NoteWindow::N601Click() {
    SetABPercent(60);
}
void NoteWindow::N701Click() {
    SetABPercent(70);
}
void NoteWindow::N801Click() {
    SetABPercent(80);
}
void NoteWindow::N901Click() {
    SetABPercent(90);
}

} // namespace pinwell
