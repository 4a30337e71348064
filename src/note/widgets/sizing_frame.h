// The sizing frame that edit mode draws inside the note's own window: which edges a
// press grabs, and the window's new place and size while it is dragged by hand.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

namespace pinwell {

inline constexpr int SizingFrameWidth = 4;

// The edges a press at pos grabs; none inside the frame. Near a corner both edges
// are grabbed, so the corner resizes both ways.
Qt::Edges frameEdgesAt(const QPoint& pos, const QSize& window, int frameWidth);

Qt::CursorShape cursorForEdges(Qt::Edges edges);

// The geometry after the grabbed edges moved by delta; the opposite edges stay put
// and the size keeps within its limits.
QRect resizedGeometry(const QRect& start, Qt::Edges edges, const QPoint& delta,
                      const QSize& minimum, const QSize& maximum);

} // namespace pinwell
