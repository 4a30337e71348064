// The lines that seed a new note: the clipboard's text lines first, then the full
// path of each local file it holds, one a line. The clipboard is left as it is.
#pragma once

#include <QStringList>

class QMimeData;

namespace pinwell {

// A path is cut to this many characters, the buffer the file list was read into.
inline constexpr int MaxClipboardPathLength = 260;

QStringList clipboardLines(const QMimeData* data);
QStringList clipboardLines(); // the system clipboard's

} // namespace pinwell
