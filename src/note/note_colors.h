// The colour encoding of the notes file (red + 256 × green + 65536 × blue, or a
// system colour when the top byte is 0x80) turned into colours Qt can paint.
#pragma once

#include <QColor>
#include <QtGlobal>

namespace pinwell {

QColor ColorFromTColor(qint32 color);

} // namespace pinwell
