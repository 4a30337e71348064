// NoteWindow's moves: the drag by the caption strip or the body, collapsing, and the
// five preset places.
#include "note/note_window.h"

#include "note/widgets/window_drag.h"
#include "notes/placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace pinwell {

void NoteWindow::captionPressed(Qt::MouseButton button, const QPoint& globalPos) {
    if (button == Qt::LeftButton)
        drag->start(globalPos);
    if (button == Qt::RightButton)
        toggleCollapsed();
}

void NoteWindow::bodyPressed(Qt::MouseButton button, const QPoint& globalPos) {
    if (button == Qt::LeftButton)
        drag->start(globalPos);
}

// Once per drag, with the place the window has come to rest at.
void NoteWindow::endDrag() {
    snapToScreenEdges();
    save();
}

// On the whole primary screen, a panel included, and with no snap afterwards.
void NoteWindow::moveToCorner(Preset preset) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    moveTo(presetPosition(preset, place().size(), screen));
    save();
}

} // namespace pinwell
