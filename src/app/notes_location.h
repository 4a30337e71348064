// Where the notes file lives.
#pragma once

#include <QString>

namespace pinwell {

// The user's name as the file name wants it: blanks and control characters cut
// from both ends; "DefaultUser" when the system gives none.
QString userName(const QString& loginName);

// Folder + "pinwell_" + user name with A–Z lowered (nothing else) + ".PWF".
QString notesFileNameFor(const QString& folder, const QString& userName);

// $XDG_DATA_HOME/pinwell (default ~/.local/share/pinwell), made private: created with
// mode 0700 along with every missing folder above it, or tightened to 0700 when it is
// the user's and open to others. Returned even when it cannot be created or trusted:
// the program still runs, and the first refused save tells the user.
QString notesFolder();

// The notes file the user's settings name, or empty: the key "notes-file" in
// $XDG_CONFIG_HOME/pinwell/pinwell.conf (default ~/.config/pinwell/pinwell.conf). It lets
// machines whose login names differ share one notes file through a sync engine. A
// leading "~/" stands for the home folder, and a relative path counts from it.
QString configuredNotesFile();

// The machine's name in the same settings, "machine-name", or empty: the daily
// backups carry it instead of the host name, for machines that share a host name.
QString configuredMachineName();

// The configured notes file, its folder made when it is missing; else the user's
// notes file in notesFolder(), tightened to the user alone when it is the user's
// and open to others.
QString userNotesFile();

// The same path, nothing created or changed: for reading the notes file alone.
QString userNotesFilePath();

// The same folder's path alone, nothing created or changed: for reading the notes
// file without touching it.
QString notesFolderPath();

} // namespace pinwell
