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

// A palette that sets only the given roles, so that the widget takes every other
// colour from its parent, as a palette edited role by role would.
QPalette paletteWith(std::initializer_list<std::pair<QPalette::ColorRole, QColor>> roles) {
    QPalette palette;
    for (const auto& [role, color] : roles)
        palette.setColor(role, color);
    return palette;
}

} // namespace

// Each control takes its palette once, whole: a palette set on a widget goes down to
// its children and costs a round of events there, which hundreds of notes restored
// at start-up would pay for every role set one by one.
void NoteWindow::setColors(qint32 captionColor, qint32 stickerColor, qint32 textColor) {
    state.captionColor = captionColor;
    state.stickerColor = stickerColor;
    state.textColor = textColor;
    const QColor paper = colorFromTColor(stickerColor);
    const QColor text = colorFromTColor(textColor);
    // The first line takes the text colour from the strip; its shadow the body's.
    caption->setPalette(paletteWith(
        {{QPalette::Window, colorFromTColor(captionColor)}, {QPalette::WindowText, text}}));
    captionTextShadow->setPalette(paletteWith({{QPalette::WindowText, paper}}));
    body->setPalette(paletteWith({{QPalette::Window, paper}, {QPalette::WindowText, text}}));
    for (ShapeWidget* shape : {outline, leftLine, rightLine, bottomLine})
        shape->setPenColor(text);
    optionsButton->setGlyph(recolorGlyph(optionsGlyph(), text));
    applyEditBoxColors();
}

void NoteWindow::applyEditBoxColors() {
    if (editor)
        editor->setPalette(paletteWith({{QPalette::Base, colorFromTColor(state.stickerColor)},
                                        {QPalette::Text, colorFromTColor(state.textColor)}}));
}

void NoteWindow::setTransparency(int percent) {
    showTransparency(percent);
    save();
}

void NoteWindow::showTransparency(int percent) {
    if (session.showsTransparency())
        setAlpha(windowHandle(), alphaForPercent(percent));
    state.transpValue = quint8(percent);
}

} // namespace pinwell
