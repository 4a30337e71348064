// NoteWindow's colours and transparency: the three colours, the colours derived from
// them, and the percent applied to the window.
#include "note/note_window.h"

#include "note/widgets/note_controls.h"
#include "note/widgets/note_editor.h"
#include "notes/glyph.h"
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

void NoteWindow::setCaptionColor(qint32 color) {
    state.captionColor = color;
    SetRoleColor(caption, QPalette::Window, ColorFromTColor(color));
}

void NoteWindow::setStickerColor(qint32 color) {
    state.stickerColor = color;
    if (editor)
        SetRoleColor(editor, QPalette::Base, ColorFromTColor(color));
}

void NoteWindow::setTextColor(qint32 color) {
    state.textColor = color;
    if (editor)
        SetRoleColor(editor, QPalette::Text, ColorFromTColor(color));
}

void NoteWindow::applyDerivedColors() {
    const QColor paper = ColorFromTColor(state.stickerColor);
    const QColor text = ColorFromTColor(state.textColor);
    SetRoleColor(body, QPalette::Window, paper);
    SetRoleColor(body, QPalette::WindowText, text);
    SetRoleColor(caption, QPalette::WindowText, text);
    for (ShapeWidget* shape : {outline, leftLine, rightLine, bottomLine})
        shape->setPenColor(text);
    SetRoleColor(captionTextShadow, QPalette::WindowText, paper); // the shadow
    SetRoleColor(captionText, QPalette::WindowText, text);
    optionsButton->setGlyph(
        RecolorGlyph(optionsButton->glyph(), caption->palette().color(QPalette::WindowText)));
}

void NoteWindow::setTransparency(int percent) {
    showTransparency(percent);
    save();
}

void NoteWindow::showTransparency(int percent) {
    if (session.showsTransparency())
        SetAlpha(windowHandle(), AlphaForPercent(percent));
    state.transpValue = quint8(percent);
}

} // namespace pinwell
