// The addresses in a note's text that the note opens: web pages, mail and local
// files, written as people write them. Any other scheme stays plain text.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace pinwell {

struct NoteLink {
    qsizetype start = 0;  // in the text
    qsizetype length = 0; // of the address as written
    QUrl address;         // what opens: "www." gets "http://"
};

// Every address that starts with "http://", "https://", "www.", "mailto:" or
// "file://" (in any case) at the start of a word, up to the next blank; punctuation
// that closes a sentence or a bracket around it is not part of it.
QList<NoteLink> findLinks(const QString& text);

} // namespace pinwell
