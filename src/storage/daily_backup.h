// A copy of the notes file as it was before the first write of each day, so that one
// bad day (a note erased by mistake, a file spoiled by hand) never costs more than
// that day.
//
// The copies live in "backups/" beside the notes file, named after it, the machine and
// the day: on the machine "laptop", "pinwell_ivanov.PWF" is copied to
// "backups/pinwell_ivanov-laptop-2026-12-16.PWF". With the machine in the name, two
// machines that share the folder through a sync engine each keep their own copies
// instead of overwriting each other's. The folder is private (0700), each copy is
// readable by its owner only (0600), and only the machine's newest Kept copies stay.
// A copy that already exists for the day is never written again, so a restart later
// that day keeps the copy of the day's first state; one that went during the day (its
// folder removed) is made again at the next write.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace pinwell {

class DailyBackup {
public:
    using Today = std::function<QDate()>; // the local calendar date
    using Report = std::function<void(const QString& warning)>;
    static constexpr int Kept = 14;

    // By default the date is the local one and a failure is a warning on standard
    // error (printWarning).
    explicit DailyBackup(const QString& notesFile, Today today = {}, Report report = {});

    // This machine's part of a copy's name: the name given to useMachineName, else
    // its host name; every character but ASCII letters, digits, "." and "_" made "_",
    // "host" when there is none.
    static QString machineName();
    // For machines that share a host name; empty: the host name again.
    static void useMachineName(const QString& name);

    // Called just before the notes file is replaced. On the day's first call, copies
    // the file as it is on disk (nothing when there is none yet) and drops the
    // oldest copies beyond Kept. A copy that cannot be made is told in one line and
    // not tried again that day: the write that follows goes ahead all the same.
    // lastKnown: the file as it was last read or written, copied instead when the
    // file itself is gone.
    void beforeWrite(const std::optional<QByteArray>& lastKnown = std::nullopt);

    QString backupFolder() const;
    QString backupPathFor(const QDate& day) const;

private:
    // The reason it failed, or empty.
    QString copyOnce(const QDate& day, const std::optional<QByteArray>& lastKnown);
    void dropOldest(const QString& keep);

    QString notesFile;
    Today today;
    Report report;
    QDate handled;       // the last day whose first write was seen
    bool copied = false; // that day's copy was made, or found made
};

} // namespace pinwell
