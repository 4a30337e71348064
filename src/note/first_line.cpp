#include "first_line.h"

#include <QTextLayout>

namespace pinwell {

namespace {

// The length of the first line that `text` breaks into at this width.
int FirstLineLength(const QString& text, const QFont& font, const QTextOption& option,
                    qreal lineWidth) {
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(qMax<qreal>(lineWidth, 1));
    layout.endLayout();
    return line.textLength();
}

} // namespace

QString FirstDisplayLine(const QString& text, const QFont& font, const QTextOption& option,
                         qreal lineWidth) {
    const QString paragraph = text.section(QLatin1Char('\n'), 0, 0);
    if (paragraph.isEmpty())
        return {};
    // Shaping a whole long paragraph to find its first line costs more than all
    // else a note does at start-up. Lay out a growing beginning of it instead: a
    // line that ends before the beginning does is the paragraph's own first line,
    // since whatever did not fit after it cannot fit once it is longer.
    for (qsizetype part = 256;; part *= 2) {
        if (part >= paragraph.size())
            return paragraph.left(FirstLineLength(paragraph, font, option, lineWidth));
        const int length = FirstLineLength(paragraph.left(part), font, option, lineWidth);
        if (length < part)
            return paragraph.left(length);
    }
}

} // namespace pinwell
