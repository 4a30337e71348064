#include "notes/wrapped_text.h"

#include <QFontMetricsF>

#include <cmath>

namespace pinwell {

namespace {

// Returns whether a line beginning at or below `height` came out: each line above
// it then ended before the text did.
bool layOut(QTextLayout& layout, const QString& text, qreal lineWidth, qreal height) {
    layout.setText(text);
    const qreal leading = QFontMetricsF(layout.font()).leading();
    bool reachedHeight = false;
    qreal y = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        y = std::ceil(y + leading);
        line.setPosition(QPointF(0, y));
        if (y >= height) {
            reachedHeight = true;
            break;
        }
        y += line.ascent() + line.descent();
    }
    layout.endLayout();
    return reachedHeight;
}

} // namespace

void layOutTopLines(QTextLayout& layout, const QString& text, qreal lineWidth, qreal height) {
    // A growing beginning: a line that ends before the beginning does is a line of
    // the whole text, since what did not fit after it cannot fit once it is longer.
    for (qsizetype part = 256;; part *= 2) {
        if (part >= text.size()) {
            layOut(layout, text, lineWidth, height);
            return;
        }
        if (layOut(layout, text.left(part), lineWidth, height))
            return;
    }
}

} // namespace pinwell
