// How bytes from the notes file become text.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace pinwell {

// Whether every byte is ASCII: the same text in UTF-8, in Windows-1251 and in Latin-1.
bool isAscii(QByteArrayView bytes);

// The notes file is UTF-8; bytes that are not valid UTF-8 come from files written
// in the Russian code page by earlier versions, so they are read as Windows-1251.
QString decodeFileText(QByteArrayView bytes);

// The same for the bytes of a text that was cut short: it may end inside a UTF-8
// character, and the whole characters before that are the text.
QString decodeCutFileText(QByteArrayView bytes);

// A note's text with a LF for each CR LF and each lone CR: the notes file keeps CR
// LF between lines, the program's controls and what it prints a LF.
QString withLineFeeds(const QString& text);

// Windows-1251 on its own, for bytes known to be in that code page.
QString decodeCp1251(QByteArrayView bytes);

} // namespace pinwell
