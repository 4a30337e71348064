// Word-wrapped text laid out only as far as it is seen. A note may hold a thousand
// characters of which its body shows a few lines; shaping all of them for every
// note costs more than the rest of a note's start-up.
#pragma once

#include <QString>
#include <QTextLayout>

namespace pinwell {

// Lays out in `layout` (font, paint device and text option set already) the lines
// of `text` wrapped at `lineWidth` whose tops lie above `height`, and the line after
// them if there is one, stacked as the painter's wrapped drawText stacks lines: the
// font's leading between them, each on a whole pixel. The lines above `height` are
// exactly those of the whole text; only as much of its beginning is shaped as they
// need.
void layOutTopLines(QTextLayout& layout, const QString& text, qreal lineWidth, qreal height);

} // namespace pinwell
