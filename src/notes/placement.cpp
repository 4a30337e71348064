/*
 * Works out where a note's window goes and how tall it is, in screen pixels. Each function
 * computes from its arguments alone and keeps no state, so the caller has to apply the result and,
 * for collapsing, hold on to the returned bigH until the next call.
 */
#include "notes/placement.h"

#include <algorithm>
#include <limits>

namespace pinwell {

QRect storedWindowRect(qint32 left, qint32 top, qint32 width, qint32 height) {
    const auto coordinate = [](qint32 stored) {
        return std::clamp<qint32>(stored, std::numeric_limits<qint16>::min(),
                                  std::numeric_limits<qint16>::max());
    };
    const auto length = [](qint32 stored) {
        return std::clamp<qint32>(stored, 0, std::numeric_limits<qint16>::max());
    };
    return QRect(coordinate(left), coordinate(top), length(width), length(height));
}

QPoint snappedPosition(const QRect& note, const QSize& screen) {
    int left = note.left();
    int top = note.top();
    if (left < SnapDistance)
        left = 0;
    if (top < SnapDistance)
        top = 0;
    // Tests the value the left edge may already have changed. With a 200 wide note on a 1000 wide
    // screen, 791 and above become 800, while 790 stays.
    if (left > screen.width() - note.width() - SnapDistance)
        left = screen.width() - note.width();
    if (top > screen.height() - note.height() - SnapDistance)
        top = screen.height() - note.height();
    return {left, top};
}

QPoint presetPosition(Preset preset, const QSize& note, const QSize& screen) {
    const int right = screen.width() - note.width();
    const int bottom = screen.height() - note.height();
    switch (preset) {
    case Preset::LeftTop:
        return {0, 0};
    case Preset::RightTop:
        return {right, 0};
    case Preset::RightBottom:
        return {right, bottom};
    case Preset::LeftBottom:
        return {0, bottom};
    case Preset::Center:
        return {screen.width() / 2 - note.width() / 2, screen.height() / 2 - note.height() / 2};
    }
    return {0, 0};
}

Heights collapseOrExpand(int height, int bigH) {
    // A height of 200 gives {21, 200}; passing that pair back gives {200, 200}. Exactly
    // CaptionHeight counts as collapsed.
    if (height > CaptionHeight)
        return {CaptionHeight, height};
    return {std::clamp(bigH, MinNoteHeight, MaxNoteHeight), bigH};
}

} // namespace pinwell
