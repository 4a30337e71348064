// Where a note goes: the snap to the screen's edges after a drag, the five preset
// places, and the heights of collapsing and expanding.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace pinwell {

constexpr int CaptionHeight = 21;
constexpr int SnapDistance = 10;

// The place a dropped note ends at: an edge nearer than 10 pixels (or crossed)
// pulls the note flush with it; the right and lower edges win on a small screen.
QPoint snappedPosition(const QRect& note, const QSize& screen);

// A stored place and size as a window can take them. X11 places and sizes windows
// with 16-bit numbers: a hand-edited value beyond would wrap to an arbitrary spot, so
// it is held at the edge of that range, before any arithmetic on it.
QRect storedWindowRect(qint32 left, qint32 top, qint32 width, qint32 height);

enum class Preset { LeftTop, RightTop, RightBottom, LeftBottom, Center };
QPoint presetPosition(Preset preset, const QSize& note, const QSize& screen);

struct Heights {
    int height;
    int bigH;
};
// Collapsing keeps the height in bigH; expanding restores it. Both stay inside
// the window's height limits.
Heights collapseOrExpand(int height, int bigH);

constexpr int MinNoteWidth = 100;
constexpr int MaxNoteWidth = 640;
constexpr int MinNoteHeight = CaptionHeight;
constexpr int MaxNoteHeight = 480;

} // namespace pinwell
