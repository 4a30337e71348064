#include "first_line.h"

#include <QTextLayout>

namespace pinwell {

QString FirstDisplayLine(const QString& text, const QFont& font, const QTextOption& option,
                         qreal lineWidth) {
    const QString paragraph = text.section(QLatin1Char('\n'), 0, 0);
    if (paragraph.isEmpty())
        return {};
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(qMax<qreal>(lineWidth, 1));
    layout.endLayout();
    return paragraph.left(line.textLength());
}

} // namespace pinwell
