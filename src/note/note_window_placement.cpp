// NoteWindow's place and size: the snap to the screen's edges and collapsing to the
// caption strip.
#include "note/note_window.h"

#include "notes/placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace pinwell {

namespace {
// The whole primary screen, not its available area: a panel does not count.
QSize ScreenSize() {
    return QGuiApplication::primaryScreen()->geometry().size();
}
} // namespace

void NoteWindow::CheckState() {
    MoveTo(pinwell::CheckState(Place(), ScreenSize()));
}

void NoteWindow::MinMax() {
    if (borderStyle == BorderStyle::bsSizeToolWin)
        return;
    const QRect kept = Place();
    const Heights heights = CollapseOrExpand(kept.height(), FBigH);
    FBigH = heights.bigH;
    // With the place given: a resize alone would keep the position Qt believes in.
    PlaceAt(QRect(kept.topLeft(), QSize(kept.width(), heights.height)));
    CheckState();
    Save();
}

} // namespace pinwell
