// NoteWindow's two modes and its form-level handlers: show, hide, activation, the close
// query, the first-line rule and the edit-mode toggle.
#include "note/note_window.h"

#include "notes/first_line.h"
#include "note/widgets/note_controls.h"
#include "note/widgets/note_editor.h"
#include "notes/session.h"
#include "platform/x11_window.h"

#include <QAction>
#include <QLabel>
#include <QWindow>

namespace pinwell {

void NoteWindow::SetBorderStyle(BorderStyle style) {
    if (style == borderStyle)
        return;
    borderStyle = style;
    const bool framed = style == BorderStyle::bsSizeToolWin;
    frameResizing = false;
    setMouseTracking(framed);
    if (!framed)
        unsetCursor();
    LayoutControls();
    update();
    RecreateWnd();
}

// The old framework rebuilt the native window for a new border style, and the
// rebuilt window counted as shown again. The frame here is drawn by the window
// itself, so the window stays; what the rebuild did for the note still happens.
void NoteWindow::RecreateWnd() {
    if (isVisible())
        FormShow();
}

void NoteWindow::FormShow() {
    SetABPercent(FTranspValue);
    Save();
}

void NoteWindow::FormHide() {
    Save();
}

void NoteWindow::FormActivate() {
    if (!FOnTop)
        return;
    MakeTopmost();
    Save();
}

// Switched on the native window, which keeps its id and its place; the widget's own
// flags are brought in line without touching it, so a later show keeps the setting.
void NoteWindow::MakeTopmost() {
    overrideWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, true);
    if (isVisible())
        raise();
}

bool NoteWindow::FormCloseQuery() {
    const bool mayClose = AllowClose;
    AllowClose = true;
    return mayClose;
}

void NoteWindow::FormMouseUp() {
    resizeEdges = {};
    if (mouseGrabber() == this)
        releaseMouse();
}

// Steps 1 and 2 of the first-line rule: the strip shows line 0 as the edit box
// wraps it, its shadow under it.
void NoteWindow::ShowFirstLine() {
    const EditBoxTraits& box = EditBoxLayout();
    Label1->setText(FirstDisplayLine(PlainText(), box.font, box.option, EditBoxLineWidth()));
    Label1->adjustSize();
    Label2->setText(Label1->text());
    Label2->adjustSize();
}

void NoteWindow::StickerTextChange() {
    ShowFirstLine();
    ShowLabel->setText(PlainText());
    setWindowTitle(Label2->text());
    KeepEmptyTitle(windowHandle());
    Save();
}

void NoteWindow::N4Click() {
    N4->setChecked(!N4->isChecked());
    const bool editing = N4->isChecked();
    if (editing) {
        if (Place().height() <= MinHeight)
            MinMax(); // expands while the note still has its view-mode style
        SetBorderStyle(BorderStyle::bsSizeToolWin);
        StickerText()->show();
        editor->setFocus();
    } else {
        SetBorderStyle(BorderStyle::bsToolWindow);
        if (editor)
            editor->hide();
    }
    if (editor) {
        editor->setReadOnly(!editing);
        editor->setVerticalScrollBarPolicy(editing ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
    }
    FormActivate();
    CheckState();
    ShowFirstLine();
}

} // namespace pinwell
