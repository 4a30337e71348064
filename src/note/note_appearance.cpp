// TForm2's colours and transparency: the three colours, the colours derived from
// them, and the percent applied to the window.
#include "note_window.h"

#include "glyph.h"
#include "note_controls.h"
#include "note_editor.h"
#include "note_themes.h"
#include "transparency.h"

#include <QLabel>

namespace pinwell {

namespace {
// Changes one role in a copy of the widget's palette, so the roles set by earlier calls survive.
void SetRoleColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}
} // namespace

// The field keeps the number as given and only the palette gets the resolved colour: 0x80000002
// stays that number while the panel shows the desktop's highlight colour.
void TForm2::SetCaptionColor(qint32 color) {
    captionColor = color;
    SetRoleColor(CaptionPanel, QPalette::Window, ColorFromTColor(color));
}

// Without an editor the colour is only remembered in the field, where ApplyDerivedColors() still
// finds it.
void TForm2::SetStickerColor(qint32 color) {
    stickerColor = color;
    if (editor)
        SetRoleColor(editor, QPalette::Base, ColorFromTColor(color));
}

void TForm2::SetTextColor(qint32 color) {
    textColor = color;
    if (editor)
        SetRoleColor(editor, QPalette::Text, ColorFromTColor(color));
}

// Reads the stored sticker and text colours, so it has to run after their setters for a change to
// reach the labels, shapes and button.
void TForm2::ApplyDerivedColors() {
    const QColor body = ColorFromTColor(stickerColor);
    const QColor text = ColorFromTColor(textColor);
    SetRoleColor(ShowLabel, QPalette::Window, body);
    SetRoleColor(ShowLabel, QPalette::WindowText, text);
    SetRoleColor(CaptionPanel, QPalette::WindowText, text);
    for (ShapeWidget* shape : {Shape1, Shape2, Shape3, Shape4})
        shape->SetPenColor(text);
    SetRoleColor(Label1, QPalette::WindowText, body); // the shadow
    SetRoleColor(Label2, QPalette::WindowText, text);
    // Takes its ink from the panel's WindowText, so that role must be set first. RecolorGlyph
    // replaces whatever ink is there and keeps the marker pixels, so this can be repeated at each
    // colour change.
    SpeedButton1->SetGlyph(
        RecolorGlyph(SpeedButton1->Glyph(), CaptionPanel->palette().color(QPalette::WindowText)));
}

// The percent is kept in one byte, so it must lie within 0 to 255.
void TForm2::SetABPercent(int percent) {
    SetAlpha(windowHandle(), AlphaForPercent(percent));
    FTranspValue = quint8(percent);
    Save();
}

} // namespace pinwell
