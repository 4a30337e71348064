// NoteWindow's moves: the drag by the caption strip or the body, collapsing, and the
// five preset places.
#include "note/note_window.h"

#include "notes/placement.h"
#include "note/widgets/window_drag.h"

#include <QGuiApplication>
#include <QScreen>

namespace pinwell {

void NoteWindow::Shape1MouseDown(Qt::MouseButton button, const QPoint& globalPos) {
    if (button == Qt::LeftButton)
        StartDrag(globalPos);
    if (button == Qt::RightButton)
        MinMax();
}

void NoteWindow::ShowLabelMouseDown(Qt::MouseButton button, const QPoint& globalPos) {
    if (button == Qt::LeftButton)
        StartDrag(globalPos);
}

void NoteWindow::StartDrag(const QPoint& globalPos) {
    drag->Start(globalPos);
}

// Once per drag, with the place the window has come to rest at.
void NoteWindow::EndDrag() {
    CheckState();
    Save();
}

void NoteWindow::N26Click() {
    MinMax();
}

// On the whole primary screen, a panel included, and with no snap afterwards.
void NoteWindow::MoveToCorner(Preset preset) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    MoveTo(PresetPosition(preset, Place().size(), screen));
    Save();
}

void NoteWindow::LeftTop1Click() {
    MoveToCorner(Preset::LeftTop);
}
void NoteWindow::RightTop1Click() {
    MoveToCorner(Preset::RightTop);
}
void NoteWindow::RightBottom1Click() {
    MoveToCorner(Preset::RightBottom);
}
void NoteWindow::LeftBottom1Click() {
    MoveToCorner(Preset::LeftBottom);
}
void NoteWindow::Center1Click() {
    MoveToCorner(Preset::Center);
}

} // namespace pinwell
