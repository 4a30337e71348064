// NoteWindow's place and size: the snap to the screen's edges and collapsing to the
// caption strip.
#include "note/note_window.h"

#include "notes/placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace pinwell {

namespace {
// The whole primary screen, not its available area: a panel does not count.
QSize screenSize() {
    return QGuiApplication::primaryScreen()->geometry().size();
}
} // namespace

void NoteWindow::snapToScreenEdges() {
    moveTo(snappedPosition(place(), screenSize()));
}

void NoteWindow::toggleCollapsed() {
    if (frameStyle == Frame::Sizing)
        return;
    const QRect current = place();
    const Heights heights = collapseOrExpand(current.height(), state.bigH);
    state.bigH = heights.bigH;
    // With the place given: a resize alone would keep the position Qt believes in.
    placeAt(QRect(current.topLeft(), QSize(current.width(), heights.height)));
    snapToScreenEdges();
    save();
}

} // namespace pinwell
