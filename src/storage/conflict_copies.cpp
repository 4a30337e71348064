/*
 * Finds the copies that file synchronisers leave beside the notes file, by name alone: the
 * folder's files are listed and each name is matched against three known forms built around the
 * notes file's own name.
 */
#include "storage/conflict_copies.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace pinwell {

bool isConflictCopyOf(const QString& fileName, const QString& notesFileName) {
    const QFileInfo notes(notesFileName);
    // Every form holds the word; most names beside the notes file are told apart
    // without making a regular expression, which costs its library's pages at start.
    if (!fileName.startsWith(notes.completeBaseName()) ||
        !fileName.contains(QLatin1String("conflict"), Qt::CaseSensitive))
        return false;
    // Escaped, so that a dot or bracket in the name stands for itself.
    const QString stem = QRegularExpression::escape(notes.completeBaseName());
    const QString suffix = notes.suffix().isEmpty()
                               ? QString()
                               : QStringLiteral("\\.") + QRegularExpression::escape(notes.suffix());
    static const QString Forms =
        QStringLiteral("^%1(?:\\.sync-conflict-\\d{8}-\\d{6}-[A-Z0-9]{7}"
                       "| \\(conflicted copy (?:[^)]* )?\\d{4}-\\d{2}-\\d{2} \\d{6}\\)"
                       "|_conflict-\\d{8}-\\d{6})%2$");
    // Both places are filled in one call, so a "%2" within the stem is not itself replaced.
    return QRegularExpression(Forms.arg(stem, suffix)).match(fileName).hasMatch();
}

QStringList conflictCopiesBeside(const QString& notesFile) {
    const QFileInfo notes(notesFile);
    QDir folder = notes.absoluteDir();
    QStringList copies;
    // Hidden files count too, as copies of a notes file named with a leading dot are hidden.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (isConflictCopyOf(name, notes.fileName()))
            copies.append(folder.filePath(name));
    }
    return copies;
}

} // namespace pinwell
