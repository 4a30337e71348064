#include "notes/stranded_notes.h"

#include <algorithm>
#include <limits>

namespace pinwell {

namespace {

// Squared distance between the nearest points of two rectangles; 0 when they touch.
qint64 gapBetween(const QRect& a, const QRect& b) {
    const qint64 dx =
        std::max({qint64(b.left()) - a.right(), qint64(a.left()) - b.right(), qint64(0)});
    const qint64 dy =
        std::max({qint64(b.top()) - a.bottom(), qint64(a.top()) - b.bottom(), qint64(0)});
    return dx * dx + dy * dy;
}

// The start of a span of `length` moved the least so that it lies within the
// screen's span; its start stays in view where it is longer than the screen.
int within(int start, int length, int screenStart, int screenLength) {
    const int last = screenStart + std::max(screenLength - length, 0);
    return std::clamp(start, screenStart, last);
}

} // namespace

std::optional<QPoint> rescuedPosition(const QRect& note, const QList<QRect>& screens) {
    const QRect* nearest = nullptr;
    qint64 nearestGap = std::numeric_limits<qint64>::max();
    for (const QRect& screen : screens) {
        if (screen.intersects(note))
            return std::nullopt;
        const qint64 gap = gapBetween(note, screen);
        if (gap < nearestGap) {
            nearestGap = gap;
            nearest = &screen;
        }
    }
    if (!nearest)
        return std::nullopt;
    return QPoint(within(note.x(), note.width(), nearest->x(), nearest->width()),
                  within(note.y(), note.height(), nearest->y(), nearest->height()));
}

} // namespace pinwell
