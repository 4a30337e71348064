#include "notes/first_line.h"

#include "notes/wrapped_text.h"

namespace pinwell {

QString firstDisplayLine(const QString& text, const QFont& font, const QTextOption& option,
                         qreal lineWidth) {
    const QString paragraph = text.section(QLatin1Char('\n'), 0, 0);
    if (paragraph.isEmpty())
        return {};
    QTextLayout layout(QString(), font);
    layout.setTextOption(option);
    // Any height below the second line's top gives the first line alone.
    layOutTopLines(layout, paragraph, qMax<qreal>(lineWidth, 1), 1);
    return paragraph.left(layout.lineAt(0).textLength());
}

} // namespace pinwell
