#include "app/deleted_notes_listing.h"

#include "notes/note_search.h"
#include "storage/text_decoding.h"

namespace pinwell {

namespace {

QString titleOf(const DeletedNote& deleted) {
    return noteListTitle(withLineFeeds(deleted.note.text));
}

} // namespace

QString deletedNoteCaption(const DeletedNote& deleted) {
    return titleOf(deleted) + QStringLiteral(" — ") +
           deleted.deletedAt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString deletedNotesListing(const QList<DeletedNote>& deleted) {
    QString lines;
    for (const DeletedNote& note : deleted) {
        // A tab or a line end in the title would break the columns a script reads.
        QString title = titleOf(note);
        title.replace(QLatin1Char('\t'), QLatin1Char(' '));
        lines += QString::number(note.number) + QLatin1Char('\t') +
                 note.deletedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                 QLatin1Char('\t') + title + QLatin1Char('\n');
    }
    return lines;
}

} // namespace pinwell
