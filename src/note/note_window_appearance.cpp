// NoteWindow's colours and transparency: the three colours, the colours derived from
// them, and the percent applied to the window.
#include "note/note_window.h"

#include "notes/glyph.h"
#include "note/widgets/note_controls.h"
#include "note/widgets/note_editor.h"
#include "notes/note_themes.h"
#include "notes/session.h"
#include "platform/window_opacity.h"

#include <QLabel>

namespace pinwell {

namespace {
void SetRoleColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}
} // namespace

void NoteWindow::SetCaptionColor(qint32 color) {
    captionColor = color;
    SetRoleColor(CaptionPanel, QPalette::Window, ColorFromTColor(color));
}

void NoteWindow::SetStickerColor(qint32 color) {
    stickerColor = color;
    if (editor)
        SetRoleColor(editor, QPalette::Base, ColorFromTColor(color));
}

void NoteWindow::SetTextColor(qint32 color) {
    textColor = color;
    if (editor)
        SetRoleColor(editor, QPalette::Text, ColorFromTColor(color));
}

void NoteWindow::ApplyDerivedColors() {
    const QColor body = ColorFromTColor(stickerColor);
    const QColor text = ColorFromTColor(textColor);
    SetRoleColor(ShowLabel, QPalette::Window, body);
    SetRoleColor(ShowLabel, QPalette::WindowText, text);
    SetRoleColor(CaptionPanel, QPalette::WindowText, text);
    for (ShapeWidget* shape : {Shape1, Shape2, Shape3, Shape4})
        shape->SetPenColor(text);
    SetRoleColor(Label1, QPalette::WindowText, body); // the shadow
    SetRoleColor(Label2, QPalette::WindowText, text);
    SpeedButton1->SetGlyph(
        RecolorGlyph(SpeedButton1->Glyph(), CaptionPanel->palette().color(QPalette::WindowText)));
}

void NoteWindow::SetABPercent(int percent) {
    if (LayeredSupported)
        SetAlpha(windowHandle(), AlphaForPercent(percent));
    FTranspValue = quint8(percent);
    Save();
}

} // namespace pinwell
