// TForm2's commands on its look: the six themes, staying above other windows, and
// the transparency steps.
#include "note_window.h"

#include "note_themes.h"

#include <QAction>
#include <QWindow>

namespace pinwell {

void TForm2::ApplyTheme(int index) {
    const NoteTheme& theme = NoteThemes()[index];
    SetCaptionColor(theme.captionColor);
    SetStickerColor(theme.bodyColor);
    SetTextColor(theme.textColor);
    ApplyDerivedColors();
    Save();
}

void TForm2::N3Click() {
    ApplyTheme(0);
}
void TForm2::N5Click() {
    ApplyTheme(1);
}
void TForm2::N6Click() {
    ApplyTheme(2);
}
void TForm2::N7Click() {
    ApplyTheme(3);
}
void TForm2::N8Click() {
    ApplyTheme(4);
}
void TForm2::N9Click() {
    ApplyTheme(5);
}

void TForm2::Alwaysontop1Click() {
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

void TForm2::N01Click() {
    SetABPercent(0);
}
void TForm2::N101Click() {
    SetABPercent(10);
}
void TForm2::N201Click() {
    SetABPercent(20);
}
void TForm2::N301Click() {
    SetABPercent(30);
}
void TForm2::N401Click() {
    SetABPercent(40);
}
void TForm2::N501Click() {
    SetABPercent(50);
}
void TForm2::N601Click() {
    SetABPercent(60);
}
void TForm2::N701Click() {
    SetABPercent(70);
}
void TForm2::N801Click() {
    SetABPercent(80);
}
void TForm2::N901Click() {
    SetABPercent(90);
}

} // namespace pinwell
