// NoteWindow's two modes and its form-level handlers: show, hide, activation, the close
// query, the first-line rule and the edit-mode toggle.
#include "note/note_window.h"

#include "note/widgets/note_controls.h"
#include "note/widgets/note_editor.h"
#include "notes/first_line.h"
#include "notes/note_search.h"
#include "notes/session.h"
#include "platform/x11_window.h"

#include <QAction>
#include <QLabel>
#include <QWindow>

namespace pinwell {

void NoteWindow::setFrame(Frame style) {
    if (style == frameStyle)
        return;
    frameStyle = style;
    const bool framed = style == Frame::Sizing;
    frameResizing = false;
    setMouseTracking(framed);
    if (!framed)
        unsetCursor();
    layoutControls();
    update();
    // The frame is the window's own drawing, so the window stays; the note counts
    // as shown anew all the same (its transparency again, and a save).
    if (isVisible())
        whenShown();
}

void NoteWindow::whenShown() {
    setTransparency(state.transpValue);
    save();
}

void NoteWindow::whenHidden() {
    save();
}

void NoteWindow::whenActivated() {
    if (!state.onTop)
        return;
    makeTopmost();
    save();
}

// Switched on the native window, which keeps its id and its place; the widget's own
// flags are brought in line without touching it, so a later show keeps the setting.
void NoteWindow::makeTopmost() {
    overrideWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, true);
    if (isVisible())
        raise();
}

bool NoteWindow::mayClose() {
    const bool may = allowClose;
    allowClose = true;
    return may;
}

void NoteWindow::endFrameResize() {
    resizeEdges = {};
    if (mouseGrabber() == this)
        releaseMouse();
}

// Steps 1 and 2 of the first-line rule: the strip shows line 0 as the edit box
// wraps it, its shadow under it.
void NoteWindow::showFirstLine() {
    const EditBoxTraits& box = editBoxLayout();
    captionTextShadow->setText(
        firstDisplayLine(plainText(), box.font, box.option, editBoxLineWidth()));
    captionText->setText(captionTextShadow->text());
}

void NoteWindow::whenTextChanged() {
    state.undecodedText.clear(); // the text is ours now
    showFirstLine();
    body->setText(plainText());
    setWindowTitle(captionText->text());
    keepEmptyTitle(windowHandle());
    // The whole first line, as the lists of notes name it: the strip may show less.
    setAccessibleName(noteListTitle(plainText()));
    save();
}

bool NoteWindow::editing() const {
    return editMode;
}

void NoteWindow::toggleEditMode() {
    editMode = !editMode;
    tickOwnItems();
    const bool editing = this->editing();
    if (editing) {
        if (place().height() <= MinNoteHeight)
            toggleCollapsed(); // expands while the note still has its view-mode style
        setFrame(Frame::Sizing);
        editBox()->show();
        editor->setFocus();
    } else {
        setFrame(Frame::None);
        if (editor)
            editor->hide();
    }
    if (editor) {
        editor->setReadOnly(!editing);
        editor->setVerticalScrollBarPolicy(editing ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
    }
    whenActivated();
    snapToScreenEdges();
    showFirstLine();
}

} // namespace pinwell
