// A copy of the notes file as it was before the first write of each day, so that one
// bad day (a note erased by mistake, a file spoiled by hand) never costs more than
// that day.
//
// The copies live in "backups/" beside the notes file, named after it and the day:
// "pinwell_ivanov.PWF" is copied to "backups/pinwell_ivanov-2026-12-16.PWF". The
// folder is private (0700), each copy is readable by its owner only (0600), and only
// the newest Kept copies stay. A copy that already exists for the day is never written
// again, so a restart later that day keeps the copy of the day's first state.
#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace pinwell {

class DailyBackup {
public:
    using Today = std::function<QDate()>; // the local calendar date
    using Report = std::function<void(const QString& warning)>;
    static constexpr int Kept = 14;

    // By default the date is the local one and a failure is a warning on standard
    // error (printWarning).
    explicit DailyBackup(const QString& notesFile, Today today = {}, Report report = {});

    // Called just before the notes file is replaced. On the day's first call, copies
    // the file as it is on disk (nothing when there is none yet) and drops the
    // oldest copies beyond Kept. A copy that cannot be made is told in one line and
    // not tried again that day: the write that follows goes ahead all the same.
    void beforeWrite();

    QString backupFolder() const;
    QString backupPathFor(const QDate& day) const;

private:
    QString copyOnce(const QDate& day); // the reason it failed, or empty
    void dropOldest(const QString& keep);

    QString notesFile;
    Today today;
    Report report;
    QDate handled; // the last day whose first write was seen
};

} // namespace pinwell
