// The encoding in which a note's text is kept in the notes file.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace pinwell {

// RFC 4648 Base64 with "=" padding and no line breaks.
QString base64Encode(const QByteArray& bytes);

// Reads what base64Encode writes and never fails: a text cut short keeps every byte
// its last group holds (two characters give one byte, three give two), any character
// outside the alphabet counts as 63 (like "/"), and "=" is padding only in the third
// or fourth place of the last group. Stored files depend on this leniency, so it
// must not be made stricter. With `whole`, says also what base64IsWhole says.
QByteArray base64Decode(const QString& text, bool* whole = nullptr);
// The same for a text given as its bytes, each byte one character (Latin-1), into
// `bytes`, whose room is used again: the notes file's own bytes, read without first
// making them a string, each note's text into the same buffer.
void base64DecodeInto(QByteArrayView text, QByteArray& bytes, bool* whole = nullptr);

// Whether base64Encode gives the text back from what base64Decode reads in it: the
// text decodes whole, with nothing that the leniency above forgave.
bool base64IsWhole(const QString& text);

} // namespace pinwell
