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
// Works on a copy of the widget's palette and sets it back, so roles coloured by earlier calls
// keep their colours.
void setRoleColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}
} // namespace

// Paints only the strip's background and does not save; setTheme, for one, saves once after all
// three colours are in.
void NoteWindow::setCaptionColor(qint32 color) {
    state.captionColor = color;
    setRoleColor(caption, QPalette::Window, colorFromTColor(color));
}

void NoteWindow::setStickerColor(qint32 color) {
    state.stickerColor = color;
    // The edit box may not exist yet; the colour is still kept in state.
    if (editor)
        setRoleColor(editor, QPalette::Base, colorFromTColor(color));
}

void NoteWindow::setTextColor(qint32 color) {
    state.textColor = color;
    if (editor)
        setRoleColor(editor, QPalette::Text, colorFromTColor(color));
}

// Run after the three setters, since it reads the paper and text colours from state.
void NoteWindow::applyDerivedColors() {
    const QColor paper = colorFromTColor(state.stickerColor);
    const QColor text = colorFromTColor(state.textColor);
    setRoleColor(body, QPalette::Window, paper);
    setRoleColor(body, QPalette::WindowText, text);
    setRoleColor(caption, QPalette::WindowText, text);
    for (ShapeWidget* shape : {outline, leftLine, rightLine, bottomLine})
        shape->setPenColor(text);
    setRoleColor(captionTextShadow, QPalette::WindowText, paper); // the shadow
    setRoleColor(captionText, QPalette::WindowText, text);
    // Reads back the caption's text colour set above, so this must come after it.
    optionsButton->setGlyph(
        recolorGlyph(optionsButton->glyph(), caption->palette().color(QPalette::WindowText)));
}

// For changes to be kept; restore and takeOutsideState call showTransparency instead, which writes
// nothing back.
void NoteWindow::setTransparency(int percent) {
    showTransparency(percent);
    save();
}

void NoteWindow::showTransparency(int percent) {
    // windowHandle() is null until the native window exists, so restore calls this after show().
    if (session.showsTransparency())
        setAlpha(windowHandle(), alphaForPercent(percent));
    // Stored even when the session shows no transparency, so the next save keeps the chosen
    // percent.
    state.transpValue = quint8(percent);
}

} // namespace pinwell
