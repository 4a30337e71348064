// TForm2's place and size: the snap to the screen's edges and collapsing to the
// caption strip.
#include "note_window.h"

#include "placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace pinwell {

namespace {
// The whole primary screen, not its available area: a panel does not count.
QSize ScreenSize() {
    return QGuiApplication::primaryScreen()->geometry().size();
}
} // namespace

void TForm2::CheckState() {
    move(pinwell::CheckState(geometry(), ScreenSize()));
}

void TForm2::MinMax() {
    if (borderStyle == BorderStyle::bsSizeToolWin)
        return;
    const Heights heights = CollapseOrExpand(height(), FBigH);
    FBigH = heights.bigH;
    resize(width(), heights.height);
    CheckState();
    Save();
}

} // namespace pinwell
