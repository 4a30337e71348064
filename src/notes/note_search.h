// What a search for a note reads of its text: whether it holds what was typed,
// and the line that stands for it in a list of notes.
#pragma once

#include <QString>

namespace pinwell {

// Whether the text holds the query, letter case aside in any script, and with
// "ё" and "е" taken as one letter, since Russian is mostly written without the
// dots. An empty query is held by every text.
bool noteTextMatches(const QString& text, const QString& query);

// The note's first line; when that is blank, the start of its text on one line;
// cut to a length that fits a list row; a blank text gets a placeholder.
QString noteListTitle(const QString& text);

} // namespace pinwell
