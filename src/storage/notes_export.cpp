/*
 * Turns the stored notes into one Markdown text and writes it to a file, handing back the reason
 * as text when that fails. exportNotes first rules out a bad target, then reads the notes file and
 * has notesMarkdown join what noteMarkdown makes of each note. The whole text is built before the
 * target is touched, so an unreadable notes file leaves an existing export as it was. Overwriting
 * goes through a rename over the name; a new target goes through an exclusive create.
 */
#include "storage/notes_export.h"

#include "files/standard_streams.h"
#include "storage/date_time_value.h"
#include "storage/file_replacement.h"
#include "storage/ini_file.h"
#include "storage/notes_store.h"
#include "storage/text_decoding.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace pinwell {

namespace {

QString noteMarkdown(const NoteRecord& note) {
    // Converted first because the loop strips LF only: "Milk\r\n\r\n" becomes "Milk\n\n", then
    // "Milk".
    QString text = withLineFeeds(note.text);
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);

    // Only the very first line counts: "\nMilk" gets the placeholder heading, with its text still
    // below. The trimming touches the heading alone.
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    QStringList blocks{QStringLiteral("## ") +
                       (firstLine.isEmpty() ? QStringLiteral("(без заголовка)") : firstLine)};
    if (!text.isEmpty())
        blocks << text;
    if (note.alarmEnabled)
        blocks << QStringLiteral("Напоминание: %1 %2")
                      .arg(dateOf(note.alarmDate).toString(QStringLiteral("yyyy-MM-dd")),
                           timeOf(note.alarmTime).toString(QStringLiteral("HH:mm:ss")));
    return blocks.join(QLatin1String("\n\n"));
}

// stat() follows links, so a symbolic or hard link to the notes file counts as the same file. A
// path that cannot be looked up, such as a target not yet made, gives false.
bool sameFile(const QString& one, const QString& other) {
    struct stat first {
    }, second{};
    return ::stat(QFile::encodeName(one).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(other).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

QString notesMarkdown(const QList<NoteRecord>& notes) {
    QStringList sections;
    for (const NoteRecord& note : notes)
        sections << noteMarkdown(note);
    return sections.isEmpty() ? QString() : sections.join(QLatin1String("\n\n")) + u'\n';
}

QString exportNotes(const QString& notesFile, const QString& target, bool overwrite) {
    const QFileInfo targetInfo(target);
    // Checked before anything is read: --force must never turn the notes into Markdown.
    if (sameFile(target, notesFile))
        return QStringLiteral("%1 is the notes file itself").arg(targetInfo.absoluteFilePath());
    // exists() follows a link and is false for a dangling one, hence the second test.
    if (!overwrite && (targetInfo.exists() || targetInfo.isSymLink()))
        return QStringLiteral("%1 already exists; give --force to overwrite it")
            .arg(targetInfo.absoluteFilePath());

    const FileContents contents = readWholeFile(notesFile);
    if (contents.state == FileContents::State::Unreadable)
        return QStringLiteral("cannot read the notes file %1")
            .arg(QFileInfo(notesFile).absoluteFilePath());
    // Not a failure: the export goes on and writes a document without notes.
    if (contents.state == FileContents::State::Missing)
        printWarning(
            QStringLiteral("there is no notes file at %1; %2 holds no notes")
                .arg(QFileInfo(notesFile).absoluteFilePath(), targetInfo.absoluteFilePath()));
    const QByteArray markdown =
        notesMarkdown(storedNotesIn(IniSnapshot(IniDocument(contents.bytes)))).toUtf8();

    if (overwrite) {
        // A new file renamed over the name: a link there is replaced, not followed,
        // so its target is never written, nor a dangling link's target made.
        if (!replaceNameAtomically(target, markdown))
            return QStringLiteral("cannot write %1: %2")
                .arg(targetInfo.absoluteFilePath(), QString::fromLocal8Bit(strerror(errno)));
        return {};
    }
    QFile file(target);
    // NewOnly: a file that appears after the check above is not written over either.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        // Looked up again to tell a name taken since the check from other failures, such as a
        // missing folder.
        if (file.error() == QFileDevice::OpenError && QFileInfo::exists(target))
            return QStringLiteral("%1 already exists; give --force to overwrite it")
                .arg(targetInfo.absoluteFilePath());
        return QStringLiteral("cannot write %1: %2")
            .arg(targetInfo.absoluteFilePath(), file.errorString());
    }
    // write() may only fill a buffer; flush() brings out errors such as a full disk.
    if (file.write(markdown) != markdown.size() || !file.flush())
        return QStringLiteral("cannot write %1: %2")
            .arg(targetInfo.absoluteFilePath(), file.errorString());
    file.close();
    // close() returns nothing, so its failure shows only here.
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("cannot write %1: %2")
            .arg(targetInfo.absoluteFilePath(), file.errorString());
    return {};
}

} // namespace pinwell
