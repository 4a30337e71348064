// TForm2's moves: the drag by the caption strip or the body, collapsing, and the
// five preset places.
#include "note_window.h"

#include "placement.h"
#include "window_drag.h"

#include <QGuiApplication>
#include <QScreen>

namespace pinwell {

void TForm2::Shape1MouseDown(Qt::MouseButton button, const QPoint& globalPos) {
    if (button == Qt::LeftButton)
        StartDrag(globalPos);
    if (button == Qt::RightButton)
        MinMax();
}

void TForm2::ShowLabelMouseDown(Qt::MouseButton button, const QPoint& globalPos) {
    if (button == Qt::LeftButton)
        StartDrag(globalPos);
}

void TForm2::StartDrag(const QPoint& globalPos) {
    drag->Start(globalPos);
}

// Once per drag, with the place the window has come to rest at.
void TForm2::EndDrag() {
    CheckState();
    Save();
}

void TForm2::N26Click() {
    MinMax();
}

// On the whole primary screen, a panel included, and with no snap afterwards.
void TForm2::MoveToCorner(Preset preset) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    MoveTo(PresetPosition(preset, Place().size(), screen));
    Save();
}

void TForm2::LeftTop1Click() {
    MoveToCorner(Preset::LeftTop);
}
void TForm2::RightTop1Click() {
    MoveToCorner(Preset::RightTop);
}
void TForm2::RightBottom1Click() {
    MoveToCorner(Preset::RightBottom);
}
void TForm2::LeftBottom1Click() {
    MoveToCorner(Preset::LeftBottom);
}
void TForm2::Center1Click() {
    MoveToCorner(Preset::Center);
}

} // namespace pinwell
