#include "notes/first_line.h"

#include "notes/wrapped_text.h"

#include <QFontMetricsF>

namespace pinwell {

namespace {

// Whether a short paragraph surely fits on one line of that width, told without
// laying it out: its characters' own advances, summed, with a pixel to spare for
// each, are within the width. Only characters that are set one after another
// count (no tabs or other controls, no marks that join the one before, no soft
// hyphen); kerning and ligatures may draw them closer, rarely a little wider.
bool surelyFitsOnOneLine(const QString& paragraph, const QFont& font, qreal lineWidth) {
    constexpr qsizetype LongestTried = 64; // a longer paragraph may well be wrapped
    if (paragraph.size() > LongestTried)
        return false;
    const QFontMetricsF metrics(font);
    qreal width = 1;
    for (const QChar c : paragraph) {
        const bool setAlone = c.unicode() >= 0x20 && c.unicode() < 0x500 && c.unicode() != 0xAD &&
                              !c.isMark() && c.category() != QChar::Other_Control &&
                              c.category() != QChar::Other_Format;
        if (!setAlone)
            return false;
        width += metrics.horizontalAdvance(c) + 1;
        if (width > lineWidth)
            return false;
    }
    return true;
}

} // namespace

QString firstDisplayLine(const QString& text, const QFont& font, const QTextOption& option,
                         qreal lineWidth) {
    const qsizetype end = text.indexOf(u'\n');
    const QString paragraph = end < 0 ? text : text.first(end);
    if (paragraph.isEmpty())
        return {};
    if (surelyFitsOnOneLine(paragraph, font, lineWidth))
        return paragraph;
    QTextLayout layout(QString(), font);
    layout.setTextOption(option);
    // Any height below the second line's top gives the first line alone.
    layOutTopLines(layout, paragraph, qMax<qreal>(lineWidth, 1), 1);
    return paragraph.left(layout.lineAt(0).textLength());
}

} // namespace pinwell
