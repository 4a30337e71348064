// A note that lies wholly outside every screen, after a monitor was unplugged or
// the screens rearranged, can never be reached: it is taken into the nearest
// screen. A note with any pixel on a screen stays exactly where it is.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

#include <optional>

namespace pinwell {

// The top-left corner that brings the note wholly into the screen nearest to it,
// keeping its size (its left and top edges stay in view where the note is larger
// than the screen); nothing when some screen shows part of it, or there is none.
std::optional<QPoint> rescuedPosition(const QRect& note, const QList<QRect>& screens);

} // namespace pinwell
