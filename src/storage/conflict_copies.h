// The copies sync engines leave beside a file when two machines changed it at once:
// the version that lost, under a name of its own.
#pragma once

#include <QString>
#include <QStringList>

namespace pinwell {

// Whether fileName (no folder) is a conflict copy of the file named notesFileName:
// Syncthing's "<stem>.sync-conflict-YYYYMMDD-HHMMSS-<device>.<ext>", Nextcloud's
// "<stem> (conflicted copy YYYY-MM-DD HHMMSS).<ext>" (newer clients may name the user
// before the date) and the older "<stem>_conflict-YYYYMMDD-HHMMSS.<ext>".
bool isConflictCopyOf(const QString& fileName, const QString& notesFileName);

// The conflict copies of the file in its folder, oldest name first.
QStringList conflictCopiesBeside(const QString& notesFile);

} // namespace pinwell
