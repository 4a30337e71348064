// The note's first line as its edit box shows it: with word wrap, a first paragraph
// wider than the box ends where the box wraps it.
#pragma once

#include <QFont>
#include <QString>
#include <QTextOption>

namespace pinwell {

// text uses "\n" between paragraphs; lineWidth is the width the box wraps at.
QString firstDisplayLine(const QString& text, const QFont& font, const QTextOption& option,
                         qreal lineWidth);

} // namespace pinwell
