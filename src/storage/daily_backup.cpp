/*
 * Copies the notes file into a dated backup once a day and prunes old copies. beforeWrite has to
 * run before the notes file is replaced, since copyOnce reads the state still on disk; handled and
 * copied let later writes that day return early. A write failure travels back as text from
 * copyOnce and ends in report, so it does not stop the caller's own write.
 */
#include "storage/daily_backup.h"

#include "files/private_folder.h"
#include "files/standard_streams.h"
#include "storage/file_replacement.h"
#include "storage/write_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>

namespace pinwell {

DailyBackup::DailyBackup(const QString& notesFile, Today today, Report report)
    : notesFile(notesFile), today(today ? std::move(today) : Today(&QDate::currentDate)),
      report(report ? std::move(report) : Report(&printWarning)) {}

QString DailyBackup::backupFolder() const {
    return QFileInfo(notesFile).absolutePath() + QStringLiteral("/backups");
}

QString DailyBackup::backupPathFor(const QDate& day) const {
    return backupFolder() + QLatin1Char('/') + QFileInfo(notesFile).completeBaseName() +
           QLatin1Char('-') + machineName() + QLatin1Char('-') +
           day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".PWF");
}

namespace {

// Shared by every DailyBackup in the process. Changing it later moves the target path, and
// dropOldest then passes over copies made under the former name.
QString& givenMachineName() {
    static QString name;
    return name;
}

} // namespace

void DailyBackup::useMachineName(const QString& name) {
    givenMachineName() = name;
}

QString DailyBackup::machineName() {
    QString name = givenMachineName().isEmpty() ? QSysInfo::machineHostName() : givenMachineName();
    for (QChar& c : name) {
        // "-" is replaced as well, so "büro-pc" becomes "b_ro_pc".
        if (!(c.isLetterOrNumber() || c == u'.' || c == u'_') || c.unicode() >= 0x80)
            c = u'_';
    }
    return name.isEmpty() ? QStringLiteral("host") : name;
}

void DailyBackup::beforeWrite(const std::optional<QByteArray>& lastKnown) {
    const QDate day = today();
    // A copy made today that went since (the folder removed with the notes file) is
    // made again.
    if (day == handled && !(copied && !QFileInfo::exists(backupPathFor(day))))
        return;
    // Set before the attempt; copied stays false after a failure or when there was nothing to
    // copy, so the test above ends later calls that day.
    handled = day;
    const QString failure = copyOnce(day, lastKnown);
    copied = failure.isEmpty() && QFileInfo::exists(backupPathFor(day));
    if (!failure.isEmpty())
        report(QStringLiteral("no backup of the notes file today: %1").arg(failure));
}

QString DailyBackup::copyOnce(const QDate& day, const std::optional<QByteArray>& lastKnown) {
    const QString target = backupPathFor(day);
    // exists follows links, so the second test catches a link whose target is gone;
    // replaceWholeFile would write at the link's end.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return {}; // made by an earlier run today: it holds the day's first state
    FileContents contents = readWholeFile(notesFile);
    // Stands in only for a missing file: one that exists but cannot be read is still reported as a
    // failure.
    if (contents.state == FileContents::State::Missing && lastKnown && !lastKnown->isEmpty())
        contents = {FileContents::State::Read, *lastKnown};
    switch (contents.state) {
    case FileContents::State::Missing:
        return {};
    case FileContents::State::Unreadable:
        return QStringLiteral("cannot read %1").arg(QFileInfo(notesFile).absoluteFilePath());
    case FileContents::State::Read:
        break;
    }
    const QString distrust = preparePrivateFolder(backupFolder());
    if (!distrust.isEmpty())
        return QStringLiteral("%1: %2").arg(unableToWriteMessage(target), distrust);
    try {
        replaceWholeFile(target, contents.bytes);
    } catch (const WriteError& error) {
        return error.message();
    }
    // Reached only after a successful write, so a failed backup costs no older copy.
    dropOldest(target);
    return {};
}

void DailyBackup::dropOldest(const QString& keep) {
    // Only our own copies of this notes file: anything else in the folder stays.
    const QRegularExpression ours(
        QStringLiteral("^%1-%2-\\d{4}-\\d{2}-\\d{2}\\.PWF$")
            .arg(QRegularExpression::escape(QFileInfo(notesFile).completeBaseName()),
                 QRegularExpression::escape(machineName())));
    QDir folder(backupFolder());
    QStringList copies;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (ours.match(name).hasMatch())
            copies << name;
    }
    // The date in the name sorts them: the oldest first.
    std::sort(copies.begin(), copies.end());
    const QString kept = QFileInfo(keep).fileName();
    // With 16 copies and Kept at 14, indexes 0 and 1 are removed, but today's copy is spared even
    // if a clock set back sorts it among them.
    for (qsizetype i = 0; i + Kept < copies.size(); ++i) {
        if (copies.at(i) != kept)
            folder.remove(copies.at(i));
    }
}

} // namespace pinwell
