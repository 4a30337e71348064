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

#include <map>
#include <tuple>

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

// The palettes of a note's caption, first-line shadow and body for three colours.
struct NotePalettes {
    QPalette caption;
    QPalette shadow;
    QPalette body;
};

// Most notes share a few colour triples, the themes': each triple's palettes are
// made once and shared by every note of those colours. Made again when the
// desktop's palette, which they start from, has changed.
const NotePalettes& palettesFor(const QColor& caption, const QColor& paper, const QColor& text) {
    static std::map<std::tuple<qint64, QRgb, QRgb, QRgb>, NotePalettes> made;
    const std::tuple key{QGuiApplication::palette().cacheKey(), caption.rgba(), paper.rgba(),
                         text.rgba()};
    if (const auto found = made.find(key); found != made.end())
        return found->second;
    if (made.size() >= 64) // colours of one's own, many of them: no need to keep all
        made.clear();
    // The first line takes the text colour from the strip; its shadow the body's.
    return made[key] = {paletteWith({{QPalette::Window, caption}, {QPalette::WindowText, text}}),
                        paletteWith({{QPalette::WindowText, paper}}),
                        paletteWith({{QPalette::Window, paper}, {QPalette::WindowText, text}})};
}

} // namespace

// What the controls are painted in: the desktop palette's key, which the colours
// start from, and the three colours.
std::tuple<qint64, QRgb, QRgb, QRgb> NoteWindow::colorsShown() const {
    return {QGuiApplication::palette().cacheKey(), colorFromTColor(state.captionColor).rgba(),
            colorFromTColor(state.stickerColor).rgba(), colorFromTColor(state.textColor).rgba()};
}

void NoteWindow::setColors(qint32 captionColor, qint32 stickerColor, qint32 textColor) {
    state.captionColor = captionColor;
    state.stickerColor = stickerColor;
    state.textColor = textColor;
    if (colorsShown() != paintedIn) { // a note is made in its colours already
        paintControl(caption);
        paintControl(captionTextShadow);
        paintControl(body);
        paintInk();
    }
    applyEditBoxColors();
}

// Each control takes its palette once, whole: a palette set on a widget goes down to
// its children and costs a round of events there, which hundreds of notes restored
// at start-up would pay for every role set one by one.
void NoteWindow::paintControl(QWidget* control) {
    const NotePalettes& palettes =
        palettesFor(colorFromTColor(state.captionColor), colorFromTColor(state.stickerColor),
                    colorFromTColor(state.textColor));
    control->setPalette(control == caption             ? palettes.caption
                        : control == captionTextShadow ? palettes.shadow
                                                       : palettes.body);
}

// The last step of painting: what the controls are painted in is kept.
void NoteWindow::paintInk() {
    const QColor text = colorFromTColor(state.textColor);
    for (ShapeWidget* shape : {outline, leftLine, rightLine, bottomLine})
        shape->setPenColor(text);
    optionsButton->setGlyph(recolorGlyph(optionsGlyph(), text));
    paintedIn = colorsShown();
}

void NoteWindow::applyEditBoxColors() {
    if (editor)
        editor->setPalette(paletteWith({{QPalette::Base, colorFromTColor(state.stickerColor)},
                                        {QPalette::Text, colorFromTColor(state.textColor)}}));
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
