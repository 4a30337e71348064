/*
 * A press position gives the grabbed edges, the edges pick a cursor, and edges plus movement give
 * a new rectangle. Nothing is kept between calls, so delta counts from the start rectangle, not
 * from the last step. Without edges, the cursor is the arrow and the geometry stays unchanged.
 */
#include "note/widgets/sizing_frame.h"

#include <algorithm>

namespace pinwell {

namespace {
constexpr int CornerReach = 12;
}

Qt::Edges frameEdgesAt(const QPoint& pos, const QSize& window, int frameWidth) {
    const bool inFrame = pos.x() < frameWidth || pos.y() < frameWidth ||
                         pos.x() >= window.width() - frameWidth ||
                         pos.y() >= window.height() - frameWidth;
    if (!inFrame)
        return {};
    // With a frameWidth of 4, (8, 2) touches only the top strip, yet grabs left too. Where both
    // reaches overlap in a tiny window, left and top win.
    Qt::Edges edges;
    if (pos.x() < CornerReach)
        edges |= Qt::LeftEdge;
    else if (pos.x() >= window.width() - CornerReach)
        edges |= Qt::RightEdge;
    if (pos.y() < CornerReach)
        edges |= Qt::TopEdge;
    else if (pos.y() >= window.height() - CornerReach)
        edges |= Qt::BottomEdge;
    return edges;
}

Qt::CursorShape cursorForEdges(Qt::Edges edges) {
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // Left with top, or right with bottom: both tests agree on the "\" diagonal.
        const bool falling = (edges & Qt::LeftEdge) == bool(edges & Qt::TopEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (horizontal)
        return Qt::SizeHorCursor;
    if (vertical)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

QRect resizedGeometry(const QRect& start, Qt::Edges edges, const QPoint& delta,
                      const QSize& minimum, const QSize& maximum) {
    int left = start.left();
    int top = start.top();
    int right = start.left() + start.width(); // one past the last column
    int bottom = start.top() + start.height();
    // Limits are measured from the opposite edge: with left 100, right 300 and minimum 50, a delta
    // of 180 stops at 250. std::clamp needs minimum no larger than maximum.
    if (edges & Qt::LeftEdge)
        left = std::clamp(left + delta.x(), right - maximum.width(), right - minimum.width());
    if (edges & Qt::RightEdge)
        right = std::clamp(right + delta.x(), left + minimum.width(), left + maximum.width());
    if (edges & Qt::TopEdge)
        top = std::clamp(top + delta.y(), bottom - maximum.height(), bottom - minimum.height());
    if (edges & Qt::BottomEdge)
        bottom = std::clamp(bottom + delta.y(), top + minimum.height(), top + maximum.height());
    return QRect(left, top, right - left, bottom - top);
}

} // namespace pinwell
