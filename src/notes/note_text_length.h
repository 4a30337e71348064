// How much text a note holds: 1024 characters as the notes file stores them, each line
// break counting as the two (CR LF) it is stored as. The note's edit box stops typing
// and pasting there, and a new note's text given on the command line is cut at the
// same place, so a note never holds more than a user could have typed into it.
#pragma once

#include <QString>

namespace pinwell {

inline constexpr int MaxNoteTextLength = 1024;

// The length of text ('\n' line breaks) as the notes file stores it.
int storedTextLength(const QString& text);

// The beginning of text ('\n' line breaks) that fits into room stored characters. A
// line break that does not fit whole ends the text there, and a character outside the
// basic plane is kept whole or not at all.
QString fittingText(const QString& text, int room);

} // namespace pinwell
